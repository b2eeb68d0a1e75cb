#pragma once
// A control's place and size given in twips, as a rectangle in pixels: the one conversion the windows'
// layouts use.
#include "platform/units.h"

#include <QRect>

namespace units {

inline QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

} // namespace units
