/*
 * Turns the main window's measures into a free work area and shares that area among n editor
 * windows, each length rounded half to even. FreeWorkArea gives the area, and Placements splits it
 * by layout, with GridColumns and GridRows sizing Arrange's grid beyond four windows.
 */
#include "shell/window_arrangement.h"

#include "platform/vb_math.h"

#include <cmath>

namespace window_arrangement {

namespace {
int Rounded(double v) {
    return static_cast<int>(vb::RoundHalfEven(v));
}

// n windows one above the other, each h = H / n high.
QList<Placement> Stacked(int n, const WorkArea& area) {
    // Rounded once and reused, so all windows are equally high and the last may end short of or
    // past the bottom: a height of 1000 for 3 windows gives h = 333 and tops 0, 333 and 666.
    const int h = Rounded(static_cast<double>(area.height) / n);
    QList<Placement> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out.append({0, i * h, area.width, h});
    return out;
}
} // namespace

WorkArea FreeWorkArea(Layout layout, double mainHeight, double mainWidth, double topBarHeight, double leftBarWidth,
                      double panelWidth) {
    const double heightAllowance = layout == Layout::Arrange ? 760 : 770;
    const double widthAllowance = layout == Layout::Arrange ? 190 : 200;
    return {Rounded(mainHeight - topBarHeight - heightAllowance),
            Rounded(mainWidth - leftBarWidth - panelWidth - widthAllowance)};
}

int GridColumns(int n) {
    return Rounded(std::sqrt(static_cast<double>(n)));
}

int GridRows(int n) {
    const int columns = GridColumns(n);
    // Five windows: the square root 2.236 rounds to 2 columns and 5 / 2 + 1 gives 3 rows, six
    // slots for five windows. The zero test covers n = 0, whose 0 columns would divide by zero.
    return columns > 0 ? n / columns + 1 : 0;
}

QList<Placement> Placements(Layout layout, int n, const WorkArea& area) {
    if (n < 1) return {};
    switch (layout) {
    case Layout::TileHorizontally:
        return Stacked(n, area);
    case Layout::TileVertically: {
        const int w = Rounded(static_cast<double>(area.width) / n);
        QList<Placement> out;
        out.reserve(n);
        for (int i = 0; i < n; ++i)
            out.append({i * w, 0, w, area.height});
        return out;
    }
    case Layout::Arrange:
        break;
    }
    if (n <= 4) return Stacked(n, area);
    const int columns = GridColumns(n);
    const int rows = GridRows(n);
    const int h = Rounded(static_cast<double>(area.height) / rows);
    const int w = Rounded(static_cast<double>(area.width) / columns);
    QList<Placement> out;
    out.reserve(n);
    // Column by column, top to bottom; the count test leaves the grid's spare slots empty.
    for (int c = 0; c < columns && out.size() < n; ++c)
        for (int r = 0; r < rows && out.size() < n; ++r)
            out.append({c * w, r * h, w, h});
    return out;
}

} // namespace window_arrangement
