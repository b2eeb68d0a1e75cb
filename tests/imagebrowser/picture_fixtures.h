#pragma once
// PNG, BMP and GIF files made in the tests: PNG headers that only declare a size, a whole PNG of one colour
// at any size made quickly, one stored interlaced, 24-bit bitmaps stored either way up, and a GIF of two
// halves.
#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QtGlobal>

namespace picture_fixtures {

inline QByteArray Be32(quint32 v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char(v >> (24 - 8 * i));
    return b;
}
inline QByteArray Le(quint32 v, int bytes) {
    QByteArray b(bytes, '\0');
    for (int i = 0; i < bytes; ++i)
        b[i] = char(v >> (8 * i));
    return b;
}

inline quint32 Crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= uchar(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray PngChunk(const QByteArray& type, const QByteArray& data) {
    return Be32(quint32(data.size())) + type + data + Be32(Crc32(type + data));
}

// colourType 2: RGB, 6: RGBA; depth 8 or 16 bits a channel.
inline QByteArray PngIhdr(int width, int height, int depth, int colourType) {
    return PngChunk("IHDR", Be32(quint32(width)) + Be32(quint32(height)) + char(depth) + char(colourType) +
                                QByteArray(3, '\0'));
}

inline QByteArray PngSignature() {
    return QByteArray("\x89PNG\r\n\x1a\n", 8);
}

// A PNG that declares its size and holds no picture data (an empty data chunk): enough for the reckoning
// from its header.
inline QByteArray PngHead(int width, int height, int depth, int colourType) {
    return PngSignature() + PngIhdr(width, height, depth, colourType) + PngChunk("IDAT", {}) + PngChunk("IEND", {});
}

// A whole RGB PNG of one colour, 8 bits a channel; the rows compress to almost nothing.
inline QByteArray SolidPng(int width, int height, const QColor& c) {
    QByteArray row(1 + 3 * qsizetype(width), '\0'); // filter byte 0, then the pixels
    for (int x = 0; x < width; ++x) {
        row[1 + 3 * x] = char(c.red());
        row[2 + 3 * x] = char(c.green());
        row[3 + 3 * x] = char(c.blue());
    }
    QByteArray raw;
    raw.reserve(row.size() * height);
    for (int y = 0; y < height; ++y)
        raw += row;
    const QByteArray zlib = qCompress(raw, 1).mid(4); // qCompress puts the length before the zlib stream
    raw.clear();
    return PngSignature() + PngIhdr(width, height, 8, 2) + PngChunk("IDAT", zlib) + PngChunk("IEND", {});
}

// An 8-bit RGB PNG of one colour stored interlaced: the seven passes' rows one after another.
inline QByteArray InterlacedPng(int width, int height, const QColor& c) {
    static constexpr int x0[] = {0, 4, 0, 2, 0, 1, 0}, y0[] = {0, 0, 4, 0, 2, 0, 1};
    static constexpr int dx[] = {8, 8, 4, 4, 2, 2, 1}, dy[] = {8, 8, 8, 4, 4, 2, 2};
    QByteArray raw;
    for (int p = 0; p < 7; ++p) {
        const int pw = (width - x0[p] + dx[p] - 1) / dx[p], ph = (height - y0[p] + dy[p] - 1) / dy[p];
        if (pw <= 0 || ph <= 0) continue;
        QByteArray row(1, '\0');
        for (int x = 0; x < pw; ++x)
            row += QByteArray(1, char(c.red())) + char(c.green()) + char(c.blue());
        for (int y = 0; y < ph; ++y)
            raw += row;
    }
    const QByteArray ihdr =
        Be32(quint32(width)) + Be32(quint32(height)) + char(8) + char(2) + char(0) + char(0) + char(1); // Adam7
    return PngSignature() + PngChunk("IHDR", ihdr) + PngChunk("IDAT", qCompress(raw, 1).mid(4)) + PngChunk("IEND", {});
}

// A GIF whose left half is red and right half blue, LZW-coded as GIF wants.
inline QByteArray HalvesGif(int width, int height) {
    QByteArray gif = QByteArray("GIF89a") + Le(quint32(width), 2) + Le(quint32(height), 2) + char(0x81) + char(0) +
                     char(0) + QByteArray("\xFF\0\0\0\0\xFF\0\0\0\0\0\0", 12);
    gif += char(0x2C) + Le(0, 4) + Le(quint32(width), 2) + Le(quint32(height), 2) + char(0);
    constexpr int minSize = 2, clear = 1 << minSize, end = clear + 1;
    QByteArray data;
    quint32 bits = 0;
    int count = 0, size = minSize + 1, next = end + 1;
    const auto put = [&](int code) {
        bits |= quint32(code) << count;
        for (count += size; count >= 8; count -= 8, bits >>= 8)
            data += char(bits & 0xFF);
    };
    QHash<quint32, int> table;
    put(clear);
    int prefix = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int k = x * 2 / width;
            if (prefix < 0) {
                prefix = k;
                continue;
            }
            const quint32 key = quint32(prefix) << 8 | quint32(k);
            if (const auto it = table.constFind(key); it != table.constEnd()) {
                prefix = *it;
                continue;
            }
            put(prefix);
            if (next < 4096) {
                table.insert(key, next++);
                if (next > (1 << size) && size < 12) ++size;
            } else {
                put(clear);
                table.clear();
                size = minSize + 1;
                next = end + 1;
            }
            prefix = k;
        }
    put(prefix);
    put(end);
    if (count > 0) data += char(bits & 0xFF);
    gif += char(minSize);
    for (qsizetype i = 0; i < data.size(); i += 255) {
        const QByteArray block = data.mid(i, 255);
        gif += char(block.size()) + block;
    }
    return gif + char(0) + char(0x3B);
}

// A 24-bit BMP whose upper half is red and lower half blue. Stored bottom-up as usual, or top-down, which
// the file tells by a negative height.
inline QByteArray HalvesBmp(int width, int height, bool topDown) {
    const int rowBytes = (24 * width + 31) / 32 * 4;
    QByteArray pixels;
    for (int r = 0; r < height; ++r) {
        const int y = topDown ? r : height - 1 - r; // the row of the picture stored r-th
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            const QColor c = y < height / 2 ? QColor(Qt::red) : QColor(Qt::blue);
            row[3 * x] = char(c.blue());
            row[3 * x + 1] = char(c.green());
            row[3 * x + 2] = char(c.red());
        }
        pixels += row;
    }
    const QByteArray info = Le(40, 4) + Le(quint32(width), 4) + Le(quint32(topDown ? -height : height), 4) + Le(1, 2) +
                            Le(24, 2) + Le(0, 4) + Le(quint32(pixels.size()), 4) + Le(2835, 4) + Le(2835, 4) +
                            Le(0, 4) + Le(0, 4);
    return QByteArray("BM") + Le(quint32(14 + info.size() + pixels.size()), 4) + Le(0, 4) +
           Le(quint32(14 + info.size()), 4) + info + pixels;
}

} // namespace picture_fixtures
