/*
 * Window-size helpers for start-up. CentredPlacement fits a window into an area and centres it.
 * SnappedSizeTwips raises a size to the main window's minimum, lowering that minimum to the
 * available size when it is known.
 */
#include "shell/startup_geometry.h"

#include <algorithm>

namespace startup {

QRect CentredPlacement(const QSize& window, const QRect& available) {
    // Each dimension is capped at the area's, so a 1000 x 800 window in an 800 x 600 area at (0,0)
    // gives (0, 0, 800, 600). Odd leftovers round down: a width of 101 in 200 gives an offset of
    // 49.
    const QSize size = window.boundedTo(available.size());
    return QRect(available.left() + (available.width() - size.width()) / 2,
                 available.top() + (available.height() - size.height()) / 2, size.width(), size.height());
}

QSize SnappedSizeTwips(const QSize& current, const QSize& available) {
    // An available size of zero or less means the size is unknown, and the full minimum applies.
    // Sizes are only ever raised here.
    const int minHeight =
        available.height() > 0 ? std::min(kMainMinHeightTwips, available.height()) : kMainMinHeightTwips;
    const int minWidth = available.width() > 0 ? std::min(kMainMinWidthTwips, available.width()) : kMainMinWidthTwips;
    QSize s = current;
    if (s.height() < minHeight) s.setHeight(minHeight);
    if (s.width() < minWidth) s.setWidth(minWidth);
    return s;
}

} // namespace startup
