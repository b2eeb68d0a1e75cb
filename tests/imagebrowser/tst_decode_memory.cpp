// The memory a picture read takes from the shared budget against what it really holds at its peak, for
// every layout Qt's readers hand back (16 and 8 bits a channel, with and without alpha, grey, palette,
// two colours, CMYK, interlaced, turned by Exif) and every kind of read the browser makes: the grid's
// cell, the preview, "Show Image" at the picture's own size and reduced under the window's cap. The read
// must take at least what it holds (else the budget lets more run at once than memory allows), and not
// much more (else it stands in the way of other reads for nothing).
#include "heap_peak.h"
#include "imagebrowser/decode_budget.h"
#include "imagebrowser/image_preview.h"
#include "imagebrowser/thumbnail_decode.h"
#include "jpeg_fixtures.h"
#include "picture_fixtures.h"
#include "test_support.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using namespace thumbnail_decode;

namespace {

constexpr int kWidth = 2000;
constexpr int kHeight = 1500;
constexpr qint64 kMB = 1 << 20;

// The picture's left half in one colour, its right half in another.
QImage Halves(QImage::Format format, const QColor& left, const QColor& right) {
    QImage img(kWidth, kHeight, format);
    if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono) {
        img.setColorTable({left.rgba(), right.rgba()});
        img.fill(0);
        for (int y = 0; y < kHeight; ++y)
            for (int x = kWidth / 2; x < kWidth; ++x)
                img.setPixel(x, y, 1);
        return img;
    }
    img.fill(left);
    QPainter p(&img);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(kWidth / 2, 0, kWidth / 2, kHeight, right);
    return img;
}

QByteArray Encoded(const QImage& img, const char* format) {
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, format);
    return bytes;
}

enum class Kind { Cell, Preview, Whole, Reduced };

QImage Read(Kind kind, const QString& path) {
    switch (kind) {
    case Kind::Cell:
        return DecodeForCell(path, 750, 750).image;
    case Kind::Preview:
        return DecodeFitted(path, [](const QSize& shown) {
            const image_preview::Fit f = image_preview::FitPicture(shown.width(), shown.height(), 197, 195);
            return QSize(f.width, f.height);
        });
    case Kind::Whole:
        return DecodeWhole(path, 40'000'000);
    case Kind::Reduced:
        return DecodeWhole(path, qint64(kWidth) * kHeight / 4);
    }
    return {};
}

bool Near(const QColor& a, const QColor& b) {
    return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 && qAbs(a.blue() - b.blue()) <= 8 &&
           qAbs(a.alpha() - b.alpha()) <= 8;
}

} // namespace

class tst_decode_memory : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void readTakesWhatItHolds_data() {
        using namespace jpeg_fixtures;
        using namespace picture_fixtures;
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        const QColor red(220, 30, 40), blue(30, 40, 220);
        const QColor clearRed(220, 30, 40, 200), clearBlue(30, 40, 220, 120);
        QImage grey = Halves(QImage::Format_Grayscale8, QColor(60, 60, 60), QColor(200, 200, 200));
        const QList<std::tuple<const char*, QByteArray, const char*>> layouts = {
            {"PNG 16-bit RGBA", Encoded(Halves(QImage::Format_RGBA64, clearRed, clearBlue), "PNG"), "png"},
            {"PNG 16-bit RGB", Encoded(Halves(QImage::Format_RGBX64, red, blue), "PNG"), "png"},
            {"PNG 8-bit RGBA", Encoded(Halves(QImage::Format_ARGB32, clearRed, clearBlue), "PNG"), "png"},
            {"PNG 8-bit RGB", Encoded(Halves(QImage::Format_RGB32, red, blue), "PNG"), "png"},
            {"PNG 8-bit RGB interlaced", InterlacedPng(kWidth, kHeight, red), "png"},
            {"PNG grey 8-bit", Encoded(grey, "PNG"), "png"},
            {"PNG grey 16-bit", Encoded(grey.convertToFormat(QImage::Format_Grayscale16), "PNG"), "png"},
            {"PNG palette", Encoded(Halves(QImage::Format_Indexed8, red, blue), "PNG"), "png"},
            {"PNG two colours", Encoded(Halves(QImage::Format_Mono, Qt::black, Qt::white), "PNG"), "png"},
            {"JPEG colour", Encoded(Halves(QImage::Format_RGB32, red, blue), "JPG"), "jpg"},
            {"JPEG progressive", JpegOf(Halves(QImage::Format_RGB32, red, blue), true), "jpg"},
            {"JPEG grey", Encoded(grey, "JPG"), "jpg"},
            {"JPEG CMYK", CmykJpeg(kWidth, kHeight, {200, 60, 30, 255}), "jpg"},
            {"JPEG turned by Exif", WithOrientation(Encoded(Halves(QImage::Format_RGB32, red, blue), "JPG"), 6), "jpg"},
            {"BMP 24-bit", Encoded(Halves(QImage::Format_RGB32, red, blue), "BMP"), "bmp"},
            {"BMP palette", Encoded(Halves(QImage::Format_Indexed8, red, blue), "BMP"), "bmp"},
            {"GIF", HalvesGif(kWidth, kHeight), "gif"},
            {"PPM", Encoded(Halves(QImage::Format_RGB32, red, blue), "PPM"), "ppm"},
            {"PGM", Encoded(grey, "PGM"), "pgm"},
            {"PBM", Encoded(Halves(QImage::Format_Mono, Qt::black, Qt::white), "PBM"), "pbm"},
        };
        const QList<std::pair<const char*, Kind>> kinds = {
            {"cell", Kind::Cell}, {"preview", Kind::Preview}, {"whole", Kind::Whole}, {"reduced", Kind::Reduced}};
        for (const auto& [layout, file, ending] : layouts) {
            QVERIFY2(!file.isEmpty(), layout);
            for (const auto& [kindName, kind] : kinds)
                QTest::addRow("%s, %s", layout, kindName)
                    << file << QStringLiteral("picture.") + QLatin1String(ending) << int(kind);
        }
    }
    void readTakesWhatItHolds() {
        QFETCH(QByteArray, file);
        QFETCH(QString, name);
        QFETCH(int, kind);
        const QString path = dir.filePath(name);
        QVERIFY(test_support::WriteFile(path, file));

        // Qt's own read of the whole picture, turned upright: the colours the read must give. It also
        // loads the reader, so that the read measured below starts from a settled state.
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QImage reference = reader.read();
        QVERIFY2(!reference.isNull(), qPrintable(reader.errorString()));

        DecodeBudget::Shared().ResetMostTaken();
        const heap_peak::Window window;
        const QImage read = Read(static_cast<Kind>(kind), path);
        const qint64 peak = window.Peak();
        const qint64 reckoned = DecodeBudget::Shared().MostTaken() * kMB;

        QVERIFY(!read.isNull());
        if (heap_peak::kCounting) {
            const QString figures = QStringLiteral("reckoned %1 MB, held %2 MB at the peak")
                                        .arg(double(reckoned) / kMB, 0, 'f', 2)
                                        .arg(double(peak) / kMB, 0, 'f', 2);
            QVERIFY2(reckoned >= peak, qPrintable(figures));
            // Whole megabytes are taken, so a read that holds little still takes one.
            QVERIFY2(reckoned <= 2 * peak + kMB, qPrintable(figures));
        }

        // The picture itself: 8 bits a channel, the right way round, its colours where they belong.
        QVERIFY(read.depth() <= 32 && read.pixelFormat().typeInterpretation() != QPixelFormat::UnsignedShort);
        if (static_cast<Kind>(kind) == Kind::Whole) QCOMPARE(read.size(), reference.size());
        QCOMPARE(read.width() > read.height(), reference.width() > reference.height());
        for (const double at : {0.25, 0.75}) {
            const QColor want = reference.pixelColor(int(at * reference.width()), int(at * reference.height()));
            const QColor got = read.pixelColor(int(at * read.width()), int(at * read.height()));
            QVERIFY2(Near(got, want), qPrintable(got.name(QColor::HexArgb) + " for " + want.name(QColor::HexArgb)));
        }
    }
};

QTEST_MAIN(tst_decode_memory)
#include "tst_decode_memory.moc"
