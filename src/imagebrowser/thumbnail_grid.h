#pragma once
// The arithmetic of the thumbnail grid, in twips: cell sizes from the preferences, columns, cell
// origins, the canvas height and scroll range, the scale of a picture in its cell, the cut of a
// caption, the cell of a file list entry, the selection frame's place and the hit test of a point.
#include <QString>
#include <cstdint>

namespace thumbnail_grid {

constexpr int kGap = 60; // between cells, and before the first column and the first row

// 750, 1125, 2250 or 4500 twips for the indices 0 to 3; any other index counts as 0.
int CellSize(int32_t index);
// 8, 12, 25 or 35 characters for the width indices 0 to 3; any other index counts as 0.
int CaptionLimit(int32_t widthIndex);

// The pitch-and-columns frame a grid is built on. Columns is at least 1, whatever the width, so that
// every file gets a cell (a canvas narrower than one pitch still shows one column).
struct Grid {
    int cellWidth = 750;
    int cellHeight = 750;
    int columns = 1;
    int count = 0; // the number of cells
};
Grid MakeGrid(int canvasWidth, int cellWidth, int cellHeight, int count);
int Columns(int canvasWidth, int cellWidth);

struct CellPlace {
    int column = 0; // from 1
    int row = 0;    // from 1
    int x = 0;      // origin
    int y = 0;
};
// Cell k, counted from 1 in row order.
CellPlace Cell(const Grid& g, int k);
// The origin of the cell at (column, row), both from 1.
int CellX(const Grid& g, int column);
int CellY(const Grid& g, int row);

// count / columns pitches down plus 2500, rows as a fraction, held to four decimal places.
double CanvasHeight(const Grid& g);
// A tenth of the canvas height, to the nearest whole number (halves to even); the canvas moves 10 twips
// per unit. No 16-bit ceiling: every row of a large folder stays reachable.
int ScrollMaximum(double canvasHeight);
constexpr int kTwipsPerScrollUnit = 10;

// The picture scaled into its cell: the longer side becomes 6/10 of the cell (a portrait picture by
// its height, a landscape or square one by its width; the scale kept as a fraction), centred in the cell.
struct Scaled {
    double width = 0;
    double height = 0;
    double x = 0; // placement, relative to the cell's origin
    double y = 0;
};
Scaled ScalePicture(double pictureWidth, double pictureHeight, int cellWidth, int cellHeight);

// A caption longer than limit becomes its first limit characters and "...", all lower-cased; a shorter
// one stays as it is.
QString CutCaption(const QString& caption, int limit);

// The cell of file list entry p (from 1): column ((p - 1) mod C) + 1, row p / C raised to a whole number.
CellPlace ListCell(const Grid& g, int p);

// The selection frame over the cell at (column, row): one pixel (15 twips) right of and below its origin.
struct Frame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
Frame SelectionFrame(const Grid& g, int column, int row);

// The cell under a point of the canvas, 0 when none. Neighbouring cells part in the middle of the gap
// between them; the margin before the first column and row belongs to them; nothing right of the last
// column (its cell and half a gap), below the last row or after the last cell of a short last row is
// hit.
struct Hit {
    int k = 0;
    int column = 0;
    int row = 0;
};
Hit HitTest(const Grid& g, double x, double y);

} // namespace thumbnail_grid
