#pragma once
// Which line end each line of an edited document is saved with, when the document was loaded with line
// ends of more than one kind. The answer depends on the text alone, never on the edits and undos that
// led to it: the current lines are aligned with the loaded ones (common head and tail, then a line diff
// of the rest, anchored on lines of text that occur once on each side with a neighbour that agrees;
// between anchors, of the shortest edit scripts the one that keeps unpaired lines facing each other,
// lines of text before blank ones). Of a block moved by Cut and Paste and the lines it jumped over, the
// one whose keeping pairs more lines of text stays paired; the other counts as moved (of two with as
// many, either may). A line matched to a loaded line keeps that line's end; in a stretch of lines that match
// none, a stretch as long as the loaded lines it replaces keeps their ends line for line (lines typed
// into), in any other the last line keeps the end of the last loaded line the stretch replaces (a line
// split or joined keeps the end it had) and the others take the document's own. A text equal to the
// loaded one so gets back every line end it was loaded with, and so does every line no edit touched
// unless it stands in a run of equal lines that gained or lost a line, or in a block that counts as
// moved. The saved bytes always read back as the same lines: a lone CR followed by an empty line that
// ends in LF would be read as one CR LF, so one of the two lines gives its end up (see AfterEdit).
#include "platform/document_text.h"

#include <QList>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace line_ends {

// A line's text as a number to compare lines by; its lowest bit tells a blank line (none but spaces
// and tabs).
uint64_t LineHash(QStringView line);
bool IsBlank(uint64_t lineHash);

// The hashes of the lines of a text, split where the text box splits it (LineBreakLength).
std::vector<uint64_t> LineHashes(QStringView text);

// For each current line, the loaded line it is matched to, or -1; matches keep the order of both.
std::vector<int> MatchLines(const std::vector<uint64_t>& loaded, const std::vector<uint64_t>& current);

// The line ends after the current lines that differ from the document's own (ownEnd), in line order.
// loadedOthers lists those of the loaded lines. Where a lone CR would stand before an empty line's LF,
// the line that holds its end less firmly (a new line before a line taken over from a replaced one,
// that before a matched one; the empty one of two alike) takes the own end instead, or CR LF when the
// own would join as well.
QList<OtherLineEnd> AfterEdit(const std::vector<uint64_t>& loaded, const QList<OtherLineEnd>& loadedOthers,
                              const std::vector<uint64_t>& current, LineEnd ownEnd);

} // namespace line_ends
