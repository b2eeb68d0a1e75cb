/*
 * Builds the list assistant's HTML. list_text picks a start and end tag by list type, with
 * BulletHead and NumberingHead giving the unsorted and sorted start tags, then repeats one item
 * line as many times as ListItemCount reads from the count text. An unknown list type gives an
 * empty text, while an unknown bullet or numbering style gives only an empty start tag: the line
 * end, items and end tag still follow.
 */
#include "assistants/list_text.h"

#include "assistants/number_text.h"
#include "platform/vb_math.h"

#include <array>
#include <cmath>

namespace assistants {

namespace {

// The count field holds two characters at most; a longer text given here is still bounded.
constexpr int kMaxItems = 10000;

QString BulletHead(int bullet) {
    static constexpr std::array<const char*, 3> types = {"circle", "square", "disc"};
    // -1 (none chosen) and any other value outside 0 to 2 give no start tag.
    if (bullet < 0 || bullet >= int(types.size())) return {};
    return QStringLiteral("<ul type=\"%1\">").arg(QLatin1String(types[bullet]));
}

QString NumberingHead(int style, bool compact, const QString& startText) {
    static constexpr std::array<const char*, 5> typeParts = {
        " type=\"I\" start=\"", " type=\"i\" start=\"", " type=\"A\" start=\"", " type=\"a\" start=\"", " start=\""};
    if (style < 0 || style >= int(typeParts.size())) return {};
    // With compact, style 0 and start text "007", this gives <ol compact type="I" start="7">,
    // since the start passes through LeadingNumberText.
    return QStringLiteral("<ol ") + (compact ? QStringLiteral("compact") : QString()) +
           QLatin1String(typeParts[style]) + LeadingNumberText(startText) + QStringLiteral("\">");
}

} // namespace

int ListItemCount(const QString& countText) {
    // Val takes the text's leading number and the rounding goes half to even: "2.5" gives 2, "3.5"
    // gives 4.
    const double n = vb::RoundHalfEven(vb::Val(countText));
    // The negated test also sends a NaN to 0.
    if (!(n > 0)) return 0;
    // Capping before the cast keeps a huge count from overflowing int, here and in the reserve
    // below.
    return n > kMaxItems ? kMaxItems : static_cast<int>(n);
}

QString list_text(const ListOptions& o) {
    static const QString item = QStringLiteral("\t<li>\r\n\t</li>\r\n");
    static const QString definition =
        QStringLiteral("\t<dt>##Insert Definition Term##\r\n\t\t<dd>##Insert Definition Description##\r\n");
    const int n = ListItemCount(o.countText);
    QString head, end;
    const QString* line = &item;
    switch (o.listType) {
    case 0:
        head = BulletHead(o.bulletType);
        end = QStringLiteral("</ul>");
        break;
    case 1:
        head = NumberingHead(o.numberingStyle, o.compact, o.startText);
        end = QStringLiteral("</ol>");
        break;
    case 2:
        head = QStringLiteral("<dl>");
        end = QStringLiteral("</dl>");
        line = &definition;
        break;
    case 3:
        head = QStringLiteral("<menu>");
        end = QStringLiteral("</menu>");
        break;
    case 4:
        head = QStringLiteral("<dir>");
        end = QStringLiteral("</dir>");
        break;
    default:
        return {};
    }
    QString out = head + QStringLiteral("\r\n");
    // One allocation for the whole text: the start line, n copies of the item line and the end
    // tag.
    out.reserve(out.size() + n * line->size() + end.size());
    for (int i = 0; i < n; ++i)
        out += *line;
    out += end;
    return out;
}

} // namespace assistants
