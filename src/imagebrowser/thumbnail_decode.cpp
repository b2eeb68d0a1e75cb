#include "imagebrowser/thumbnail_decode.h"

#include "imagebrowser/decode_budget.h"
#include "imagebrowser/thumbnail_grid.h"
#include "platform/units.h"

#include "platform/picture_header.h"
#include "platform/regular_file.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QScopeGuard>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace thumbnail_decode {

namespace {

constexpr qint64 kBudgetBytes = static_cast<qint64>(kSharedBudgetMB) * 1024 * 1024;

using Priority = DecodeBudget::Priority;

QByteArrayList ReadableFormats() {
    static const QByteArrayList formats = [] {
        QByteArrayList f;
        for (const QByteArray& b : QImageReader::supportedImageFormats())
            f << b.toLower();
        return f;
    }();
    return formats;
}

qint64 Pixels(const QSize& s) {
    return s.isValid() ? static_cast<qint64>(s.width()) * s.height() : 0;
}

// The bytes of a picture of this format and size as QImage allocates them: rows of whole 32-bit words.
// A reader that does not tell its format before decoding hands back 32 bits a pixel.
qint64 ImageBytes(QImage::Format f, const QSize& s) {
    if (!s.isValid() || s.isEmpty()) return 0;
    const qint64 bits = f == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(f).bitsPerPixel();
    return (bits * s.width() + 31) / 32 * 4 * s.height();
}

// The format Qt's smooth scaling works in: 8 bits a channel, premultiplied where there is alpha. A picture
// in any other format is first copied into it by QImage::scaled, beside the picture it holds.
QImage::Format ScalingFormat(const QImage& img) {
    return img.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

// Whether QImage brings a picture of this format to the scaling format in the memory it already takes (as
// many bytes a pixel or more), instead of in a new picture beside it. A reader that does not tell its
// format hands back one of 32 bits.
bool ConvertsInPlace(QImage::Format f) {
    switch (f) {
    case QImage::Format_Invalid:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
        return true;
    default:
        return false;
    }
}

// The format a picture read whole in format f is kept in: 16 bits a channel brought to 8 (in place), the
// rest as read.
QImage::Format KeptFormat(QImage::Format f) {
    switch (f) {
    case QImage::Format_RGBX64:
        return QImage::Format_RGB32;
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
        return QImage::Format_ARGB32_Premultiplied;
    case QImage::Format_Grayscale16:
        return QImage::Format_Grayscale8;
    default:
        return f;
    }
}

// The screen shows 8 bits a channel, and a picture kept at 16 takes twice the memory.
void ToEightBits(QImage& img) {
    if (img.depth() > 32)
        img.convertTo(ScalingFormat(img));
    else if (img.format() == QImage::Format_Grayscale16)
        img.convertTo(QImage::Format_Grayscale8);
}

// The picture scaled smoothly to size, taking no more copies than it must: brought to the scaling format
// first (where it lies when Qt can), so that QImage::scaled makes none of its own. A palette or two-colour
// picture keeps its colours this way, where Qt scaling it in its own format would lose them.
QImage Scaled(QImage img, const QSize& size) {
    img.convertTo(ScalingFormat(img));
    return img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The most a picture read whole holds, decoded in format f at own, on its way to target (own: kept as
// read, 16 bits brought to 8 where they lie): the decoded picture, the copy in the scaling format beside it
// where it cannot be made in place, then that and the scaled picture. kept gets the format it ends in.
qint64 WholeReadBytes(QImage::Format f, const QSize& own, const QSize& target, QImage::Format* kept) {
    const qint64 decoded = ImageBytes(f, own);
    if (target == own) {
        *kept = KeptFormat(f);
        return decoded;
    }
    *kept = QImage::Format_ARGB32_Premultiplied;
    const qint64 scaling = ImageBytes(*kept, own);
    return std::max(ConvertsInPlace(f) ? decoded : decoded + scaling, scaling + ImageBytes(*kept, target));
}

// What QImage::scaled holds beyond the picture it scales, of format f, from one size to another: the
// scaled picture, and for a format it cannot scale in, a copy of the picture (it is shared with the
// caller) brought to the scaling format beside it, the result brought back to f.
qint64 QtScaledBytes(QImage::Format f, const QSize& from, const QSize& to) {
    if (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32_Premultiplied) return ImageBytes(f, to);
    const QImage::Format s = QImage::Format_ARGB32_Premultiplied;
    const qint64 copy = ImageBytes(f, from), scaling = ImageBytes(s, from), scaled = ImageBytes(s, to);
    return std::max({copy + scaling, scaling + scaled, scaled + ImageBytes(f, to)});
}

// The most a JPEG read holds, asked for request, decoded in format f, and then scaled to target: libjpeg's
// coefficients of a file in several scans, the picture it decodes at the reduction Qt picks for request,
// Qt's scaling of that to request where they differ, and then the scaling to target. kept gets the format
// it ends in.
qint64 JpegReadBytes(const JpegHeader& header, QImage::Format f, const QSize& request, const QSize& target,
                     QImage::Format* kept) {
    const QSize own = header.size;
    *kept = f;
    if (!own.isValid() || own.isEmpty()) return 0;
    const QSize r = request.isValid() && !request.isEmpty() ? request : own;
    // Qt asks libjpeg for M/8 of the picture with M = ceil(8 / factor), 8 at most.
    const double factor =
        std::min(static_cast<double>(own.width()) / r.width(), static_cast<double>(own.height()) / r.height());
    const qint64 m = std::clamp<qint64>(static_cast<qint64>(std::ceil(8 / factor - 1e-9)), 1, 8);
    const QSize out(static_cast<int>((own.width() * m + 7) / 8), static_cast<int>((own.height() * m + 7) / 8));
    qint64 bytes = (header.multiScan ? header.coefficientBytes : 0) + ImageBytes(f, out);
    if (r != out) bytes += QtScaledBytes(f, out, r);
    const QSize t = target.isValid() && !target.isEmpty() ? target : r;
    return std::max(bytes, WholeReadBytes(f, r, t, kept));
}

// What a decoder holds besides the picture: its state and tables (zlib's window, libjpeg's, the GIF
// reader's code table) and its rows, a few of the picture's width.
qint64 DecoderBytes(const QSize& stored) {
    return 512 * 1024 + 64 * static_cast<qint64>(std::max(0, stored.width()));
}

bool Turned(QImageIOHandler::Transformations t) {
    return t.testFlag(QImageIOHandler::TransformationRotate90);
}
QSize Transposed(const QSize& s, bool turned) {
    return turned && s.isValid() ? s.transposed() : s;
}

// The picture turned upright, as Qt's own automatic transformation does it: mirrored and flipped (where it
// lies), then turned a quarter clockwise (into one new picture).
QImage Upright(QImage img, QImageIOHandler::Transformations t) {
    if (img.isNull() || t == QImageIOHandler::TransformationNone) return img;
    if (t == QImageIOHandler::TransformationRotate270) return img.transformed(QTransform().rotate(270));
    img = std::move(img).mirrored(t.testFlag(QImageIOHandler::TransformationMirror),
                                  t.testFlag(QImageIOHandler::TransformationFlip));
    if (Turned(t)) img = img.transformed(QTransform().rotate(90));
    return img;
}

int Megabytes(qint64 bytes) {
    return static_cast<int>(std::clamp<qint64>((bytes + (1 << 20) - 1) >> 20, 1, kSharedBudgetMB));
}

// Qt refuses any single picture larger than its allocation limit, which is the program's: one decode
// may take the whole budget. Set once, before the first read.
void RaiseAllocationLimit() {
    static const bool raised = [] {
        QImageReader::setAllocationLimit(kSharedBudgetMB);
        return true;
    }();
    (void)raised;
}

// Whether a PNG is stored interlaced, as its header says; the device's position is left as it was.
bool PngInterlaced(QIODevice& device) {
    if (device.isSequential()) return false;
    const qint64 start = device.pos();
    const auto restore = qScopeGuard([&] { device.seek(start); });
    if (!device.seek(0)) return false;
    const QByteArray head = device.read(29); // signature, the header chunk's length and name, 13 bytes
    return head.size() == 29 && head.mid(12, 4) == "IHDR" && head[28] != 0;
}

// One picture opened for reading: a regular file (or bytes in memory), its header checked against the
// pixel limit and the memory budget before anything is decoded. A read takes its part of the shared
// budget with the priority of whoever asked for it.
class Source {
public:
    Source(const QString& path, Priority priority) : priority_(priority), file_(path) {
        if (regular_file::OpenForReading(file_)) Init(&file_);
    }
    Source(const QByteArray& bytes, Priority priority) : priority_(priority) {
        buffer_.setData(bytes);
        if (buffer_.open(QIODevice::ReadOnly)) Init(&buffer_);
    }

    bool ok() const { return ok_; }
    QIODevice& device() { return *device_; } // only while ok()
    const QByteArray& format() const { return format_; }
    QSize stored() const { return stored_; }
    QSize shown() const { return Transposed(stored_, Turned(transform_)); }
    QImageIOHandler::Transformations transformation() const { return transform_; }

    // The bytes a read at target (stored orientation; empty: the picture's own size) holds at its peak,
    // with the size to ask the reader for; -1 when the picture has more pixels than are read, or no read
    // of that size stays within the budget.
    qint64 Cost(const QSize& target, QSize* request = nullptr) const {
        if (!stored_.isValid() || stored_.isEmpty()) return kBudgetBytes; // known only once decoded
        if (Pixels(stored_) > kMaxPixels) return -1;
        const QSize t = target.isValid() && !target.isEmpty() ? target : stored_;
        const QImage::Format decoded = reader_.imageFormat();
        const qint64 decoder = DecoderBytes(stored_);
        // Turning the picture upright makes one copy beside it.
        const auto turning = [this](qint64 kept) {
            return transform_ != QImageIOHandler::TransformationNone ? 2 * kept : 0;
        };
        if (format_ == "jpeg") {
            for (const QSize& r : {JpegReadSize(stored_, t), t}) {
                QImage::Format kept = decoded;
                qint64 bytes = JpegReadBytes(jpeg_, decoded, r, t, &kept);
                bytes = decoder + std::max(bytes, turning(ImageBytes(kept, t)));
                if (bytes <= kBudgetBytes) {
                    if (request) *request = r;
                    return bytes;
                }
            }
            return -1;
        }
        QImage::Format kept = decoded;
        qint64 bytes =
            ScaledWhileRead(decoded, t) ? ImageBytes(decoded, t) : WholeReadBytes(decoded, stored_, t, &kept);
        bytes = decoder + std::max(bytes, turning(ImageBytes(kept, t)));
        if (request) *request = t;
        return bytes <= kBudgetBytes ? bytes : -1;
    }

    // The picture at target, in stored orientation (empty: its own size), turned upright and at 8 bits a
    // channel; null when it cannot be read or the read would pass the limit.
    QImage Read(const QSize& target) {
        if (!ok_) return {};
        QSize request;
        const qint64 bytes = Cost(target, &request);
        if (bytes < 0) return {};
        const DecodeBudget::Lease lease(DecodeBudget::Shared(), Megabytes(bytes), priority_);
        const bool sized = stored_.isValid() && !stored_.isEmpty();
        // Only a reader that decodes at the size asked for is asked for one; the others would decode the
        // whole picture and scale it with copies of their own.
        if (sized && request.isValid() && request != stored_ &&
            (format_ == "jpeg" || ScaledWhileRead(reader_.imageFormat(), request)))
            reader_.setScaledSize(request);
        QImage img = reader_.read();
        if (img.isNull()) return {};
        if (!sized && Pixels(img.size()) > kMaxPixels) return {}; // its size became known only now
        // A reduced JPEG read comes back between its own size and the target.
        if (target.isValid() && !target.isEmpty() && img.size() != target)
            img = Scaled(std::move(img), target);
        else
            ToEightBits(img);
        return Upright(std::move(img), transform_);
    }

private:
    // Whether the reader decodes a picture of format f at size, never holding it whole: Qt's PNG reader
    // averages the rows of an 8-bit colour picture into the smaller one as it reads them, unless the
    // picture is interlaced.
    bool ScaledWhileRead(QImage::Format f, const QSize& size) const {
        return format_ == "png" && !interlaced_ && (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32) &&
               size != stored_ && size.width() <= stored_.width() && size.height() <= stored_.height();
    }

    void Init(QIODevice* device) {
        RaiseAllocationLimit();
        device_ = device;
        reader_.setDevice(device);
        reader_.setAutoTransform(false); // turned upright here, after any reduction
        if (!reader_.canRead()) return;
        format_ = reader_.format();
        if (format_ == "jpeg") {
            jpeg_ = ReadJpegHeader(*device);
            if (!jpeg_.valid) return;
        } else if (format_ == "png") {
            if (!PngChunksFit(*device)) return;
            interlaced_ = PngInterlaced(*device);
        }
        stored_ = picture_header::StoredSize(reader_);
        transform_ = reader_.transformation();
        ok_ = true;
    }

    Priority priority_;
    QFile file_;
    QBuffer buffer_;
    QIODevice* device_ = nullptr;
    QImageReader reader_;
    QByteArray format_;
    JpegHeader jpeg_;
    bool interlaced_ = false;
    QSize stored_;
    QImageIOHandler::Transformations transform_ = QImageIOHandler::TransformationNone;
    bool ok_ = false;
};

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
    return bytes > kBudgetBytes ? target : request;
}

namespace {

// The Exif block's small picture, as bytes; the device's position is left as it was, so that a reader
// already working on it goes on undisturbed.
QByteArray EmbeddedThumbnailBytes(QIODevice& device) {
    if (device.isSequential()) return {};
    const qint64 start = device.pos();
    const auto restore = qScopeGuard([&] { device.seek(start); });
    if (!device.seek(0)) return {};
    const QByteArray head = device.read(70000);
    if (!head.startsWith("\xFF\xD8")) return {};
    qsizetype at = 2;
    // The markers before the picture data; the Exif block is among them.
    while (at + 4 <= head.size() && static_cast<uchar>(head[at]) == 0xFF) {
        const uchar marker = static_cast<uchar>(head[at + 1]);
        if (marker == 0xDA || marker == 0xD9) break; // the picture data begins: no Exif block
        const qsizetype length = Read16(head, at + 2, false);
        if (length < 2 || at + 2 + length > head.size()) break;
        if (marker == 0xE1 && length >= 8 && head.mid(at + 4, 6) == QByteArray("Exif\0\0", 6))
            return ThumbnailBytes(head.mid(at + 10, length - 8));
        at += 2 + length;
    }
    return {};
}

QImage EmbeddedThumbnailOf(QIODevice& device, Priority priority) {
    const QByteArray bytes = EmbeddedThumbnailBytes(device);
    if (bytes.isEmpty()) return {};
    Source thumb(bytes, priority);
    if (!thumb.ok() || thumb.format() != "jpeg") return {};
    return thumb.Read({});
}

} // namespace

QImage EmbeddedThumbnail(const QString& path) {
    QFile f(path);
    if (!regular_file::OpenForReading(f)) return {};
    return EmbeddedThumbnailOf(f, Priority::Grid);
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
    const Source s(path, Priority::Asked);
    // A picture that cannot be read even at the smallest size is no picture to the browser.
    if (!s.ok() || s.Cost(QSize(1, 1)) < 0) return {};
    return s.shown();
}

QSize CellPixelSize(const QSize& pictureSize, int cellWidth, int cellHeight) {
    const thumbnail_grid::Scaled s = thumbnail_grid::ScalePicture(
        units::PixelsToTwips(pictureSize.width()), units::PixelsToTwips(pictureSize.height()), cellWidth, cellHeight);
    return QSize(std::max(1, units::TwipsToPixels(s.width)), std::max(1, units::TwipsToPixels(s.height)));
}

Thumbnail DecodeForCell(const QString& path, int cellWidth, int cellHeight) {
    Thumbnail t;
    Source s(path, Priority::Grid);
    if (!s.ok()) return t;
    const QSize own = s.shown();
    if (!own.isValid() || own.isEmpty()) {
        // A reader that tells no size before decoding: read it whole (under the limit) and scale.
        QImage whole = s.Read({});
        if (whole.isNull()) return t;
        t.original = whole.size();
        t.image = Scaled(std::move(whole), CellPixelSize(t.original, cellWidth, cellHeight));
        return t;
    }
    const QSize target = CellPixelSize(own, cellWidth, cellHeight);
    const bool turned = Turned(s.transformation());
    // A photo's own small copy is enough for a small cell, and reading it skips the whole picture.
    if (s.format() == "jpeg" && s.Cost(Transposed(target, turned)) >= 0) {
        const QImage thumb = EmbeddedThumbnailOf(s.device(), Priority::Grid);
        if (!thumb.isNull() && Fits(thumb.size(), s.stored(), Transposed(target, turned))) {
            t.original = own;
            t.image = Upright(thumb.scaled(Transposed(target, turned), Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                              s.transformation());
            return t;
        }
    }
    t.image = s.Read(Transposed(target, turned));
    if (!t.image.isNull()) t.original = own;
    return t;
}

QImage DecodeAt(const QString& path, const QSize& size) {
    Source s(path, Priority::Asked);
    if (!s.ok()) return {};
    return s.Read(Transposed(size, Turned(s.transformation())));
}

QImage DecodeFitted(const QString& path, const std::function<QSize(const QSize& shown)>& targetFor) {
    Source s(path, Priority::Asked);
    // As in PictureSize: a picture that cannot be read even at the smallest size is no picture.
    if (!s.ok() || s.Cost(QSize(1, 1)) < 0) return {};
    const QSize own = s.shown();
    if (!own.isValid() || own.isEmpty()) return {};
    const QSize target = targetFor(own);
    if (target.isEmpty()) return {};
    return s.Read(Transposed(target, Turned(s.transformation())));
}

QImage DecodeWhole(const QString& path, qint64 maxPixels) {
    Source s(path, Priority::Asked);
    if (!s.ok()) return {};
    const QSize own = s.stored();
    if (!own.isValid() || own.isEmpty()) return s.Read({});
    QSize target = own;
    const qint64 pixels = Pixels(own);
    if (pixels > maxPixels) {
        const double f = std::sqrt(static_cast<double>(maxPixels) / pixels);
        target = QSize(std::max(1, static_cast<int>(own.width() * f)), std::max(1, static_cast<int>(own.height() * f)));
    }
    // Reduced a tenth at a time until the read, with everything the decoder holds, stays under the limit.
    while (s.Cost(target) < 0) {
        if (target.width() <= 1 && target.height() <= 1) return {};
        target = QSize(std::max(1, static_cast<int>(target.width() * 0.9)),
                       std::max(1, static_cast<int>(target.height() * 0.9)));
    }
    return s.Read(target == own ? QSize() : target);
}

JpegHeader ReadJpegHeader(QIODevice& device) {
    JpegHeader h;
    if (device.isSequential()) return h;
    const qint64 start = device.pos();
    const auto restore = qScopeGuard([&] { device.seek(start); });
    if (!device.seek(0)) return h;
    const auto byte = [&device](uchar& c) {
        char ch = 0;
        if (!device.getChar(&ch)) return false;
        c = static_cast<uchar>(ch);
        return true;
    };
    uchar a = 0, b = 0;
    if (!byte(a) || !byte(b) || a != 0xFF || b != 0xD8) return h;
    int components = 0;
    for (int markers = 0; markers < 100000; ++markers) {
        uchar c = 0;
        if (!byte(c)) return h;
        if (c != 0xFF) continue; // stray bytes between segments
        uchar m = 0xFF;
        while (m == 0xFF)
            if (!byte(m)) return h;
        if (m == 0x00 || m == 0x01 || m == 0xD8 || (m >= 0xD0 && m <= 0xD7)) continue; // no length
        if (m == 0xD9) return h;                                                       // the end, no scan
        uchar hi = 0, lo = 0;
        if (!byte(hi) || !byte(lo)) return h;
        const int length = hi << 8 | lo;
        if (length < 2) return h;
        const bool frame = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (frame) {
            const QByteArray sof = device.read(length - 2);
            if (sof.size() < 6) return h;
            const int height = Read16(sof, 1, false);
            const int width = Read16(sof, 3, false);
            components = static_cast<uchar>(sof[5]);
            if (width == 0 || height == 0 || components == 0 || sof.size() < 6 + 3 * components) return h;
            h.size = QSize(width, height);
            h.multiScan = m == 0xC2 || m == 0xC6 || m == 0xCA || m == 0xCE;
            int maxH = 1, maxV = 1;
            for (int i = 0; i < components; ++i) {
                const uchar f = static_cast<uchar>(sof[6 + 3 * i + 1]);
                maxH = std::max(maxH, f >> 4);
                maxV = std::max(maxV, f & 15);
            }
            // libjpeg's whole-picture buffer: every component's blocks, rounded up to its sampling
            // factors, 64 coefficients of 2 bytes each.
            qint64 bytes = 0;
            for (int i = 0; i < components; ++i) {
                const uchar f = static_cast<uchar>(sof[6 + 3 * i + 1]);
                const qint64 hs = std::max(1, f >> 4), vs = std::max(1, f & 15);
                const qint64 wBlocks = (static_cast<qint64>(width) * hs + 8 * maxH - 1) / (8 * maxH);
                const qint64 hBlocks = (static_cast<qint64>(height) * vs + 8 * maxV - 1) / (8 * maxV);
                bytes += (wBlocks + hs - 1) / hs * hs * ((hBlocks + vs - 1) / vs * vs) * 64 * 2;
            }
            h.coefficientBytes = bytes;
            continue;
        }
        if (m == 0xDA) {
            uchar scanComponents = 0;
            if (!h.size.isValid() || !byte(scanComponents)) return h;
            // Components in scans of their own are gathered in the same buffer before any output.
            if (scanComponents < components) h.multiScan = true;
            if (!h.multiScan) h.coefficientBytes = 0;
            h.valid = true;
            return h;
        }
        if (!device.seek(device.pos() + length - 2)) return h;
    }
    return h;
}

bool PngChunksFit(QIODevice& device) {
    if (device.isSequential()) return true;
    const qint64 start = device.pos();
    const auto restore = qScopeGuard([&] { device.seek(start); });
    const qint64 size = device.size();
    qint64 at = 8; // past the signature
    for (int chunks = 0; chunks < 10'000'000; ++chunks) {
        if (at == size) return true; // no end chunk: the reader decides
        if (at + 12 > size || !device.seek(at)) return false;
        const QByteArray head = device.read(8);
        if (head.size() != 8) return false;
        const qint64 length = Read32(head, 0, false);
        if (length > 0x7FFFFFFF || at + 12 + length > size) return false;
        if (head.mid(4, 4) == "IEND") return true;
        at += 12 + length;
    }
    return false;
}

} // namespace thumbnail_decode
