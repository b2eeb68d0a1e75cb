#pragma once
// The arithmetic of the Window menu's arrangements: the free work area left by the bars and the
// right-hand panel, and the place of every editor window in it. All lengths are twips.
#include <QList>

namespace window_arrangement {

enum class Layout { TileHorizontally, TileVertically, Arrange };

struct WorkArea {
    int height = 0;
    int width = 0;
};

struct Placement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Placement&) const = default;
};

// The main window's outer size, the top bar's height, the left bar's width and the panel's width
// (0 when the panel is hidden) give the free area; Arrange keeps 10 twips less for the frame than
// the tile commands. Each side is rounded half to even.
WorkArea FreeWorkArea(Layout layout, double mainHeight, double mainWidth, double topBarHeight, double leftBarWidth,
                      double panelWidth);

// Columns and rows of Arrange's grid for n >= 5 windows: columns the rounded square root of n,
// rows one more than the whole part of n / columns.
int GridColumns(int n);
int GridRows(int n);

// Where window i (0-based, in ascending slot order) of n goes. Arrange stacks up to 4 windows like
// Tile Horizontally and fills a grid column by column for more. Empty for n < 1.
QList<Placement> Placements(Layout layout, int n, const WorkArea& area);

} // namespace window_arrangement
