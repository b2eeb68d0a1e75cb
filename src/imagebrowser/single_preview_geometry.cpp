#include "imagebrowser/single_preview_geometry.h"

namespace single_preview_geometry {

Layout Compute(int pictureWidth, int pictureHeight, int closeWidth, int closeHeight) {
    const int closeLeft = 0;
    const int closeTop = 0;
    Layout l;
    l.pictureTop = closeHeight + closeTop + 2 + 100;
    l.pictureLeft = 100;
    l.windowHeight = closeTop + pictureHeight + 2 * closeHeight + 200;
    l.windowWidth = pictureWidth + 300;
    l.labelLeft = closeWidth + closeLeft + 70;
    l.labelTop = 50;
    l.labelWidth = l.windowWidth - closeLeft - closeWidth - 7;
    return l;
}

} // namespace single_preview_geometry
