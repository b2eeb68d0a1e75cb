#pragma once
// What of a long text fits in a message box: a screenful of its first lines, each cut to a readable
// width. The whole text goes elsewhere (the compiler window's output tab); the box says so.
#include <QString>

namespace message_excerpt {

inline constexpr int kMaxLines = 20;
inline constexpr int kMaxLineWidth = 120;

// The text with each tab as four blanks, unchanged otherwise when it has at most maxLines lines of at
// most maxWidth characters. Otherwise each longer line is cut to maxWidth characters ending in "...", and when there
// are more lines, the first maxLines - 1 are kept and a last line gives the number of lines left out, followed by
// where.
QString Screenful(const QString& text, const QString& whereTheRestIs, int maxLines = kMaxLines,
                  int maxWidth = kMaxLineWidth);

} // namespace message_excerpt
