/*
 * Strips a trailing bracketed foundry tag from reported family names and drops repeats
 * case-insensitively, keeping the first spelling and the reported order.
 */
#include "assistants/font_families.h"

#include "platform/screen_fonts.h"

#include <QRegularExpression>
#include <QSet>

namespace assistants {

QStringList PlainFontFamilies(const QStringList& reported) {
    // Matches one bracket group without nested brackets, only at the end, together with its
    // surrounding blanks.
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\[\\]]*\\]\\s*$"));
    QStringList out;
    QSet<QString> seen;
    for (const QString& family : reported) {
        const QString plain = QString(family).remove(foundry).trimmed();
        if (plain.isEmpty()) continue;
        // Case folding makes spellings that differ only in case share one key.
        const QString key = plain.toCaseFolded();
        if (seen.contains(key)) continue;
        seen.insert(key);
        out.append(plain);
    }
    return out;
}

QStringList ScreenFontFamilies() {
    return PlainFontFamilies(ReportedFontFamilies());
}

} // namespace assistants
