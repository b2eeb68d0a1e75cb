#pragma once
// Small pictures made in the tests: JPEGs with Exif orientation, progressive ones, and ones whose frame
// declares a size far larger than their data.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>

namespace jpeg_fixtures {

inline QImage Solid(int w, int h, const QColor& c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

inline QByteArray Be16(quint16 v) {
    return QByteArray(1, char(v >> 8)) + char(v & 0xFF);
}

// The picture as a JPEG, progressive or baseline.
inline QByteArray JpegOf(const QImage& img, bool progressive) {
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    QImageWriter w(&b, "jpeg");
    w.setProgressiveScanWrite(progressive);
    w.write(img);
    return bytes;
}

// A JPEG with an Exif block whose IFD0 holds the orientation (1 upright, 3 upside down, 6 and 8 lying on
// either side).
inline QByteArray WithOrientation(const QByteArray& jpeg, quint16 orientation) {
    const QByteArray tiff = QByteArray("MM\0*", 4) + QByteArray("\0\0\0\x08", 4) + Be16(1) + Be16(0x0112) + Be16(3) +
                            QByteArray("\0\0\0\x01", 4) + Be16(orientation) + Be16(0) + QByteArray(4, '\0');
    const int length = 2 + 6 + int(tiff.size());
    return jpeg.left(2) + QByteArray("\xFF\xE1", 2) + Be16(quint16(length)) + QByteArray("Exif\0\0", 6) + tiff +
           jpeg.mid(2);
}

// The JPEG with the frame's declared size replaced (the data stays that of the small picture).
inline QByteArray Declaring(QByteArray jpeg, int width, int height) {
    for (qsizetype i = 2; i + 9 < jpeg.size(); ++i) {
        const uchar m = uchar(jpeg[i + 1]);
        if (uchar(jpeg[i]) == 0xFF && (m == 0xC0 || m == 0xC2)) {
            jpeg.replace(i + 5, 2, Be16(quint16(height)));
            jpeg.replace(i + 7, 2, Be16(quint16(width)));
            return jpeg;
        }
    }
    return {};
}

} // namespace jpeg_fixtures
