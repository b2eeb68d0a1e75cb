#pragma once
// Typed text written as the value of a double-quoted HTML attribute.
#include <QString>

namespace assistants {

// text with each `"` written as `&quot;`, so that it cannot end the value early; every other
// character stays as typed (an `&` the user wrote is the user's own entity or text).
QString QuotedAttributeText(const QString& text);

} // namespace assistants
