/*
 * Converts between Windows-1252 bytes and UTF-16 text: bytes 0x80..0x9F go through the 32-entry
 * table, and every other byte is its own character value. byteFor is the one reverse lookup that
 * encode, byteOf, canEncode and unencodable all share. quoted formats what unencodable returns for
 * a message.
 */
#include "platform/cp1252.h"

#include <QStringList>

#include <array>

namespace {

// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Below 0x80 and in 0xA0..0xFF the value is the byte itself; anything else is searched for
// linearly in the table. A character the table lacks, such as U+0100, gives -1.
int byteFor(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return 0x80 + i;
    return -1;
}

} // namespace

namespace cp1252 {

int byteOf(char16_t c) {
    return byteFor(c);
}

QString decode(const QByteArray& bytes) {
    // Most text has no byte in 0x80..0x9F, where alone the code page differs from Latin-1: then Qt's
    // own (vectorised) Latin-1 conversion does it.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    // Set when any byte's top three bits are 100, that is, a byte in 0x80..0x9F. For example, 0x93
    // & 0xE0 == 0x80 sets it, while 0xE9 & 0xE0 == 0xE0 does not.
    unsigned char high = 0; // a simple reduction the compiler turns into vector code
    for (qsizetype i = 0; i < bytes.size(); ++i)
        high |= static_cast<unsigned char>((p[i] & 0xE0) == 0x80);
    if (!high) return QString::fromLatin1(bytes);
    // Each byte gives exactly one UTF-16 unit, so the text is as long as the bytes and never holds
    // a surrogate pair.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
    }
    return out;
}

QByteArray encode(const QString& text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    char* d = out.data();
    const QChar* s = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = byteFor(s[i].unicode());
        d[i] = static_cast<char>(b < 0 ? '?' : b);
    }
    return out;
}

bool canEncode(const QString& text) {
    for (const QChar c : text)
        if (byteFor(c.unicode()) < 0) return false;
    return true;
}

QString unencodable(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (byteFor(text[i].unicode()) >= 0) continue;
        // A well-formed surrogate pair is taken as one two-unit character; a lone surrogate is
        // taken by itself.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QString c = text.mid(i, n);
        i += n - 1;
        if (!out.contains(c)) out += c;
    }
    return out;
}

QString quoted(const QString& characters) {
    QStringList shown;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        // Unlike unencodable, this does not check that the next unit is a low surrogate: a high
        // surrogate before anything takes two units.
        const qsizetype n = characters[i].isHighSurrogate() && i + 1 < characters.size() ? 2 : 1;
        shown << QStringLiteral("\"%1\"").arg(characters.mid(i, n));
        i += n - 1;
    }
    return shown.join(u' ');
}

} // namespace cp1252
