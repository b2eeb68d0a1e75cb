#include "platform/vb_math.h"

namespace vb {

double Val(const QString& text) {
    int i = 0;
    const int n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
    QString num;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) num += text[i++];
    bool digits = false, point = false;
    while (i < n) {
        const QChar c = text[i];
        // Only ASCII digits count; a second point ends the number, so "1.2.3" gives 1.2.
        if (c.isDigit() && c.unicode() < 128) {
            num += c;
            digits = true;
        } else if (c == u'.' && !point) {
            num += c;
            point = true;
        } else {
            break;
        }
        ++i;
    }
    // A sign or a point without any digit, as in "-" or ".", gives 0.
    if (!digits) return 0.0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        int j = i + 1;
        QString exp = QStringLiteral("e");
        if (j < n && (text[j] == u'-' || text[j] == u'+')) exp += text[j++];
        bool expDigits = false;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128) {
            exp += text[j++];
            expDigits = true;
        }
        // An exponent without digits is dropped: "3e" and "3e+" both give 3.
        if (expDigits) num += exp;
    }
    return num.toDouble();
}

QString Str(long long n) { return n < 0 ? QString::number(n) : QStringLiteral(" ") + QString::number(n); }

} // namespace vb
