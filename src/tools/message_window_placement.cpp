#include "tools/message_window_placement.h"

#include <cmath>

namespace message_window_placement {

namespace {
// Halves go to the even neighbour (the default rounding mode).
int Round(double v) {
    return static_cast<int>(std::nearbyint(v));
}
} // namespace

Placement Compute(const MainWindowSizes& m) {
    const int h = Round(m.height - m.topBarHeight - 750);
    const int w = Round(m.width - m.leftBarWidth - (m.panelVisible ? m.panelWidth : 0) - 200);
    const int q = Round(h / 4.0);
    return {0, h - q, w, q};
}

ColumnWidths GridColumns(double gridWidth) {
    return {Round(gridWidth * 0.06), Round(gridWidth * 0.06), Round(gridWidth * 0.44), Round(gridWidth * 0.44)};
}

} // namespace message_window_placement
