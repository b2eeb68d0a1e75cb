#pragma once
// The text-format cells of the tag toolbar: which cell a release hits, the tag pair of each cell, and
// wrapping the selection in a pair.
#include <QColor>
#include <QString>

class RichTextBox;

namespace tag_toolbar {

constexpr int kCellWidth = 24;

// The whole-number part of x / 24 (toward zero) plus 1; cells 1 to 17 lie on the strip.
int CellAt(double x);

struct TagPair {
    QString opening;
    QString closing;
    bool operator==(const TagPair&) const = default;
};

// The pair of cells 2 to 9; empty for any other cell.
TagPair FormatTags(int cell);

// The pair of cell 1 from the font-name box's text, the font-size box's text and list position, and
// the font colour.
TagPair FontTags(const QString& face, const QString& sizeText, int sizeIndex, const QColor& colour);

// With a selection (length n at s), the pair goes around it and the caret ends behind the closing
// tag; without one, both go in at the caret and the caret stands between them. Nothing stays selected.
void WrapSelection(RichTextBox* box, int s, int n, const TagPair& tags);

} // namespace tag_toolbar
