#pragma once
// htCon0001.htf: the standard constructions, from a readable outline in data/.
//
// The outline: a heading line "= Header" starts a construction, one "=" more per level below the
// root ("== Header" is a child of the construction above it). Under a heading, at the start of a line:
//   caption: <name for the large description window>   (the header when left out)
//   help: <help text>                                   (continued on lines indented by four blanks,
//                                                        joined with one blank)
//   source: <HTML>                                      (continued on lines indented by four blanks,
//                                                        the four blanks removed, joined with CR LF)
// A construction without source is a section. Lines starting with "#" are comments.
#include "constructions/construction_record.h"

#include <QList>
#include <QString>

namespace standard_constructions_file {

// The records in outline order, keys given by position (the root's children aaaa, aabb, ...; a
// child's key is its parent's followed by the next free letter pair). Throws DatagenError naming the
// line and the construction of a fault: a level skipped, more than 26 children, a key longer than 100
// characters, a text longer than its field or outside the Windows-1252 code page.
QList<ConstructionRecord> Read(const QString& outlinePath);

} // namespace standard_constructions_file
