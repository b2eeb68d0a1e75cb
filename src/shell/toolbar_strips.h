#pragma once
// The six drawn toolbar strips of the main window: a row or column of cells 24 pixels apart, each cell
// framed flat, raised (pointer over it) or sunken (button pressed).
#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class PictureBox;

namespace mPublic {
// Flattens every cell of all six strips.
void ResetToolbarButtons();
} // namespace mPublic

class mdiMain;

namespace strips {

enum class Strip { Right, Left, Java, Bottom, Buttons, HtmlTextOptions };
enum class Orientation { Vertical, Horizontal };
enum class Look { Flat, Raised, Sunken };

constexpr int kCellPitch = 24;
constexpr int kHoverMin = 3;

struct StripGeometry {
    Strip strip;
    const char* name; // the control's name
    Orientation orientation;
    int cells;
    int hoverMax;     // hover range: kHoverMin .. hoverMax
    bool pressMinSet; // press range lower limit kHoverMin, else none
    bool pressMaxSet;
    int pressMax;
    bool pressTakesFocus;     // the help strip takes the focus before anything else on a press
    bool pressRunsEvents;     // pending events run once before the sunken frame of a press
    bool sunkenSideEvents;    // the left-button hover's sunken frame lets events run after each side
    bool focusLossCellEvents; // the focus-loss repaint lets events run after each cell
    QStringList tooltips;     // by cell k = 1 .. cells
};

const StripGeometry& Geometry(Strip s);
// In the order ResetToolbarButtons visits them.
const QList<Strip>& ResetOrder();

// The cell under the pointer: the whole-number part of p / 24, the fraction dropped toward zero.
int CellAt(double p);
// The 25 x 25 outline of cell i (top-left and bottom-right pixels inclusive).
QRect FrameRect(Orientation o, int cell);
bool InHoverRange(const StripGeometry& g, double p);
bool InPressRange(const StripGeometry& g, double p);
// How far the flat repaint goes: cells 0 .. FlatRepaintLast(L) for a strip L pixels long.
int FlatRepaintLast(int length);

QColor RaisedLight(); // white
QColor RaisedShade(); // grey 150
QColor FlatColor();   // the strips' background, 3-D light

// Draws the frame of a cell in a look; afterSide runs after each of the four sides when given.
void DrawFrame(PictureBox& box, Orientation o, int cell, Look look, const std::function<void()>& afterSide = {});
// Draws every frame of the strip flat; afterCell runs after each when given.
void FlatRepaint(PictureBox& box, Orientation o, const std::function<void()>& afterCell = {});

// The main window's picture box of a strip.
PictureBox* StripBox(mdiMain& m, Strip s);

} // namespace strips
