#include "assistants/attribute_value.h"

#include "assistants/html_entities.h"

namespace assistants {

namespace {

bool IsDecimal(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool IsHex(QChar c) {
    return IsDecimal(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool IsNameCharacter(QChar c) {
    return IsDecimal(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Whether the `&` at position at begins a complete reference: &#digits;, &#xhex; or &name; with the
// name of an HTML 4.01 character entity. A reference the document cannot resolve (&foo;) and one
// without its closing `;` are plain text, so their `&` is escaped.
bool StartsReference(const QString& text, qsizetype at) {
    qsizetype i = at + 1;
    const qsizetype n = text.size();
    if (i < n && text[i] == u'#') {
        ++i;
        const bool hex = i < n && (text[i] == u'x' || text[i] == u'X');
        if (hex) ++i;
        const qsizetype digits = i;
        while (i < n && (hex ? IsHex(text[i]) : IsDecimal(text[i])))
            ++i;
        return i > digits && i < n && text[i] == u';';
    }
    const qsizetype name = i;
    while (i < n && IsNameCharacter(text[i]))
        ++i;
    return i < n && text[i] == u';' && IsHtmlEntityName(QStringView(text).mid(name, i - name));
}

QString Escaped(const QString& text, bool inAttribute) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'&' && !StartsReference(text, i))
            out += QStringLiteral("&amp;");
        else if (c == u'<')
            out += QStringLiteral("&lt;");
        else if (c == u'>' && !inAttribute)
            out += QStringLiteral("&gt;");
        else if (c == u'"' && inAttribute)
            out += QStringLiteral("&quot;");
        else
            out += c;
    }
    return out;
}

} // namespace

QString QuotedAttributeText(const QString& text) {
    return Escaped(text, true);
}

QString ContentText(const QString& text) {
    return Escaped(text, false);
}

} // namespace assistants
