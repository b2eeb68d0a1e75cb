#pragma once
// The text rows that the export of self-built constructions appends to its output file.
#include <QByteArray>
#include <QString>

namespace constructions {

// The separator choices of the export window, in the order of its option buttons.
enum class ExportSeparator {
    CommaAndTab = 0, // ",\t"
    Tab = 1,         // "\t"
    NextLine = 2,    // CR LF
    Own = 3,         // the window's own text, used as typed (it may be empty)
};

// The separator's bytes; ownText (Windows-1252) counts only for ExportSeparator::Own.
QByteArray ExportSeparatorBytes(ExportSeparator choice, const QByteArray& ownText);

// Which columns go into a row; they are always written in this order.
struct ExportColumns {
    bool Header = true;
    bool Source = true;
    bool Caption = true;
    bool Description = true;
    bool any() const { return Header || Source || Caption || Description; }
};

// What one construction record (2650 bytes, as stored) adds to the export file: every chosen column
// followed by the separator, then CR LF, then one more CR LF, so that an empty line follows the row.
// The Header is written as stored, its blank padding included; the other columns are trimmed of blanks.
// Line ends inside a Source or Description are written as they stand. A record cut short counts as
// padded with blanks.
QByteArray ExportRow(const QByteArray& record, const ExportColumns& columns, const QByteArray& separator);

} // namespace constructions

namespace constructions {

// True when the file is one of the program's own data files (htCon*.htf, preferences.dat, sc.dat), by
// its name or, for a link, by the name of the file it leads to; appending export rows to one would
// damage it.
bool IsProgramDataFile(const QString& path);

} // namespace constructions
