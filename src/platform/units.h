#pragma once
// Twips and the system's colour form, converted in one place.
#include <QColor>
#include <cmath>
#include <cstdint>

namespace units {

constexpr int kTwipsPerPixel = 15;

inline int TwipsToPixels(double twips) { return static_cast<int>(std::nearbyint(twips / kTwipsPerPixel)); }
inline double PixelsToTwips(double pixels) { return pixels * kTwipsPerPixel; }
// A length in twips as a control keeps it: on the nearest whole pixel. A length kept this way and set
// again with a twip added reads back unchanged, so such a step never creeps.
inline int WholePixelTwips(double twips) {
    return TwipsToPixels(twips) * kTwipsPerPixel;
}

// A 24-bit colour with red in the low byte, green in the second and blue in the third.
inline QColor FromRgbLong(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
inline int32_t ToRgbLong(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
inline int32_t RGB(int r, int g, int b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }

} // namespace units
