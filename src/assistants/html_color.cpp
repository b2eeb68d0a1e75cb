/*
 * Formats red, green and blue values as HTML colour text.
 */
#include "assistants/html_color.h"

namespace html_color {

QString Text(int red, int green, int blue) {
    // Only the low 8 bits are kept: 300 gives "2C", -1 gives "FF", and Text(255, 128, 0) is
    // "#FF8000".
    const auto hex = [](int v) { return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0')).toUpper(); };
    return QLatin1Char('#') + hex(red) + hex(green) + hex(blue);
}

} // namespace html_color
