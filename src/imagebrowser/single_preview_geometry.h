#pragma once
// The single-image window's layout, in twips: the close button at the top left, the picture under it,
// the path beside the button; the window just large enough for the picture.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace single_preview_geometry {

struct Layout {
    int pictureLeft = 0;
    int pictureTop = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    int labelLeft = 0;
    int labelTop = 0;
    int labelWidth = 0;
};

// pictureWidth and pictureHeight include the picture box's border; the button stands at (0, 0).
Layout Compute(int pictureWidth, int pictureHeight, int closeWidth, int closeHeight);

// The window on the screen, in pixels: its inner size held so that the window and its frame (title bar
// and borders) fit the available area, and the frame's top-left corner that centres it there.
struct Placement {
    QSize inner;
    QPoint frameTopLeft;
};
Placement FitOnScreen(const QSize& inner, const QRect& available, const QMargins& frame);

} // namespace single_preview_geometry
