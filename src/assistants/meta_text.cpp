/*
 * Writes the meta-tag assistant's lines. Each ticked type from 0 to 9 adds one tag, its value
 * trimmed and passed through QuotedAttributeText, then CR LF. Most types use the name and content
 * form; expires, refresh and Set-Cookie use http-equiv instead. With nothing ticked the text is
 * empty.
 */
#include "assistants/meta_text.h"

#include "assistants/attribute_value.h"

namespace assistants {

QString meta_text(const MetaOptions& o) {
    const auto v = [&o](int i) { return QuotedAttributeText(o.values[i].trimmed()); };
    const auto named = [](const char* name, const QString& value) {
        return QStringLiteral("<meta name=\"%1\" content=\"%2\">").arg(QLatin1String(name), value);
    };
    QString out;
    for (int i = 0; i < kMetaTypeCount; ++i) {
        if (!o.ticked[i]) continue;
        switch (i) {
        case 0:
            out += named("author", v(0));
            break;
        case 1:
            // Only the description tag carries a blank before its line end.
            out += named("description", v(1)) + u' ';
            break;
        case 2:
            out += named("keywords", v(2));
            break;
        case 3:
            out += named("date", v(3));
            break;
        case 4:
            out += named("robots", v(4));
            break;
        case 5:
            out += named("charset", v(5));
            break;
        case 6:
            out += QStringLiteral("<meta http-equiv=\"expires\" content=\"%1\">").arg(v(6));
            break;
        case 7:
            // The delay comes first and the value after the comma: seconds "5" and value
            // "page.htm" give content="5,page.htm".
            out += QStringLiteral("<meta http-equiv=\"refresh\" content=\"%1,%2\">")
                       .arg(QuotedAttributeText(o.seconds.trimmed()), v(7));
            break;
        case 8:
            out += named("editor", v(8));
            break;
        case 9:
            // The cookie's value, expiry and path all belong in the one content attribute.
            out += QStringLiteral("<meta http-equiv=\"Set-Cookie\" content=\"%1; expires=%2; path=/\">")
                       .arg(v(9), v(kMetaCookieExpiry));
            break;
        }
        out += QStringLiteral("\r\n");
    }
    return out;
}

} // namespace assistants
