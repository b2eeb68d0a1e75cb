#pragma once
// Typed text written into the HTML the assistants generate: as the value of a double-quoted
// attribute, or as text content between tags.
#include <QString>

namespace assistants {

// text for a double-quoted attribute value: `"` as `&quot;`, so that it cannot end the value early,
// `<` as `&lt;`, and `&` as `&amp;` unless it already starts a character or entity reference (`&amp;`,
// `&#38;`, `&#x26;`, `&copy;`), which stays as typed. Every other character stays as typed.
QString QuotedAttributeText(const QString& text);

// text as content between tags: `&` (the same rule), `<` and `>` as references; quotes stay as typed.
QString ContentText(const QString& text);

} // namespace assistants
