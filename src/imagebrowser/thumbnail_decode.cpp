#include "imagebrowser/thumbnail_decode.h"

#include "imagebrowser/thumbnail_grid.h"
#include "platform/units.h"

#include <QImageReader>
#include <cmath>

namespace thumbnail_decode {

namespace {

QByteArrayList ReadableFormats() {
    static const QByteArrayList formats = [] {
        QByteArrayList f;
        for (const QByteArray& b : QImageReader::supportedImageFormats())
            f << b.toLower();
        return f;
    }();
    return formats;
}

void Prepare(QImageReader& reader) {
    reader.setAllocationLimit(kAllocationLimitMB);
    reader.setAutoTransform(false); // the picture as stored, as its width and height report it
}

QImage ReadScaled(const QString& path, const QSize& size) {
    QImageReader reader(path);
    Prepare(reader);
    if (!reader.canRead()) return {};
    if (size.isValid() && !size.isEmpty()) reader.setScaledSize(size);
    QImage img = reader.read();
    if (img.isNull()) return {};
    // Readers that cannot scale while decoding hand the picture back at its own size.
    if (size.isValid() && img.size() != size) img = img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return img;
}

} // namespace

bool IsPictureType(const QString& fileName) {
    static const QStringList classic = {QStringLiteral("BMP"), QStringLiteral("GIF"), QStringLiteral("JPG"),
                                        QStringLiteral("PEG"), QStringLiteral("JIF"), QStringLiteral("PNG"),
                                        QStringLiteral("CUR"), QStringLiteral("ICO")};
    if (classic.contains(fileName.right(3).toUpper())) return true;
    const int dot = fileName.lastIndexOf(u'.');
    if (dot < 0) return false;
    return ReadableFormats().contains(fileName.mid(dot + 1).toLower().toLatin1());
}

QSize PictureSize(const QString& path) {
    QImageReader reader(path);
    Prepare(reader);
    if (!reader.canRead()) return {};
    return reader.size();
}

QSize CellPixelSize(const QSize& pictureSize, int cellWidth, int cellHeight) {
    const thumbnail_grid::Scaled s = thumbnail_grid::ScalePicture(
        units::PixelsToTwips(pictureSize.width()), units::PixelsToTwips(pictureSize.height()), cellWidth, cellHeight);
    return QSize(std::max(1, units::TwipsToPixels(s.width)), std::max(1, units::TwipsToPixels(s.height)));
}

Thumbnail DecodeForCell(const QString& path, int cellWidth, int cellHeight) {
    Thumbnail t;
    QImageReader reader(path);
    Prepare(reader);
    if (!reader.canRead()) return t;
    QSize own = reader.size();
    if (!own.isValid() || own.isEmpty()) {
        // A reader that tells no size before decoding: read it whole (under the limit) and scale.
        QImage whole = reader.read();
        if (whole.isNull()) return t;
        t.original = whole.size();
        t.image = whole.scaled(CellPixelSize(whole.size(), cellWidth, cellHeight), Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation);
        return t;
    }
    t.original = own;
    const QSize target = CellPixelSize(own, cellWidth, cellHeight);
    reader.setScaledSize(target);
    QImage img = reader.read();
    if (img.isNull()) return t;
    if (img.size() != target) img = img.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    t.image = img;
    return t;
}

QImage DecodeAt(const QString& path, const QSize& size) {
    return ReadScaled(path, size);
}

QImage DecodeWhole(const QString& path, qint64 maxPixels) {
    const QSize own = PictureSize(path);
    if (!own.isValid() || own.isEmpty()) return ReadScaled(path, {});
    const qint64 pixels = static_cast<qint64>(own.width()) * own.height();
    if (pixels <= maxPixels) return ReadScaled(path, own);
    const double f = std::sqrt(static_cast<double>(maxPixels) / pixels);
    return ReadScaled(
        path, QSize(std::max(1, static_cast<int>(own.width() * f)), std::max(1, static_cast<int>(own.height() * f))));
}

} // namespace thumbnail_decode
