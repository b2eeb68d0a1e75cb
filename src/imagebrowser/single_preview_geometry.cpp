/*
 * Derives the single-image window's layout in twips from the picture and close-button sizes, and
 * shrinks and centres the window in pixels on the available screen area.
 */
#include "imagebrowser/single_preview_geometry.h"

namespace single_preview_geometry {

Layout Compute(int pictureWidth, int pictureHeight, int closeWidth, int closeHeight) {
    const int closeLeft = 0;
    const int closeTop = 0;
    Layout l;
    // The picture starts 2 twips below the button plus a 100-twip margin, so a 300-twip button
    // puts it at 402.
    l.pictureTop = closeHeight + closeTop + 2 + 100;
    l.pictureLeft = 100;
    l.windowHeight = closeTop + pictureHeight + 2 * closeHeight + 200;
    l.windowWidth = pictureWidth + 300;
    l.labelLeft = closeWidth + closeLeft + 70;
    l.labelTop = 50;
    l.labelWidth = l.windowWidth - closeLeft - closeWidth - 7;
    return l;
}

Placement FitOnScreen(const QSize& inner, const QRect& available, const QMargins& frame) {
    const QSize room(available.width() - frame.left() - frame.right(),
                     available.height() - frame.top() - frame.bottom());
    Placement p;
    // boundedTo only shrinks. expandedTo keeps the room at least 1x1 when the frame alone is
    // larger than the available area.
    p.inner = inner.boundedTo(room.expandedTo(QSize(1, 1)));
    const int outerWidth = p.inner.width() + frame.left() + frame.right();
    const int outerHeight = p.inner.height() + frame.top() + frame.bottom();
    // Integer halving drops odd pixels, and a window that fills the area exactly starts at the
    // area's own corner.
    p.frameTopLeft = QPoint(available.left() + (available.width() - outerWidth) / 2,
                            available.top() + (available.height() - outerHeight) / 2);
    return p;
}

} // namespace single_preview_geometry
