// The image browser on folders of 1,000 photos (3000 x 2000 JPEGs; ten distinct pictures stand for the thousand through
// hard links, each under its own name), of two kinds: as phones and cameras store them, with a small copy in an Exif
// block, and plain, without one (edited, exported or scanned pictures), where every thumbnail comes from the picture
// data itself. For each kind: the whole grid against what a peer does, a scaled read of every photo on all cores
// (QtConcurrent and QImageReader::setScaledSize, measured in the same run), the first screen of thumbnails, the event
// loop's longest silence while the grid fills, and the memory it takes. For the plain kind also one scaled read against
// one whole read, which shows what reading at a reduced size saves before any thread helps, and the grid against
// reading every photo whole on one thread with that time divided among the cores, which the README declares slow
// (on eight cores about 11 times faster than one thread, not 20).
// The memory a fill takes is the heap's peak above its level before the fill, every thread's blocks counted, so that
// neither what earlier cases left nor what the allocator keeps back or gives back counts.
// Times are ratios to work timed in the same run, so that they do not move with the machine's speed: the first
// screen to a parallel scaled read of as many photos as it shows, the event loop's longest silence and the
// clicked photo's preview to one scaled read of one photo.
// Limits: about 1.5 to 2 x the medians of full runs (--repeat 3) at rest, on eight cores and on two (taskset), and
// below 3 x the lowest of them, so that a threefold slowdown fails; the declared case 1.5 x its median.
#include "bench.h"
#include "bench_memory.h"
#include "imagebrowser/frmImageViewer.h"
#include "imagebrowser/thumbnail_canvas.h"
#include "imagebrowser/thumbnail_decode.h"
#include "imagebrowser/thumbnail_loader.h"
#include "platform/form.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtConcurrent>
#include <algorithm>
#include <unistd.h>

namespace {

constexpr int kPhotos = 1000;
constexpr int kDistinct = 10;
constexpr int kBaselineSample = 10; // photos read whole per run; the thousand are reckoned from them
constexpr int kPeerSample = 200;    // photos a peer reads per run, enough to keep all cores busy to the end

// A photo-like picture: soft gradients, shapes and fine grain, so that it compresses like a photo.
QImage Photo(int seed) {
    QImage img(3000, 2000, QImage::Format_RGB32);
    QRandomGenerator rng(static_cast<quint32>(seed) * 7919u + 1);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int grain = static_cast<int>(rng.bounded(24u));
            line[x] = qRgb((x / 12 + seed * 20 + grain) & 0xFF, (y / 8 + grain) & 0xFF, ((x + y) / 20 + grain) & 0xFF);
        }
    }
    QPainter p(&img);
    for (int i = 0; i < 40; ++i) {
        p.setBrush(QColor::fromHsv(static_cast<int>(rng.bounded(360u)), 160, 200, 120));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPoint(static_cast<int>(rng.bounded(3000u)), static_cast<int>(rng.bounded(2000u))),
                      static_cast<int>(rng.bounded(400u)) + 20, static_cast<int>(rng.bounded(300u)) + 20);
    }
    return img;
}

QByteArray Le16(quint16 v) {
    return QByteArray(1, char(v & 0xFF)) + char(v >> 8);
}
QByteArray Le32(quint32 v) {
    return Le16(quint16(v & 0xFFFF)) + Le16(quint16(v >> 16));
}

// The photo as a phone stores it: the JPEG with its small copy (160 pixels wide) in an Exif block.
QByteArray PhoneJpeg(const QImage& photo) {
    QByteArray main, thumb;
    QBuffer mb(&main), tb(&thumb);
    mb.open(QIODevice::WriteOnly);
    tb.open(QIODevice::WriteOnly);
    photo.save(&mb, "JPG", 90);
    photo.scaled(160, 107, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(&tb, "JPG", 85);
    QByteArray tiff = QByteArray("II*\0", 4) + Le32(8) + Le16(0) + Le32(14);
    tiff += Le16(2) + Le16(0x0201) + Le16(4) + Le32(1) + Le32(44);
    tiff += Le16(0x0202) + Le16(4) + Le32(1) + Le32(quint32(thumb.size())) + Le32(0) + thumb;
    const int length = 2 + 6 + int(tiff.size());
    const QByteArray app1 =
        QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + QByteArray("Exif\0\0", 6) + tiff;
    return main.left(2) + app1 + main.mid(2);
}

// The photo as an editor exports it: the picture data alone.
QByteArray PlainJpeg(const QImage& photo) {
    QByteArray main;
    QBuffer mb(&main);
    mb.open(QIODevice::WriteOnly);
    photo.save(&mb, "JPG", 90);
    return main;
}

enum class Kind { WithExifCopy, Plain };

struct PhotoFolder {
    QTemporaryDir dir;
    QStringList distinct;
    explicit PhotoFolder(Kind kind) {
        for (int i = 0; i < kDistinct; ++i) {
            const QString path = dir.filePath(QStringLiteral("photo%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
            QFile f(path);
            const QImage photo = Photo(i);
            if (f.open(QIODevice::WriteOnly)) f.write(kind == Kind::Plain ? PlainJpeg(photo) : PhoneJpeg(photo));
            distinct << path;
        }
        for (int i = kDistinct; i < kPhotos; ++i) {
            const QString path = dir.filePath(QStringLiteral("photo%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
            if (::link(QFile::encodeName(distinct[i % kDistinct]).constData(), QFile::encodeName(path).constData()) !=
                0)
                QFile::copy(distinct[i % kDistinct], path);
        }
    }
};

PhotoFolder& Folder(Kind kind) {
    static PhotoFolder withCopy(Kind::WithExifCopy);
    if (kind == Kind::WithExifCopy) return withCopy;
    static PhotoFolder plain(Kind::Plain);
    return plain;
}

frmImageViewer* Browser() {
    frmImageViewer* w = Forms<frmImageViewer>::holder().get();
    if (!w->isVisible()) w->show();
    return w;
}

struct Fill {
    double totalMs = 0;
    double firstScreenMs = 0;
    int firstScreenCells = 0; // how many cells the first screen shows
    double longestGapMs = 0;
    double peakMB = 0; // the heap's peak above its level before the fill
};

// One grid build over the folder from an empty thumbnail memory, the click run from the event loop
// while a 5 ms timer watches how long the loop goes without answering.
Fill FillGrid(Kind kind) {
    PhotoFolder& folder = Folder(kind);
    ThumbnailLoader::ClearCache();
    frmImageViewer* w = Browser();
    w->SetFileListPath(folder.dir.path());
    Fill r;
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        r.longestGapMs = std::max(r.longestGapMs, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    w->picImageBrowserInnenFrame->Clear(); // the last fill's pictures go before the level is taken, not during
    const bench_memory::PeakHeap heap;
    bool started = false;
    QTimer::singleShot(0, [&] {
        clock.start();
        started = true;
        w->cmdSetImagePath_Click();
    });
    sinceTick.start();
    tick.start();
    while (!started || !w->GridComplete()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        if (started && r.firstScreenMs == 0 && w->VisibleCellsComplete()) r.firstScreenMs = clock.nsecsElapsed() / 1e6;
        if (started && clock.elapsed() > 120000) return Fill{1e9, 1e9, 1, 1e9, 1e9};
    }
    r.totalMs = clock.nsecsElapsed() / 1e6;
    if (r.firstScreenMs == 0) r.firstScreenMs = r.totalMs;
    int first = 0, last = -1;
    w->picImageBrowserInnenFrame->VisibleCells(first, last);
    r.firstScreenCells = last - first + 1;
    tick.stop();
    r.peakMB = heap.megabytes();
    return r;
}

// One fill gives all four figures of a kind: the cases of a kind take their n-th run's figure from the kind's n-th
// fill, made by whichever of them needs it first, rather than filling the grid again for each figure.
const Fill& NthFill(Kind kind, int n) {
    static std::vector<Fill> fills[2];
    std::vector<Fill>& made = fills[kind == Kind::Plain ? 1 : 0];
    while (int(made.size()) <= n)
        made.push_back(FillGrid(kind));
    return made[n];
}

// A case's figure from its next fill.
std::function<double()> FromFills(Kind kind, double Fill::*figure) {
    return [kind, figure, run = 0]() mutable { return NthFill(kind, run++).*figure; };
}

constexpr int kCellTwips = 750; // the grid's standard cell

// One photo read whole and scaled into its cell, in milliseconds (1e9 when it cannot be read).
double WholeReadMs(const QString& path) {
    QElapsedTimer t;
    t.start();
    QImageReader reader(path);
    const QImage whole = reader.read();
    const QImage thumb = whole.scaled(thumbnail_decode::CellPixelSize(whole.size(), kCellTwips, kCellTwips),
                                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return thumb.isNull() ? 1e9 : t.nsecsElapsed() / 1e6;
}

// The browser's own read of one cell's thumbnail, in milliseconds (1e9 when it cannot be read).
double ThumbnailReadMs(const QString& path) {
    QElapsedTimer t;
    t.start();
    const bool read = !thumbnail_decode::DecodeForCell(path, kCellTwips, kCellTwips).image.isNull();
    return read ? t.nsecsElapsed() / 1e6 : 1e9;
}

// Reading photos whole and scaling them into their cells on one thread, per photo.
double OneThreadPerPhotoMs(Kind kind) {
    const QStringList& photos = Folder(kind).distinct;
    double sum = 0;
    for (int i = 0; i < kBaselineSample; ++i)
        sum += WholeReadMs(photos[i % kDistinct]);
    return sum / kBaselineSample;
}

// What a peer does for a grid: every photo read at its cell's size, on all cores; the thousand are reckoned from
// a sample of the same files. With a count, the time of that many photos alone, read the same way.
double ParallelScaledReadMs(Kind kind, int count = 0) {
    QStringList photos;
    for (int i = 0; i < (count > 0 ? count : kPeerSample); ++i)
        photos << Folder(kind).dir.filePath(QStringLiteral("photo%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
    QElapsedTimer t;
    t.start();
    const QList<QImage> thumbs = QtConcurrent::blockingMapped(photos, [](const QString& path) {
        QImageReader reader(path);
        reader.setScaledSize(thumbnail_decode::CellPixelSize(reader.size(), kCellTwips, kCellTwips));
        return reader.read();
    });
    const double ms = t.nsecsElapsed() / 1e6 * (count > 0 ? 1 : double(kPhotos) / kPeerSample);
    for (const QImage& thumb : thumbs)
        if (thumb.isNull()) return 0;
    return ms;
}

// One photo read at its cell's size on this thread, in milliseconds (the median of the ten distinct ones).
double OneScaledReadMs(Kind kind) {
    std::vector<double> times;
    for (const QString& path : Folder(kind).distinct) {
        QElapsedTimer t;
        t.start();
        QImageReader reader(path);
        reader.setScaledSize(thumbnail_decode::CellPixelSize(reader.size(), kCellTwips, kCellTwips));
        if (reader.read().isNull()) return 0;
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    return bench::Median(times);
}

// The first screen of a fill against the same number of photos read at their cells' size on all cores.
std::function<double()> FirstScreenRatio(Kind kind) {
    return [kind, run = 0]() mutable {
        const Fill& fill = NthFill(kind, run++);
        const double peer = ParallelScaledReadMs(kind, std::max(1, fill.firstScreenCells));
        return peer > 0 ? fill.firstScreenMs / peer : 1e9;
    };
}

// The event loop's longest silence during a fill against one photo read at its cell's size.
std::function<double()> LongestGapRatio(Kind kind) {
    return [kind, run = 0]() mutable {
        const double gap = NthFill(kind, run++).longestGapMs;
        const double read = OneScaledReadMs(kind);
        return read > 0 ? gap / read : 1e9;
    };
}

// The grid against a parallel scaled read, each run with a fill of its own.
std::function<double()> GridRatioToParallelScaledRead(Kind kind) {
    return [kind, run = 0]() mutable {
        const double grid = NthFill(kind, run++).totalMs;
        const double peer = ParallelScaledReadMs(kind);
        return peer > 0 ? grid / peer : 1e9;
    };
}

// The grid against every photo read whole on one thread, that time divided among the machine's cores: the grid reads
// on all of them, so against one thread alone its figure would follow the number of cores (39 % on two, 9 % on eight).
std::function<double()> GridPercentOfOneThreadPerCore(Kind kind) {
    return [kind, run = 0]() mutable {
        const double grid = NthFill(kind, run++).totalMs;
        const double perCore = OneThreadPerPhotoMs(kind) * kPhotos / std::max(1, QThread::idealThreadCount());
        return perCore > 0 ? 100 * grid / perCore : 1e9;
    };
}

// Each photo's two reads back to back, so that a busy moment of the machine weighs on both alike.
double ThumbnailPercentOfWholeRead(Kind kind) {
    const QStringList& photos = Folder(kind).distinct;
    double whole = 0, thumbnail = 0;
    for (int i = 0; i < kBaselineSample; ++i) {
        whole += WholeReadMs(photos[i % kDistinct]);
        thumbnail += ThumbnailReadMs(photos[i % kDistinct]);
    }
    return 100 * thumbnail / whole;
}

} // namespace

// With the Exif copies the grid reads a few kilobytes per photo where a peer decodes the picture data: far
// faster than the four times it must be, so the limit stands near its figure (0.026 to 0.030 on eight cores,
// 0.017 on two).
GW_BENCH_CASE({.name = QStringLiteral("image browser: 1,000 photos, grid time, ratio to a parallel scaled read"),
               .limit = 0.045,
               .run = GridRatioToParallelScaledRead(Kind::WithExifCopy),
               .unit = QStringLiteral("x"),
               .minRuns = 3});
GW_BENCH_CASE({.name = QStringLiteral("image browser: 1,000 photos, first screen of thumbnails, ratio to a parallel "
                                      "scaled read of its photos"),
               .limit = 0.35,
               .run = FirstScreenRatio(Kind::WithExifCopy),
               .unit = QStringLiteral("x"),
               .minRuns = 3});
GW_BENCH_CASE({.name = QStringLiteral("image browser: 1,000 photos, longest event-loop gap while filling, ratio to one "
                                      "scaled read"),
               .limit = 1.3,
               .run = LongestGapRatio(Kind::WithExifCopy),
               .unit = QStringLiteral("x"),
               .minRuns = 3});
GW_BENCH_CASE({.name = QStringLiteral("image browser: 1,000 photos, memory growth while filling"),
               .limit = 6,
               .run = FromFills(Kind::WithExifCopy, &Fill::peakMB),
               .unit = QStringLiteral("MB"),
               .minRuns = 3});
// Without the Exif copy every thumbnail is read from the picture data, at a reduced size: the Huffman
// decoding of the whole file stays, only the inverse DCT, colour conversion and scaling shrink, so a
// scaled read of a photo-sized file costs a third to a half of a whole read (the limit guards that the
// browser reads at a reduced size at all: a whole read scaled afterwards costs 100 % and more); threads
// do the rest, so twenty times a one-thread whole read needs about nine free cores.
GW_BENCH_UNIT("image browser: plain JPEG, one scaled read in % of one whole read", 85, "%",
              [] { return ThumbnailPercentOfWholeRead(Kind::Plain); });
GW_BENCH_CASE({.name = QStringLiteral("image browser: 1,000 plain photos, grid time, ratio to a parallel scaled read"),
               .limit = 2.2,
               .run = GridRatioToParallelScaledRead(Kind::Plain),
               .unit = QStringLiteral("x"),
               .minRuns = 3,
               .mostRuns = 3});
// The README declares this one slow: its limit stands near its present figures (66 to 74 % on eight cores, 78 to
// 104 % on two, where the grid's painting shares two cores with its reads), so that it gets no slower.
GW_BENCH_CASE({.name = QStringLiteral("image browser: 1,000 plain photos, grid time in % of one-thread full decode "
                                      "divided among the cores"),
               .limit = 140,
               .run = GridPercentOfOneThreadPerCore(Kind::Plain),
               .unit = QStringLiteral("%"),
               .minRuns = 3,
               .mostRuns = 3});
GW_BENCH_CASE({.name = QStringLiteral("image browser: 1,000 plain photos, first screen of thumbnails, ratio to a "
                                      "parallel scaled read of its photos"),
               .limit = 2.2,
               .run = FirstScreenRatio(Kind::Plain),
               .unit = QStringLiteral("x"),
               .minRuns = 3,
               .mostRuns = 3});
GW_BENCH_CASE({.name = QStringLiteral("image browser: 1,000 plain photos, longest event-loop gap while filling, ratio "
                                      "to one scaled read"),
               .limit = 1.8,
               .run = LongestGapRatio(Kind::Plain),
               .unit = QStringLiteral("x"),
               .minRuns = 3,
               .mostRuns = 3});
GW_BENCH_CASE({.name = QStringLiteral("image browser: 1,000 plain photos, memory growth while filling"),
               .limit = 9,
               .run = FromFills(Kind::Plain, &Fill::peakMB),
               .unit = QStringLiteral("MB"),
               .minRuns = 3,
               .mostRuns = 3});

// A click on a photo while a grid of 1,500 plain photos is still filling: its preview is read on a thread of
// its own, so it is drawn while the grid goes on, never after it.
namespace {

constexpr int kFillingPhotos = 1500;

// The plain folder's ten photos under 1,500 names.
QString FillingFolder() {
    static QTemporaryDir dir;
    static const bool made = [] {
        const QStringList& distinct = Folder(Kind::Plain).distinct;
        for (int i = 0; i < kFillingPhotos; ++i) {
            const QString path = dir.filePath(QStringLiteral("photo%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
            const QString& from = distinct[i % kDistinct];
            if (::link(QFile::encodeName(from).constData(), QFile::encodeName(path).constData()) != 0)
                QFile::copy(from, path);
        }
        return true;
    }();
    (void)made;
    return dir.path();
}

// Milliseconds from a click on the 20th photo, 57 ms into a fill from an empty thumbnail memory, until its
// preview is drawn (1e9 when the grid was no longer filling, which would measure nothing). The fill is then
// stopped by showing an empty folder.
double ClickedPreviewWhileFillingMs() {
    static QTemporaryDir empty;
    ThumbnailLoader::ClearCache();
    frmImageViewer* w = Browser();
    w->SetFileListPath(FillingFolder());
    QElapsedTimer clock;
    bool clicked = false;
    bool filling = false;
    QTimer::singleShot(0, [&] {
        w->cmdSetImagePath_Click();
        QTimer::singleShot(57, [&] {
            filling = !w->GridComplete();
            const thumbnail_grid::CellPlace c = thumbnail_grid::Cell(w->picImageBrowserInnenFrame->Layout(), 20);
            clock.start();
            clicked = true;
            w->picImageBrowserInnenFrame_MouseDown(1, 0, c.x + w->ThumbnailWidth / 2, c.y + w->ThumbnailHeight / 2);
        });
    });
    QElapsedTimer waited;
    waited.start();
    while (!clicked || w->PreviewPending()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (waited.elapsed() > 60000) return 1e9;
    }
    const double ms = clock.nsecsElapsed() / 1e6;
    w->SetFileListPath(empty.path());
    w->cmdSetImagePath_Click();
    return filling ? ms : 1e9;
}

// The preview against one scaled read of a photo, alone.
double ClickedPreviewRatio() {
    const double ms = ClickedPreviewWhileFillingMs();
    const double read = OneScaledReadMs(Kind::Plain);
    return read > 0 ? ms / read : 1e9;
}

} // namespace

GW_BENCH_CASE(
    {.name = QStringLiteral("image browser: preview of a clicked photo while a 1,500-photo folder fills, ratio "
                            "to one scaled read"),
     .limit = 5.0,
     .run = ClickedPreviewRatio,
     .unit = QStringLiteral("x")});
