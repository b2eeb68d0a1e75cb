#pragma once
// The special-characters table (sc.dat) and the picker's grid: 235 cells, 15 columns by 16 rows of
// 36 x 32 pixels, numbered row by row from 1; each line of sc.dat holds a cell's entity name followed
// directly by its numeric reference ("&lt;&#60;").
#include <QImage>
#include <QString>
#include <QStringList>

namespace special_characters {

constexpr int kCellCount = 235;
constexpr int kColumns = 15;
constexpr int kRows = 16;
constexpr int kCellWidth = 36;
constexpr int kCellHeight = 32;
constexpr int kPictureWidth = kColumns * kCellWidth; // 540
constexpr int kPictureHeight = kRows * kCellHeight;  // 512

struct CellCodes {
    QString entityName;       // "&lt;"
    QString numericReference; // "&#60;"
};

// The cell under a point of the picture for cells of the given size, 0 when the point lies outside
// the grid, on one of row 15's five empty places, or the cell size is not positive.
int CellAt(double x, double y, double cellWidth = kCellWidth, double cellHeight = kCellHeight);
// The top-left corner of a cell's place in the picture.
int CellLeft(int cell);
int CellTop(int cell);

// The two codes of one line of sc.dat: the name up to and including the first ";", the reference
// from the first "&" at or after the fifth character to the end of the second code.
CellCodes ParseCodesLine(const QString& line);

// The lines of sc.dat from its start, at most upTo of them (all when upTo is 0), each cut at its first
// comma. False, with no lines and the reason in error, when the file cannot be read: missing, not a
// regular file (a named pipe would keep the open waiting) or far larger than the table can need.
bool ReadTable(const QString& path, int upTo, QStringList& lines, QString* error = nullptr);

// Reads sc.dat from its start up to line `cell` and gives that line's codes (the last line's when
// the file is shorter; empty codes when it cannot be read).
CellCodes ReadCellCodes(const QString& path, int cell);

// The character a numeric reference stands for ("&#60;" or "&#x3C;" -> "<"); "" when it is none.
QString DecodeReference(const QString& reference);

// The picker's picture: every cell's character, decoded from the file's own references, drawn
// centred in its cell with DejaVu Sans on white. A table that cannot be read gives the empty grid, and
// the reason in error.
QImage DrawCharacterPicture(const QString& path, QString* error = nullptr);

} // namespace special_characters
