/*
 * Builds the table assistant's text. table_text assembles the start tag from the options that are
 * set, using Dimension for width and height and TableFrameWord and TableRulesWord to turn list
 * positions into attribute words. It then appends rows of empty cells and the end tag.
 */
#include "assistants/table_text.h"

#include "assistants/attribute_value.h"
#include "assistants/number_text.h"

#include <array>

namespace assistants {

namespace {

// Position 0 is the "None" entry; its empty word means no attribute is written.
constexpr std::array<const char*, 8> kFrameWords = {"", "void", "above", "below", "hsides", "vsides", "lhs", "rhs"};
constexpr std::array<const char*, 5> kRulesWords = {"", "rows", "cols", "groups", "all"};

QString Dimension(const char* name, bool set, const QString& text, bool percent) {
    if (!set) return {};
    // Name Width, text "50abc" and percent give ` Width="50%"`.
    return QStringLiteral(" %1=\"%2%3\"")
        .arg(QLatin1String(name), LeadingNumberText(text), percent ? QStringLiteral("%") : QString());
}

} // namespace

QString TableFrameWord(int position) {
    return position > 0 && position < int(kFrameWords.size()) ? QString::fromLatin1(kFrameWords[position]) : QString();
}

QString TableRulesWord(int position) {
    return position > 0 && position < int(kRulesWords.size()) ? QString::fromLatin1(kRulesWords[position]) : QString();
}

QString table_text(const TableOptions& o) {
    QString tag = QStringLiteral("<table ");
    // The "#" is written here, ahead of the trimmed colour text.
    if (o.background) tag += QStringLiteral(" bgcolor=\"#%1\"").arg(QuotedAttributeText(o.backgroundText.trimmed()));
    tag += Dimension("Width", o.setWidth, o.widthText, o.widthPercent);
    tag += Dimension("Height", o.setHeight, o.heightText, o.heightPercent);
    if (o.border) tag += QStringLiteral(" Border=\"%1\"").arg(o.borderWidth);
    if (o.cellspacing) tag += QStringLiteral(" Cellspacing=\"%1\"").arg(o.cellspacingThick);
    // One frame= and one rules= attribute: a separate bare "border" word would give the table a border
    // the user turned off.
    if (const QString w = TableFrameWord(o.frame); !w.isEmpty()) tag += QStringLiteral(" frame=\"%1\"").arg(w);
    if (const QString w = TableRulesWord(o.rules); !w.isEmpty()) tag += QStringLiteral(" rules=\"%1\"").arg(w);
    tag += u'>';

    static const QString cell = QStringLiteral("\t\t<td>\r\n\t\t</td>\r\n");
    // A row's line end comes from the next row's start or from the final CR LF, because rowEnd has
    // none.
    static const QString rowStart = QStringLiteral("\r\n\t<tr>\r\n");
    static const QString rowEnd = QStringLiteral("\t</tr>");
    // Negative counts clamp to 0; no rows give the start tag, CR LF and </table>.
    const int rows = std::max(0, o.rows);
    const int cols = std::max(0, o.cols);
    QString out;
    // The 10 covers the closing "\r\n</table>": 2 for CR LF and 8 for the tag.
    out.reserve(tag.size() + rows * (rowStart.size() + rowEnd.size() + cols * cell.size()) + 10);
    out += tag;
    for (int r = 0; r < rows; ++r) {
        out += rowStart;
        for (int c = 0; c < cols; ++c)
            out += cell;
        out += rowEnd;
    }
    out += QStringLiteral("\r\n</table>");
    return out;
}

} // namespace assistants
