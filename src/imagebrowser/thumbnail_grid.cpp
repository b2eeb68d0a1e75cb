/*
 * Turns the grid's preference indices and canvas measures into twip positions: how many columns
 * fit, where each cell starts, how tall the canvas and its scroll range are, how a picture is
 * scaled and centred in its cell, and which cell a point falls on. Cell, ListCell, CanvasHeight
 * and HitTest divide by the Grid's columns, which MakeGrid keeps at least 1 through Columns.
 */
#include "imagebrowser/thumbnail_grid.h"

#include "platform/vb_math.h"

#include <algorithm>
#include <cmath>

namespace thumbnail_grid {

int CellSize(int32_t index) {
    switch (index) {
    case 1:
        return 1125;
    case 2:
        return 2250;
    case 3:
        return 4500;
    default:
        return 750;
    }
}

int CaptionLimit(int32_t widthIndex) {
    switch (widthIndex) {
    case 1:
        return 12;
    case 2:
        return 25;
    case 3:
        return 35;
    default:
        return 8;
    }
}

// A pitch is one cell plus one gap, so a canvas of 3000 twips with 750-twip cells (pitch 810)
// holds 3 columns.
int Columns(int canvasWidth, int cellWidth) {
    const int pitch = cellWidth + kGap;
    if (pitch <= 0 || canvasWidth <= 0) return 1;
    return std::max(1, canvasWidth / pitch);
}

Grid MakeGrid(int canvasWidth, int cellWidth, int cellHeight, int count) {
    return Grid{cellWidth, cellHeight, Columns(canvasWidth, cellWidth), std::max(0, count)};
}

int CellX(const Grid& g, int column) {
    return (column - 1) * (g.cellWidth + kGap) + kGap;
}
int CellY(const Grid& g, int row) {
    return (row - 1) * (g.cellHeight + kGap) + kGap;
}

// With 3 columns, cell 5 lands at column (4 % 3) + 1 = 2 and row 4 / 3 + 1 = 2.
CellPlace Cell(const Grid& g, int k) {
    CellPlace c;
    c.column = (k - 1) % g.columns + 1;
    c.row = (k - 1) / g.columns + 1;
    c.x = CellX(g, c.column);
    c.y = CellY(g, c.row);
    return c;
}

double CanvasHeight(const Grid& g) {
    // Rows are counted as a fraction: 7 cells in 3 columns give 7 / 3 * 810 + 2500 = 4390 twips
    // for 750-twip cells.
    const double h = static_cast<double>(g.count) / g.columns * (g.cellHeight + kGap) + 2500;
    return std::round(h * 10000) / 10000;
}

int ScrollMaximum(double canvasHeight) {
    return static_cast<int>(vb::RoundHalfEven(canvasHeight / kTwipsPerScrollUnit));
}

Scaled ScalePicture(double pictureWidth, double pictureHeight, int cellWidth, int cellHeight) {
    Scaled s;
    if (pictureWidth <= 0 || pictureHeight <= 0) return s;
    // A square picture takes the width branch below.
    if (pictureHeight > pictureWidth) {
        s.height = cellHeight * 6.0 / 10;
        // The scale stays a fraction, as in the width rule: a whole percent is far off for a picture
        // many times the cell's height (a 4208-pixel photo is at 0.7 %).
        const double percent = s.height * 100 / pictureHeight;
        s.width = vb::RoundHalfEven(pictureWidth * percent / 100);
    } else {
        s.width = vb::RoundHalfEven(cellWidth * 6.0 / 10);
        const double percent = s.width * 100 / pictureWidth;
        s.height = percent * pictureHeight / 100;
    }
    // The width is rounded to whole twips but the height is not, so the offsets can be fractional.
    s.x = (cellWidth - s.width) / 2;
    s.y = (cellHeight - s.height) / 2;
    return s;
}

QString CutCaption(const QString& caption, int limit) {
    if (caption.size() <= limit) return caption;
    return (caption.left(limit) + QStringLiteral("...")).toLower();
}

CellPlace ListCell(const Grid& g, int p) {
    CellPlace c;
    if (p < 1) return c;
    c.column = (p - 1) % g.columns + 1;
    // (p + C - 1) / C is p / C rounded up: entry 4 in 3 columns gives 6 / 3 = row 2.
    c.row = (p + g.columns - 1) / g.columns;
    c.x = CellX(g, c.column);
    c.y = CellY(g, c.row);
    return c;
}

Frame SelectionFrame(const Grid& g, int column, int row) {
    return Frame{(column - 1) * (g.cellWidth + kGap) + 75, (row - 1) * (g.cellHeight + kGap) + 75, g.cellWidth,
                 g.cellHeight};
}

namespace {
// The band (from 1) of a coordinate along one axis: band j reaches from the middle of the gap before
// it to the middle of the gap after it; the first band starts at 0.
int Band(double v, int cell) {
    const double pitch = cell + kGap;
    if (v < 0) return 0;
    // Shifting by half a gap makes each band start midway through the gap before it: with a pitch
    // of 810, v = 840 gives band 2, and v = 29 gives band 0, which is raised to 1.
    const double band = std::floor((v - kGap / 2.0) / pitch) + 1;
    if (band > 1e9) return 0; // far beyond any grid
    return std::max(1, static_cast<int>(band));
}
} // namespace

Hit HitTest(const Grid& g, double x, double y) {
    Hit h;
    if (g.count <= 0 || !std::isfinite(x) || !std::isfinite(y)) return h;
    const int column = Band(x, g.cellWidth);
    const int row = Band(y, g.cellHeight);
    if (column < 1 || column > g.columns || row < 1) return h;
    // The product is taken in long long so that a large row times the columns cannot overflow int
    // before it is compared with count.
    const long long k = static_cast<long long>(row - 1) * g.columns + column;
    if (k > g.count) return h;
    return Hit{static_cast<int>(k), column, row};
}

} // namespace thumbnail_grid
