/*
 * Reads the special-characters table and maps the picker's grid. ReadTable loads the size-bounded
 * file as lines, ParseCodesLine splits a line into entity name and numeric reference, and
 * ReadCellCodes joins the two for one cell. DecodeReference turns a reference into its character,
 * and DrawCharacterPicture uses the same steps to draw every cell. CellAt, CellLeft and CellTop
 * convert between picture points and the 1-based cell numbers, counted row by row.
 */
#include "assistants/special_characters.h"

#include "platform/regular_file.h"

#include <QByteArray>
#include <QFont>
#include <QPainter>
#include <QStringList>
#include <cmath>

namespace special_characters {

namespace {

// 235 short lines need a few kilobytes; a file beyond this is no special-characters table.
constexpr qint64 kMaxFileBytes = 64 * 1024;

} // namespace

bool ReadTable(const QString& path, int upTo, QStringList& lines, QString* error) {
    lines.clear();
    QByteArray bytes;
    // The size limit and the file checks rest with ReadAllBounded; on failure lines stays empty,
    // as cleared above.
    if (!regular_file::ReadAllBounded(path, kMaxFileBytes, bytes, error)) return false;
    for (const QByteArray& raw : bytes.split('\n')) {
        // The test stands before the append, so exactly upTo lines are kept; upTo 0 never stops
        // early.
        if (upTo > 0 && lines.size() >= upTo) break;
        // Latin-1 maps each byte to one character, so the table's codes come through byte for
        // byte.
        QString line = QString::fromLatin1(raw);
        if (line.endsWith(u'\r')) line.chop(1);
        // The table is read field by field: a comma ends the line's only field.
        if (const int comma = line.indexOf(u','); comma >= 0) line.truncate(comma);
        lines.append(line);
    }
    // A final line end gives no line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty() && bytes.endsWith('\n')) lines.removeLast();
    return true;
}

int CellAt(double x, double y, double cellWidth, double cellHeight) {
    // The negated tests also reject NaN coordinates.
    if (!(cellWidth > 0) || !(cellHeight > 0) || !(x >= 0) || !(y >= 0)) return 0;
    const double column = std::trunc(x / cellWidth);
    const double row = std::trunc(y / cellHeight);
    // The bounds are checked on the doubles, before any cast could overflow.
    if (column >= kColumns || row >= kRows) return 0;
    // x 40, y 70 give column 1, row 2 and cell 2 * 15 + 1 + 1 = 32; cell 235 sits at row 15,
    // column 9, so row 15's columns 10 to 14 exceed kCellCount.
    const int cell = static_cast<int>(row) * kColumns + static_cast<int>(column) + 1;
    return cell <= kCellCount ? cell : 0;
}

int CellLeft(int cell) {
    // Cell 32: (31 % 15) * 36 = 36 across and (31 / 15) * 32 = 64 down.
    return ((cell - 1) % kColumns) * kCellWidth;
}
int CellTop(int cell) {
    return ((cell - 1) / kColumns) * kCellHeight;
}

CellCodes ParseCodesLine(const QString& line) {
    CellCodes c;
    const int first = line.indexOf(u';');
    // "&lt;&#60;" has its first ";" at index 3, giving "&lt;".
    if (first >= 0) c.entityName = line.left(first + 1);
    // Starting at index 4 skips the entity name's own "&" at index 0.
    const int amp = line.indexOf(u'&', 4);
    const int second = first >= 0 ? line.indexOf(u';', first + 1) : -1;
    // mid takes up to second + 1 characters from amp, which on a line of only the two codes
    // reaches the line's end: "&lt;&#60;" gives "&#60;".
    if (amp >= 0 && second >= 0) c.numericReference = line.mid(amp, second + 1);
    return c;
}

CellCodes ReadCellCodes(const QString& path, int cell) {
    if (cell < 1) return {};
    QStringList lines;
    // Reading only up to `cell` lines leaves the wanted line last, or the file's last line when it
    // is shorter.
    if (!ReadTable(path, cell, lines) || lines.isEmpty()) return {};
    return ParseCodesLine(lines.last());
}

QString DecodeReference(const QString& reference) {
    if (!reference.startsWith(QStringLiteral("&#")) || !reference.endsWith(u';')) return {};
    // "&#x3C;" leaves "x3C" between "&#" and ";"; the x switches to base 16 and 0x3C remains.
    QString digits = reference.mid(2, reference.size() - 3);
    int base = 10;
    if (digits.startsWith(u'x') || digits.startsWith(u'X')) {
        digits.remove(0, 1);
        base = 16;
    }
    bool ok = false;
    const uint code = digits.toUInt(&ok, base);
    // Zero, values above the Unicode range and surrogates are refused, so fromUcs4 gets one valid
    // code point.
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    const char32_t ch = code;
    return QString::fromUcs4(&ch, 1);
}

QImage DrawCharacterPicture(const QString& path, QString* error) {
    QImage img(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    // Lines go only on the inner borders; the picture's outer edge stays white.
    for (int c = 1; c < kColumns; ++c)
        p.drawLine(c * kCellWidth, 0, c * kCellWidth, kPictureHeight - 1);
    for (int r = 1; r < kRows; ++r)
        p.drawLine(0, r * kCellHeight, kPictureWidth - 1, r * kCellHeight);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(18);
    p.setFont(font);
    p.setPen(Qt::black);
    QStringList lines;
    // The result is not checked: a failed read leaves lines empty and the loop draws nothing.
    ReadTable(path, kCellCount, lines, error);
    // ReadTable stops at kCellCount lines, so cell never passes the grid.
    for (int cell = 1; cell <= lines.size(); ++cell) {
        const QString ch = DecodeReference(ParseCodesLine(lines[cell - 1]).numericReference);
        // A format character (the soft hyphen) shows nothing in running text, and so nothing here.
        if (ch.isEmpty() || ch.at(0).category() == QChar::Other_Format) continue;
        p.drawText(QRect(CellLeft(cell), CellTop(cell), kCellWidth, kCellHeight), Qt::AlignCenter, ch);
    }
    return img;
}

} // namespace special_characters
