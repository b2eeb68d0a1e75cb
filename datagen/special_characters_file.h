#pragma once
// sc.dat: the special-characters picker's table, one line of codes per grid cell.
#include <QByteArray>
#include <QString>

namespace special_characters_file {

constexpr int kCellCount = 235;

// Reads the readable table (one "<entity name> <character>" per cell) and returns the bytes of sc.dat:
// line k is the entity name of cell k followed directly by its decimal numeric reference, each line
// ended by CR LF. Throws DatagenError when a line is malformed or the table does not hold 235 cells.
QByteArray Build(const QString& tablePath);

} // namespace special_characters_file
