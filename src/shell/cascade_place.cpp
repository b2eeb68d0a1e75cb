/*
 * Computes a cascade position, running order round the places that keep the window inside the
 * area.
 */
#include "shell/cascade_place.h"

#include <algorithm>

namespace window_arrangement {

Position CascadePlace(const WorkArea& area, int width, int height, int order) {
    const int spareWidth = area.width - width;
    const int spareHeight = area.height - height;
    if (spareWidth < 0 || spareHeight < 0 || order <= 0) return {};
    // Area 6000 by 4500, window 5000 by 3000: the spares are 1000 and 1500, so 1000 / 375 + 1 = 3
    // places; order 4 lands at 375.
    const int places = std::min(spareWidth, spareHeight) / kCascadeStep + 1;
    const int step = order % places * kCascadeStep;
    return {step, step};
}

} // namespace window_arrangement
