#include "imagebrowser/thumbnail_decode.h"

#include "imagebrowser/thumbnail_grid.h"
#include "platform/units.h"

#include <QFile>
#include <QImageReader>
#include <algorithm>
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

bool IsPaletteFormat(QImage::Format f) {
    return f == QImage::Format_Mono || f == QImage::Format_MonoLSB || f == QImage::Format_Indexed8;
}

// Qt scales a palette or two-colour picture back into its own format (the reader dithers it to a fixed
// palette, QImage::scaled loses the colour table): a plain red icon comes out black and white. Such
// pictures are small; they are read whole (under the memory limit) and scaled in full colour.
QImage Scaled(QImage img, const QSize& size) {
    if (IsPaletteFormat(img.format())) img = img.convertToFormat(QImage::Format_ARGB32);
    return img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Reads the picture at target (any size). A JPEG is reduced while it is decoded, at a size that libjpeg
// reaches by a power of two, and brought to target from there.
QImage ReadAt(QImageReader& reader, const QSize& own, const QSize& target) {
    const bool jpeg = reader.format() == "jpeg";
    const QSize request = jpeg && own.isValid() && !own.isEmpty() ? JpegReadSize(own, target) : target;
    if (request.isValid() && !request.isEmpty() && request != own && !IsPaletteFormat(reader.imageFormat()))
        reader.setScaledSize(request);
    QImage img = reader.read();
    if (img.isNull()) return {};
    // A reader that cannot scale while decoding hands the picture back at its own size, a reduced JPEG
    // read comes back between the two.
    if (target.isValid() && !target.isEmpty() && img.size() != target) img = Scaled(img, target);
    return img;
}

QImage ReadScaled(const QString& path, const QSize& size) {
    QImageReader reader(path);
    Prepare(reader);
    if (!reader.canRead()) return {};
    return ReadAt(reader, reader.size(), size);
}

quint32 Read16(const QByteArray& b, qsizetype at, bool little) {
    const auto u = [&](qsizetype i) { return static_cast<quint32>(static_cast<uchar>(b[at + i])); };
    return little ? u(0) | u(1) << 8 : u(0) << 8 | u(1);
}
quint32 Read32(const QByteArray& b, qsizetype at, bool little) {
    return little ? Read16(b, at, true) | Read16(b, at + 2, true) << 16
                  : Read16(b, at, false) << 16 | Read16(b, at + 2, false);
}

// The bytes of the thumbnail named by IFD1 of a TIFF structure (an Exif block without its "Exif" head).
QByteArray ThumbnailBytes(const QByteArray& tiff) {
    if (tiff.size() < 8) return {};
    const bool little = tiff.startsWith("II");
    if (!little && !tiff.startsWith("MM")) return {};
    if (Read16(tiff, 2, little) != 42) return {};
    const auto entriesEnd = [&](quint32 ifd) -> qint64 {
        if (ifd < 8 || static_cast<qint64>(ifd) + 2 > tiff.size()) return -1;
        const qint64 end = ifd + 2 + 12 * static_cast<qint64>(Read16(tiff, ifd, little));
        return end + 4 <= tiff.size() ? end : -1;
    };
    const quint32 ifd0 = Read32(tiff, 4, little);
    const qint64 end0 = entriesEnd(ifd0);
    if (end0 < 0) return {};
    const quint32 ifd1 = Read32(tiff, end0, little);
    const qint64 end1 = entriesEnd(ifd1);
    if (end1 < 0) return {};
    quint32 offset = 0, length = 0;
    for (qint64 e = ifd1 + 2; e < end1; e += 12) {
        const quint32 tag = Read16(tiff, e, little);
        const quint32 type = Read16(tiff, e + 2, little);
        const quint32 value = type == 3 ? Read16(tiff, e + 8, little) : Read32(tiff, e + 8, little);
        if (tag == 0x0201) offset = value;
        if (tag == 0x0202) length = value;
    }
    if (offset == 0 || length == 0 || static_cast<qint64>(offset) + length > tiff.size()) return {};
    return tiff.mid(offset, length);
}

// Whether a thumbnail of this size can stand for the picture in a cell of target pixels: large enough
// and of the picture's proportions (some cameras pad theirs with black bars).
bool Fits(const QSize& thumb, const QSize& own, const QSize& target) {
    if (thumb.width() < target.width() || thumb.height() < target.height()) return false;
    const double a = static_cast<double>(thumb.width()) / thumb.height();
    const double b = static_cast<double>(own.width()) / own.height();
    return std::abs(a - b) <= 0.02 * b;
}

} // namespace

QSize JpegReadSize(const QSize& own, const QSize& target) {
    if (!target.isValid() || target.isEmpty()) return own;
    const double factor = std::min(static_cast<double>(own.width()) / target.width(),
                                   static_cast<double>(own.height()) / target.height());
    // Qt asks libjpeg for M/8 with M = ceil(8 / factor). Only 1/8, 1/4 and 1/2 have fast inverse
    // transforms: 3/8 costs more than 1/2, and 5/8 to 7/8 more than the whole picture. At 4 and above
    // M is 1 or 2, so the target itself is asked for; below, the half or the whole picture, whose
    // floor keeps M exactly 4 or 8, unless that would pass the memory limit where the target would not.
    if (factor >= 4) return target;
    const QSize request = factor >= 2 ? QSize(own.width() / 2, own.height() / 2) : own;
    const qint64 bytes = static_cast<qint64>(request.width()) * request.height() * 4;
    return bytes > static_cast<qint64>(kAllocationLimitMB) * 1024 * 1024 ? target : request;
}

QImage EmbeddedThumbnail(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray head = f.read(70000);
    if (!head.startsWith("\xFF\xD8")) return {};
    qsizetype at = 2;
    // The markers before the picture data; the Exif block is among them.
    while (at + 4 <= head.size() && static_cast<uchar>(head[at]) == 0xFF) {
        const uchar marker = static_cast<uchar>(head[at + 1]);
        if (marker == 0xDA || marker == 0xD9) break; // the picture data begins: no Exif block
        const qsizetype length = Read16(head, at + 2, false);
        if (length < 2 || at + 2 + length > head.size()) break;
        if (marker == 0xE1 && length >= 8 && head.mid(at + 4, 6) == QByteArray("Exif\0\0", 6)) {
            const QByteArray bytes = ThumbnailBytes(head.mid(at + 10, length - 8));
            if (bytes.isEmpty()) return {};
            QImage thumb;
            thumb.loadFromData(bytes, "JPG");
            return thumb;
        }
        at += 2 + length;
    }
    return {};
}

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
        t.image = Scaled(whole, CellPixelSize(whole.size(), cellWidth, cellHeight));
        return t;
    }
    t.original = own;
    const QSize target = CellPixelSize(own, cellWidth, cellHeight);
    // A photo's own small copy is enough for a small cell, and reading it skips the whole picture.
    if (reader.format() == "jpeg") {
        const QImage thumb = EmbeddedThumbnail(path);
        if (!thumb.isNull() && Fits(thumb.size(), own, target)) {
            t.image = thumb.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            return t;
        }
    }
    t.image = ReadAt(reader, own, target);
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
