#pragma once
// The pictures of the assistants, drawn in code: the frameset layouts (from the layout table), the
// colour window's colour field, hue strip and grey ramp, the font-colour popup's palette, and the
// pipette pointer of the colour pictures.
#include <QCursor>
#include <QImage>
#include <QRgb>

namespace assistant_pictures {

// 64 x 47: the outline and the dividing lines of the layout, dashed black on pale yellow.
QImage LayoutPicture(int layout);
constexpr QRgb kLayoutGround = 0xFFFFFFC8;

// 278 x 277: hues from magenta (left) over blue, cyan, green and yellow to red (right); from nearly
// white at the top through the full colours in the middle to nearly black at the bottom.
QImage ColorField();
// 278 x 50: fully saturated, fully bright hues from red over yellow, green, cyan, blue and magenta back
// to red.
QImage HueStrip();
// 278 x 42: one grey per column from black to white, every level 0 to 255 present.
QImage GreyRamp();

// The 48 colours of the font-colour palette, row 0 to 5, column 0 to 7.
QRgb PaletteColor(int row, int column);
constexpr int kPaletteRows = 6;
constexpr int kPaletteColumns = 8;
// 139 x 104: the cells on a light grey ground; cell (r, k) covers x = 2 + 17k to 17 + 17k and
// y = 2 + 17r to 17 + 17r, a black frame around a 14 x 14 interior of its colour.
QImage FontPalette();
constexpr QRgb kPaletteGround = 0xFFC0C0C0;

// A pipette; its hot spot is the tip.
QCursor PipetteCursor();

} // namespace assistant_pictures
