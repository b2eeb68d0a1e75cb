#pragma once
// The two ways the assistants read a number from a text field and write it back.
#include <QString>

namespace assistants {

// The leading number of a text in its shortest decimal form: "007" -> "7", "12abc" -> "12",
// "" -> "0", "2.50" -> "2.5".
QString LeadingNumberText(const QString& text);

// The whole trimmed text as a number brought to the nearest whole number (a half to the even one);
// 0 when the text is empty, not entirely a number or outside the signed 32-bit range.
int WholeNumberOrZero(const QString& text);

} // namespace assistants
