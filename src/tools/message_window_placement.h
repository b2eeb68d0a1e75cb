#pragma once
// Where the compile command docks the compiler-message window: over the bottom quarter of the main
// window's area left free by the top bar, the left bar and the right-hand panel. All sizes in twips.

namespace message_window_placement {

struct Placement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Placement&) const = default;
};

struct MainWindowSizes {
    double height = 0;         // outer height of the main window
    double width = 0;          // outer width of the main window
    double topBarHeight = 0;   // cbrTop
    double leftBarWidth = 0;   // cbrLeft
    bool panelVisible = false; // picRightWindows
    double panelWidth = 0;
};

// H = height - top bar - 750 and W = width - left bar - (the panel when visible) - 200, each to the
// nearest whole number; the window is H / 4 high (a half to the even neighbour), W wide, at left 0 and
// top H - its height.
Placement Compute(const MainWindowSizes& m);

// The widths of the message grid's four columns for a grid of the given outer width: 6 %, 6 %, 44 %
// and 44 %, each to the nearest whole number (a half to the even neighbour).
struct ColumnWidths {
    int number = 0, line = 0, message = 0, source = 0;
    bool operator==(const ColumnWidths&) const = default;
};
ColumnWidths GridColumns(double gridWidth);

} // namespace message_window_placement
