#pragma once
// Small pictures made in the tests: JPEGs with Exif orientation, progressive ones, ones whose frame
// declares a size far larger than their data, and CMYK ones.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QList>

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

// A baseline CMYK JPEG of one colour (the four values 0..255 as stored), with an Adobe marker that says
// they are stored as they are. Every block holds only its DC term, so the coding is short: category 0
// of the DC table is "0", categories 1 to 11 are the five-bit codes from 10000 on; the AC table holds only
// the end of block, "0".
inline QByteArray CmykJpeg(int width, int height, const QList<int>& cmyk) {
    QByteArray j("\xFF\xD8", 2);
    j += QByteArray("\xFF\xEE", 2) + Be16(14) + QByteArray("Adobe", 5) + Be16(100) + Be16(0) + Be16(0) + char(0);
    j += QByteArray("\xFF\xDB", 2) + Be16(67) + char(0) + QByteArray(64, 1); // every step 1
    QByteArray sof = QByteArray(1, 8) + Be16(quint16(height)) + Be16(quint16(width)) + char(4);
    for (int c = 0; c < 4; ++c)
        sof += QByteArray(1, char(c + 1)) + char(0x11) + char(0);
    j += QByteArray("\xFF\xC0", 2) + Be16(quint16(sof.size() + 2)) + sof;
    QByteArray dc = QByteArray(1, 0x00) + char(1) + QByteArray(3, 0) + char(11) + QByteArray(11, 0);
    for (int s = 0; s <= 11; ++s)
        dc += char(s);
    const QByteArray ac = QByteArray(1, 0x10) + char(1) + QByteArray(15, 0) + char(0);
    j += QByteArray("\xFF\xC4", 2) + Be16(quint16(2 + dc.size() + ac.size())) + dc + ac;
    QByteArray sos = QByteArray(1, 4);
    for (int c = 0; c < 4; ++c)
        sos += QByteArray(1, char(c + 1)) + char(0);
    sos += QByteArray("\0\x3f\0", 3);
    j += QByteArray("\xFF\xDA", 2) + Be16(quint16(sos.size() + 2)) + sos;

    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    const auto put = [&](quint32 code, int length) {
        for (int i = length - 1; i >= 0; --i) {
            bits = bits << 1 | ((code >> i) & 1);
            if (++count < 8) continue;
            data += char(bits);
            if (bits == 0xFF) data += '\0';
            bits = 0;
            count = 0;
        }
    };
    const int blocks = (width + 7) / 8 * ((height + 7) / 8);
    for (int k = 0; k < blocks; ++k)
        for (int c = 0; c < 4; ++c) {
            // The first block's DC term sets the level; the others repeat it (difference 0).
            const int dcValue = k == 0 ? 8 * (cmyk[c] - 128) : 0;
            int category = 0;
            while ((1 << category) <= qAbs(dcValue))
                ++category;
            if (category == 0) {
                put(0, 1);
            } else {
                put(quint32(16 + category - 1), 5);
                put(quint32(dcValue > 0 ? dcValue : dcValue + (1 << category) - 1), category);
            }
            put(0, 1); // end of block
        }
    while (count)
        put(1, 1);
    return j + data + QByteArray("\xFF\xD9", 2);
}

} // namespace jpeg_fixtures
