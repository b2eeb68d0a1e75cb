/*
 * Reads numbers from text fields in two ways: LeadingNumberText takes vb::Val's leading number and
 * writes it in short form, and WholeNumberOrZero requires the whole trimmed text to be a C-locale
 * number and rounds it.
 */
#include "assistants/number_text.h"

#include "platform/vb_math.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace assistants {

QString LeadingNumberText(const QString& text) {
    const double v = vb::Val(text);
    // Infinities and NaN write "0", and so does -0.
    if (!std::isfinite(v) || v == 0) return QStringLiteral("0");
    // Whole values below 1e15 print as plain integers; larger or fractional ones use up to 15
    // significant digits.
    if (v == std::trunc(v) && std::fabs(v) < 1e15) return QString::number(static_cast<long long>(v));
    return QString::number(v, 'g', 15);
}

int WholeNumberOrZero(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) return 0;
    const double r = vb::RoundHalfEven(v);
    // The range test comes before the cast, which would be undefined for a value outside int.
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int>(r);
}

} // namespace assistants
