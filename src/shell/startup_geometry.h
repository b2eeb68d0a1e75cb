#pragma once
// Where the main window goes and how small it may become, against the screen's work area.
#include <QRect>
#include <QSize>

namespace startup {

// The designed minimum outer size of the main window, in twips.
constexpr int kMainMinWidthTwips = 12120;
constexpr int kMainMinHeightTwips = 8700;

// The window centred on the available area; a window larger than the area is cut to it first, so that
// its title bar and edges stay reachable on a small screen. Pixels.
QRect CentredPlacement(const QSize& window, const QRect& available);

// The size the resize rule snaps an outer size to (twips): the height, then the width raised to the minimum.
// The minimum never exceeds the available area, so the rule cannot push the window off a small screen.
QSize SnappedSizeTwips(const QSize& current, const QSize& available);

} // namespace startup
