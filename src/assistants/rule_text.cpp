/*
 * Builds the horizontal-rule tag; width and size pass through LeadingNumberText, so a width of
 * "80px" writes WIDTH="80%".
 */
#include "assistants/rule_text.h"

#include "assistants/number_text.h"

namespace assistants {

QString rule_text(const RuleOptions& o) {
    QString align;
    if (o.align == 0)
        align = QStringLiteral("align=left");
    else if (o.align == 1)
        align = QStringLiteral("align=center");
    else if (o.align == 2)
        align = QStringLiteral("align=right");
    // An align outside 0 to 2 leaves %3 empty, and the tag keeps its blank: <hr WIDTH="80%" Size=1
    // >.
    return QStringLiteral("<hr WIDTH=\"%1%\" Size=%2 %3%4>")
        .arg(LeadingNumberText(o.widthText), LeadingNumberText(o.sizeText), align,
             o.noShade ? QStringLiteral(" Noshade") : QString());
}

} // namespace assistants
