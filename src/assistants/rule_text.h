#pragma once
// The horizontal-rule assistant's tag, e.g. <hr WIDTH="80%" Size=1 align=left>.
#include <QString>

namespace assistants {

struct RuleOptions {
    QString widthText = QStringLiteral("80");
    QString sizeText = QStringLiteral("1");
    int align = 0; // 0 left, 1 center, 2 right; -1 none chosen
    bool noShade = false;
};

QString rule_text(const RuleOptions& o);

} // namespace assistants
