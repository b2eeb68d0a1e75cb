// Reading pictures for the grid: which files count as pictures, the scaled read, a photo's own small
// copy in its Exif block, and files that must fail rather than hang or exhaust memory.
#include "imagebrowser/thumbnail_decode.h"
#include "jpeg_fixtures.h"
#include "picture_fixtures.h"
#include "test_support.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using namespace thumbnail_decode;
using namespace jpeg_fixtures;
using namespace picture_fixtures;

namespace {

QByteArray Jpeg(const QImage& img) {
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "JPG", 90);
    return bytes;
}

QByteArray Le16(quint16 v) {
    return QByteArray(1, char(v & 0xFF)) + char(v >> 8);
}
QByteArray Le32(quint32 v) {
    return Le16(quint16(v & 0xFFFF)) + Le16(quint16(v >> 16));
}

// A JPEG with an Exif block whose IFD1 names the thumbnail; thumbnailOffset 0 points it at its place.
QByteArray WithExifThumbnail(const QByteArray& jpeg, const QByteArray& thumb, quint32 thumbnailOffset = 0) {
    QByteArray tiff = QByteArray("II*\0", 4) + Le32(8) + Le16(0) + Le32(14); // IFD0: no entries
    tiff += Le16(2) + Le16(0x0201) + Le16(4) + Le32(1) + Le32(thumbnailOffset ? thumbnailOffset : 44);
    tiff += Le16(0x0202) + Le16(4) + Le32(1) + Le32(quint32(thumb.size())) + Le32(0) + thumb;
    const int length = 2 + 6 + int(tiff.size());
    const QByteArray app1 =
        QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + QByteArray("Exif\0\0", 6) + tiff;
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

// A JPEG header alone: a frame of the given kind (0xC0 baseline, 0xC2 progressive) and sampling factors
// (one per component, 0x11 full, 0x22 halved both ways), then the first scan's component count.
QByteArray JpegHead(uchar frameMarker, int width, int height, const QList<uchar>& sampling, int scanComponents) {
    QByteArray sof = QByteArray(1, 8) + Be16(quint16(height)) + Be16(quint16(width)) + char(sampling.size());
    for (int i = 0; i < sampling.size(); ++i)
        sof += QByteArray(1, char(i + 1)) + char(sampling[i]) + char(0);
    QByteArray sos = QByteArray(1, char(scanComponents));
    for (int i = 0; i < scanComponents; ++i)
        sos += QByteArray(1, char(i + 1)) + char(0);
    sos += QByteArray("\0\x3f\0", 3);
    return QByteArray("\xFF\xD8", 2) + QByteArray("\xFF\xE0", 2) + Be16(16) +
           QByteArray("JFIF\0\1\1\0\0\1\0\1\0\0", 14) + char(0xFF) + char(frameMarker) + Be16(quint16(sof.size() + 2)) +
           sof + QByteArray("\xFF\xDA", 2) + Be16(quint16(sos.size() + 2)) + sos;
}

} // namespace

class tst_thumbnail_decode : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        return test_support::WriteFile(path, bytes) ? path : QString();
    }

private slots:
    void pictureTypes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("picture");
        QTest::newRow("jpg") << "a.jpg" << true;
        QTest::newRow("upper case") << "HOLIDAY.JPG" << true;
        QTest::newRow("jpeg through PEG") << "a.jpeg" << true;
        QTest::newRow("no dot needed") << "xpng" << true;
        QTest::newRow("gif, bmp, ico") << "a.ico" << true;
        QTest::newRow("text") << "notes.txt" << false;
        QTest::newRow("no ending") << "README" << false;
    }
    void pictureTypes() {
        QFETCH(QString, name);
        QTEST(IsPictureType(name), "picture");
    }

    void scaledIntoTheCell() {
        const QString path = write("wide.jpg", Jpeg(Solid(600, 300, Qt::red)));
        const Thumbnail t = DecodeForCell(path, 750, 750);
        QCOMPARE(t.original, QSize(600, 300));
        QCOMPARE(t.image.size(), QSize(30, 15));
        QCOMPARE(CellPixelSize(QSize(300, 600), 750, 750), QSize(15, 30));
        // Tall photos keep their shape: 22 x 30, not 31 x 30 (a whole percent) or 1 x 30.
        QCOMPARE(CellPixelSize(QSize(3120, 4208), 750, 750), QSize(22, 30));
        QCOMPARE(CellPixelSize(QSize(22500, 33300), 750, 750), QSize(20, 30));
    }

    // JPEGs are reduced while decoding only by the fast powers of two; the rest is scaled afterwards.
    void jpegReadSize_data() {
        QTest::addColumn<QSize>("own");
        QTest::addColumn<QSize>("target");
        QTest::addColumn<QSize>("request");
        QTest::newRow("small cell: 1/8 directly") << QSize(3000, 2000) << QSize(50, 33) << QSize(50, 33);
        QTest::newRow("a quarter or less: directly") << QSize(3000, 2000) << QSize(700, 467) << QSize(700, 467);
        QTest::newRow("a quarter to a half: the half") << QSize(801, 601) << QSize(300, 225) << QSize(400, 300);
        QTest::newRow("exactly a half") << QSize(800, 600) << QSize(400, 300) << QSize(400, 300);
        QTest::newRow("over a half: the whole picture") << QSize(400, 300) << QSize(300, 225) << QSize(400, 300);
        QTest::newRow("enlarged: the whole picture") << QSize(100, 50) << QSize(180, 90) << QSize(100, 50);
        QTest::newRow("the narrower side decides") << QSize(3000, 1000) << QSize(600, 300) << QSize(1500, 500);
        // Past the memory budget at the fast size, the target itself (libjpeg's own M/8) still fits in it.
        QTest::newRow("whole over the budget") << QSize(20000, 15000) << QSize(18000, 13500) << QSize(18000, 13500);
        QTest::newRow("half over the budget") << QSize(40000, 30000) << QSize(12000, 9000) << QSize(12000, 9000);
    }
    void jpegReadSize() {
        QFETCH(QSize, own);
        QFETCH(QSize, target);
        QTEST(JpegReadSize(own, target), "request");
    }

    // Whatever the reduction, the picture arrives at the size asked for and the right way round.
    void readAtEverySize_data() {
        QTest::addColumn<QSize>("target");
        QTest::newRow("1/8 and less") << QSize(60, 45);
        QTest::newRow("between 1/4 and 1/2") << QSize(300, 225);
        QTest::newRow("over a half") << QSize(700, 525);
        QTest::newRow("enlarged") << QSize(1000, 750);
    }
    void readAtEverySize() {
        QFETCH(QSize, target);
        QImage img = Solid(801, 601, Qt::red);
        QPainter(&img).fillRect(401, 0, 400, 601, Qt::blue); // left red, right blue
        const QString path = write("halves.jpg", Jpeg(img));
        const QImage read = DecodeAt(path, target);
        QCOMPARE(read.size(), target);
        QVERIFY(read.pixelColor(target.width() / 8, target.height() / 2).red() > 200);
        QVERIFY(read.pixelColor(target.width() * 7 / 8, target.height() / 2).blue() > 200);
        const Thumbnail t = DecodeForCell(path, 4500, 4500); // 300 pixels: between a quarter and a half
        QCOMPARE(t.original, QSize(801, 601));
        QCOMPARE(t.image.size(), CellPixelSize(QSize(801, 601), 4500, 4500));
    }

    // Palette and two-colour pictures keep their colours when they are scaled down.
    void paletteKeepsItsColours_data() {
        QTest::addColumn<int>("format");
        QTest::newRow("two colours") << int(QImage::Format_Mono);
        QTest::newRow("palette") << int(QImage::Format_Indexed8);
    }
    void paletteKeepsItsColours() {
        QFETCH(int, format);
        QImage img(64, 64, static_cast<QImage::Format>(format));
        img.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
        img.fill(0);
        const QString path = write("icon.png", QByteArray());
        QVERIFY(img.save(path, "PNG"));
        for (const QImage& out : {DecodeForCell(path, 750, 750).image, DecodeAt(path, QSize(20, 20))}) {
            QVERIFY(!out.isNull());
            for (int y = 0; y < out.height(); ++y)
                for (int x = 0; x < out.width(); ++x)
                    QCOMPARE(QColor(out.pixel(x, y)), QColor(Qt::red));
        }
    }

    // The small copy stands in for a small cell; a large cell reads the picture itself.
    void embeddedThumbnail() {
        const QByteArray thumb = Jpeg(Solid(160, 80, Qt::blue));
        const QString path = write("photo.jpg", WithExifThumbnail(Jpeg(Solid(1600, 800, Qt::red)), thumb));
        QCOMPARE(EmbeddedThumbnail(path).size(), QSize(160, 80));
        const Thumbnail small = DecodeForCell(path, 750, 750);
        QCOMPARE(small.original, QSize(1600, 800));
        QVERIFY(small.image.pixelColor(15, 7).blue() > 200);
        const Thumbnail large = DecodeForCell(path, 4500, 4500); // 180 pixels: more than the copy holds
        QCOMPARE(large.image.size(), QSize(180, 90));
        QVERIFY(large.image.pixelColor(90, 45).red() > 200);
    }

    void embeddedThumbnailNotUsed_data() {
        QTest::addColumn<QByteArray>("file");
        const QByteArray main = Jpeg(Solid(1600, 800, Qt::red));
        QTest::newRow("other proportions (padded)") << WithExifThumbnail(main, Jpeg(Solid(160, 120, Qt::blue)));
        QTest::newRow("offset past the block") << WithExifThumbnail(main, Jpeg(Solid(160, 80, Qt::blue)), 60000);
        QTest::newRow("no picture in the block") << WithExifThumbnail(main, QByteArray(300, 'x'));
    }
    void embeddedThumbnailNotUsed() {
        QFETCH(QByteArray, file);
        const QString path = write("odd.jpg", file);
        const Thumbnail t = DecodeForCell(path, 750, 750);
        QVERIFY(!t.image.isNull());
        QVERIFY(t.image.pixelColor(15, 7).red() > 200);
    }

    // Files that are no pictures, or claim a size no decode should take on, fail at once.
    void unreadable_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("gif head only") << QByteArray("GIF89a and nothing more");
        QTest::newRow("empty") << QByteArray();
        // A PNG header declaring 60000 x 60000 pixels (14 GB) and no data.
        QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\xea\x60\0\0\xea\x60\x08\x06\0\0\0", 29);
        QTest::newRow("huge declared size") << png + QByteArray(4, '\0');
    }
    void unreadable() {
        QFETCH(QByteArray, bytes);
        const QString path = write("bad.png", bytes);
        QVERIFY(DecodeForCell(path, 750, 750).image.isNull());
        QVERIFY(DecodeAt(path, QSize(180, 180)).isNull());
        QVERIFY(DecodeWhole(path, 40'000'000).isNull());
    }

    // The decoder's whole memory from the header: a file read in several scans needs every coefficient of
    // the picture at once (2 bytes each, every component's blocks rounded up to its sampling).
    void jpegHeader_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("multiScan");
        QTest::addColumn<qint64>("coefficients");
        QTest::newRow("baseline, one scan") << JpegHead(0xC0, 1000, 1000, {0x22, 0x11, 0x11}, 3) << false << qint64(0);
        QTest::newRow("progressive, full colour")
            << JpegHead(0xC2, 1000, 1000, {0x11, 0x11, 0x11}, 1) << true << qint64(1000 * 1000 * 3 * 2);
        // Luma 125 blocks rounded to 126 both ways; chroma 63 x 63.
        QTest::newRow("progressive, halved colour")
            << JpegHead(0xC2, 1000, 1000, {0x22, 0x11, 0x11}, 1) << true << qint64((126 * 126 + 2 * 63 * 63) * 128);
        QTest::newRow("baseline, a scan per component")
            << JpegHead(0xC0, 1000, 1000, {0x11, 0x11, 0x11}, 1) << true << qint64(1000 * 1000 * 3 * 2);
        QTest::newRow("progressive grey") << JpegHead(0xC2, 800, 600, {0x11}, 1) << true << qint64(800 * 600 * 2);
    }
    void jpegHeader() {
        QFETCH(QByteArray, head);
        QBuffer b(&head);
        QVERIFY(b.open(QIODevice::ReadOnly));
        const JpegHeader h = ReadJpegHeader(b);
        QVERIFY(h.valid);
        QCOMPARE(b.pos(), qint64(0));
        QTEST(h.multiScan, "multiScan");
        QTEST(h.coefficientBytes, "coefficients");
    }

    // A progressive JPEG declaring 20000 x 30000 pixels would take gigabytes in libjpeg's coefficient
    // buffer, however small the picture asked for: it is unreadable, at once, everywhere.
    void hugeProgressiveJpegIsRefused() {
        const QByteArray small = JpegOf(Solid(64, 48, Qt::red), true);
        const QString fine = write("small-progressive.jpg", small);
        QCOMPARE(DecodeForCell(fine, 750, 750).image.size(), QSize(30, 22));
        const QString path = write("huge-progressive.jpg", Declaring(small, 20000, 30000));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(DecodeForCell(path, 750, 750).image.isNull());
        QVERIFY(!PictureSize(path).isValid());
        QVERIFY(DecodeAt(path, QSize(120, 180)).isNull());
        QVERIFY(DecodeWhole(path, 40'000'000).isNull());
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    }

    // The fixture of a fuzzing run: a 277-byte PNG whose text chunk claims a gigabyte. Unreadable, at once.
    void pngWithAHugeChunkIsRefused() {
        const QString path = QStringLiteral(GW_SOURCE_DIR "/tests/imagebrowser/data/png-1gb-text-chunk.png");
        QVERIFY(QFileInfo(path).isFile());
        QElapsedTimer clock;
        clock.start();
        QVERIFY(DecodeForCell(path, 750, 750).image.isNull());
        QVERIFY(!PictureSize(path).isValid());
        QVERIFY(DecodeAt(path, QSize(180, 180)).isNull());
        QVERIFY(DecodeWhole(path, 40'000'000).isNull());
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    }

    // A named pipe is no picture: every read refuses it without waiting for a writer.
    void fifoIsRefused() {
        const QString path = dir.filePath("pipe.jpg");
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        QVERIFY(DecodeForCell(path, 750, 750).image.isNull());
        QVERIFY(!PictureSize(path).isValid());
        QVERIFY(DecodeAt(path, QSize(18, 18)).isNull());
        QVERIFY(DecodeWhole(path, 40'000'000).isNull());
        QVERIFY(EmbeddedThumbnail(path).isNull());
    }

    // Photos are turned upright as their Exif orientation says: the picture is red on its left half and
    // blue on its right as stored.
    void exifOrientation_data() {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<QPointF>("red"); // where the red half lies, as fractions of the shown picture
        QTest::newRow("1: as stored") << 1 << QSize(80, 40) << QPointF(0.25, 0.5);
        QTest::newRow("3: upside down") << 3 << QSize(80, 40) << QPointF(0.75, 0.5);
        QTest::newRow("6: turned clockwise") << 6 << QSize(40, 80) << QPointF(0.5, 0.25);
        QTest::newRow("8: turned anticlockwise") << 8 << QSize(40, 80) << QPointF(0.5, 0.75);
    }
    void exifOrientation() {
        QFETCH(int, orientation);
        QFETCH(QSize, shown);
        QFETCH(QPointF, red);
        QImage img = Solid(80, 40, Qt::red);
        QPainter(&img).fillRect(40, 0, 40, 40, Qt::blue);
        const QString path = write("turned.jpg", WithOrientation(Jpeg(img), quint16(orientation)));
        QCOMPARE(PictureSize(path), shown);
        const Thumbnail t = DecodeForCell(path, 750, 750);
        QCOMPARE(t.original, shown);
        const QList<QImage> reads = {t.image, DecodeAt(path, shown / 2), DecodeWhole(path, 40'000'000)};
        for (const QImage& read : reads) {
            QVERIFY(!read.isNull());
            QCOMPARE(read.width() > read.height(), shown.width() > shown.height());
            const QColor at = read.pixelColor(int(red.x() * read.width()), int(red.y() * read.height()));
            QVERIFY2(at.red() > 200 && at.blue() < 60, qPrintable(at.name()));
        }
    }

    // Photos of ordinary sizes are read up to 100 megapixels, whatever their decoding takes within the
    // shared budget: a progressive JPEG keeps every coefficient in memory (2 bytes each, 3 a pixel without
    // chroma subsampling), a PNG of 16 bits a channel is read at 8 bytes a pixel. Larger pictures are
    // refused. Only the header is reckoned here.
    void readableUpTo100Megapixels_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size"); // invalid: refused
        QTest::newRow("24 MP progressive JPEG, full colour")
            << JpegHead(0xC2, 6000, 4000, {0x11, 0x11, 0x11}, 1) << "p.jpg" << QSize(6000, 4000);
        QTest::newRow("48 MP progressive JPEG")
            << JpegHead(0xC2, 8000, 6000, {0x22, 0x11, 0x11}, 1) << "p.jpg" << QSize(8000, 6000);
        QTest::newRow("100 MP progressive JPEG, full colour")
            << JpegHead(0xC2, 10000, 10000, {0x11, 0x11, 0x11}, 1) << "p.jpg" << QSize(10000, 10000);
        QTest::newRow("36 MP PNG") << PngHead(7200, 5000, 8, 2) << "p.png" << QSize(7200, 5000);
        QTest::newRow("100 MP PNG, 16 bits a channel")
            << PngHead(10000, 10000, 16, 6) << "p.png" << QSize(10000, 10000);
        QTest::newRow("a row over 100 MP") << PngHead(10000, 10001, 8, 2) << "p.png" << QSize();
        QTest::newRow("22500 x 33300 progressive JPEG")
            << JpegHead(0xC2, 22500, 33300, {0x22, 0x11, 0x11}, 1) << "p.jpg" << QSize();
    }
    void readableUpTo100Megapixels() {
        QFETCH(QByteArray, head);
        QFETCH(QString, name);
        QTEST(PictureSize(write(name, head)), "size");
    }

    // A 48-MP progressive photo (the frame declares the size; the data is a small picture's): its thumbnail,
    // its preview and "Show Image", the last at the single-image window's 40 megapixels.
    void large48MegapixelProgressivePhoto() {
        const QString path = write("48mp.jpg", Declaring(JpegOf(Solid(64, 48, Qt::green), true), 8000, 6000));
        QCOMPARE(DecodeForCell(path, 750, 750).image.size(), QSize(30, 22));
        QCOMPARE(DecodeFitted(path, [](const QSize&) { return QSize(180, 135); }).size(), QSize(180, 135));
        const QImage whole = DecodeWhole(path, 40'000'000);
        QVERIFY(!whole.isNull());
        const qint64 pixels = qint64(whole.width()) * whole.height();
        QVERIFY2(pixels <= 40'000'000 && pixels > 39'900'000, qPrintable(QString::number(pixels)));
        QVERIFY(qAbs(whole.width() * 3 - whole.height() * 4) <= 4);
    }

    // A picture of 16 bits a channel comes back at 8, in its own colours: half the memory to keep.
    void sixteenBitsComeBackAtEight_data() {
        QTest::addColumn<int>("format");
        QTest::newRow("opaque") << int(QImage::Format_RGBX64);
        QTest::newRow("with alpha") << int(QImage::Format_RGBA64);
    }
    void sixteenBitsComeBackAtEight() {
        QFETCH(int, format);
        QImage img(40, 20, static_cast<QImage::Format>(format));
        img.fill(QColor(200, 100, 50));
        const QString path = write("deep.png", QByteArray());
        QVERIFY(img.save(path, "PNG"));
        for (const QImage& read : {DecodeWhole(path, 40'000'000), DecodeForCell(path, 750, 750).image}) {
            QCOMPARE(read.depth(), 32);
            QCOMPARE(read.pixelColor(read.width() / 2, read.height() / 2), QColor(200, 100, 50));
        }
    }

    // A bitmap stored top-down (its header declares a negative height) is read like one stored bottom-up:
    // its size, its preview, its thumbnail and its whole picture, the upper half red.
    void bitmapEitherWayUp_data() {
        QTest::addColumn<bool>("topDown");
        QTest::newRow("bottom-up") << false;
        QTest::newRow("top-down") << true;
    }
    void bitmapEitherWayUp() {
        QFETCH(bool, topDown);
        const QString path = write("halves.bmp", HalvesBmp(640, 480, topDown));
        QCOMPARE(PictureSize(path), QSize(640, 480));
        QSize asked;
        const QImage preview = DecodeFitted(path, [&asked](const QSize& shown) {
            asked = shown;
            return QSize(180, 135);
        });
        QCOMPARE(asked, QSize(640, 480));
        const QList<QImage> reads = {preview, DecodeForCell(path, 750, 750).image, DecodeWhole(path, 40'000'000)};
        QCOMPARE(reads[2].size(), QSize(640, 480));
        for (const QImage& read : reads) {
            QVERIFY(!read.isNull());
            QCOMPARE(read.pixelColor(read.width() / 2, read.height() / 8), QColor(Qt::red));
            QCOMPARE(read.pixelColor(read.width() / 2, read.height() * 7 / 8), QColor(Qt::blue));
        }
    }

    // A picture over the limit for the single-image window comes back reduced, proportions kept.
    void wholeUnderALimit() {
        const QString path = write("big.png", QByteArray());
        QVERIFY(Solid(400, 200, Qt::green).save(path, "PNG"));
        QCOMPARE(DecodeWhole(path, 1'000'000).size(), QSize(400, 200));
        const QImage reduced = DecodeWhole(path, 20'000);
        QVERIFY(reduced.width() * reduced.height() <= 20'000);
        QCOMPARE(reduced.width(), 2 * reduced.height());
    }
};

QTEST_MAIN(tst_thumbnail_decode)
#include "tst_thumbnail_decode.moc"
