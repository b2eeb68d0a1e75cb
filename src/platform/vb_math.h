#pragma once
// Number conventions the system relies on: banker's rounding and the lenient leading-number parse.
#include <QString>
#include <cmath>
#include <cstdint>

namespace vb {

// Rounds to the nearest whole number, a half going to the even neighbour.
inline double RoundHalfEven(double v) { return std::nearbyint(v); }

inline int64_t CLng(double v) { return static_cast<int64_t>(std::nearbyint(v)); }

// The numeric value of the leading number of a text ("  12abc" -> 12, " 7" -> 7, "x" -> 0).
// Leading blanks are skipped; a sign, digits, one decimal point and an exponent are taken.
double Val(const QString& text);

// A number as text with one leading blank when it is not negative (" 7", "-3").
QString Str(long long n);

} // namespace vb
