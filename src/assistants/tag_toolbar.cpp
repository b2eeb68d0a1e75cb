/*
 * Supplies the text-format cells of the tag toolbar. CellAt turns a release's x into a cell
 * number, FormatTags and FontTags give that cell's pair, and WrapSelection puts the pair into the
 * rich-text box, around the selection or at the caret.
 */
#include "assistants/tag_toolbar.h"

#include "assistants/html_color.h"
#include "platform/record_file.h"
#include "platform/rich_text_box.h"
#include "platform/vb_math.h"

#include <cmath>

namespace tag_toolbar {

int CellAt(double x) {
    // x 50 gives trunc(2.08) + 1 = 3, the italic cell; truncation toward zero puts an x down to
    // -23 in cell 1 as well.
    return static_cast<int>(std::trunc(x / kCellWidth)) + 1;
}

TagPair FormatTags(int cell) {
    switch (cell) {
    case 2:
        return {QStringLiteral("<b>"), QStringLiteral("</b>")};
    case 3:
        return {QStringLiteral("<i>"), QStringLiteral("</i>")};
    case 4:
        return {QStringLiteral("<u>"), QStringLiteral("</u>")};
    case 5:
        return {QStringLiteral("<strike>"), QStringLiteral("</strike>")};
    case 6:
        return {QStringLiteral("<p>"), QStringLiteral("</p>")};
    case 7:
        return {QStringLiteral("<p align=\"left\">"), QStringLiteral("</p>")};
    case 8:
        return {QStringLiteral("<p align=\"right\">"), QStringLiteral("</p>")};
    case 9:
        return {QStringLiteral("<p align=\"center\">"), QStringLiteral("</p>")};
    default:
        return {};
    }
}

TagPair FontTags(const QString& face, const QString& sizeText, int sizeIndex, const QColor& colour) {
    const QString head = QStringLiteral("<font face=\"") + TrimBlanks(face) +
                         QStringLiteral(",Helvetica\"><font color=\"") + html_color::Text(colour) +
                         QStringLiteral("\">");
    // A size whose leading number is 12 adds no size tag, so two fonts are opened and two closed;
    // every closing ends with &nbsp;.
    if (vb::Val(sizeText) == 12) return {head, QStringLiteral("</font></font>&nbsp;")};
    static const char* const sizeTags[] = {"<font size=-2>", "<font size=-1>", nullptr,         "<font size=+1>",
                                           "<font size=+2>", "<font size=+3>", "<font size=+4>"};
    // Position 2 and any position outside 0 to 6 have no size tag; position 3 adds <font size=+1>
    // and needs a third closing.
    const char* tag = sizeIndex >= 0 && sizeIndex < 7 ? sizeTags[sizeIndex] : nullptr;
    // A size that matches no entry gets no size tag, and only the tags opened are closed.
    if (!tag) return {head, QStringLiteral("</font></font>&nbsp;")};
    return {head + QString::fromLatin1(tag), QStringLiteral("</font></font></font>&nbsp;")};
}

void WrapSelection(RichTextBox* box, int s, int n, const TagPair& tags) {
    if (!box) return;
    const int a = static_cast<int>(tags.opening.size());
    if (n != 0) {
        // The opening tag goes in first and pushes the selected text back by its length, so the
        // closing belongs at s + a + n: with s 10, n 5 and "<b>", at 18.
        box->setSelStart(s);
        box->setSelLength(0);
        box->setSelText(tags.opening);
        box->setSelStart(s + a + n);
        box->setSelLength(0);
        box->setSelText(tags.closing);
    } else {
        // The pair goes in at the box's own caret, and the caret then moves to s + a, so s has to
        // be that caret.
        box->setSelText(tags.opening + tags.closing);
        box->setSelStart(s + a);
        box->setSelLength(0);
    }
}

} // namespace tag_toolbar
