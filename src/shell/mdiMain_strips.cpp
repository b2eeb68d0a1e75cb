/*
 * Draws the hover and press feedback of six toolbar strips, each a picture box divided into cells
 * of kCellPitch along its length. A geometry row per strip gives its orientation, the ranges that
 * react, a tooltip per cell and whether events are run while drawing. The window's mouse-move,
 * mouse-down and lost-focus handlers forward to Hover, Press and FocusLost, which look up that row
 * and the strip's box. Hover flattens the whole strip and then raises or sinks the cell under the
 * pointer, Press sinks that cell, and focus loss and ResetToolbarButtons flatten the strip.
 * Whenever events are run, the box is held by a QPointer and drawing stops if the box has been
 * destroyed.
 */
#include "platform/picture_box.h"
#include "platform/system_colors.h"
#include "platform/vb_events.h"
#include "platform/vb_math.h"
#include "shell/main_window.h"
#include "shell/toolbar_strips.h"

#include <QCoreApplication>
#include <QPointer>
#include <cmath>

namespace strips {

namespace {
// An alias, not a wrapper: unlike the panel's DoEvents, it adds no check of whether the main
// window is loaded or visible before events run.
constexpr auto RunEvents = vb::DoEvents;

// Geometry looks rows up by the Strip value's integer, so a row's position must match its enum
// value. Cell i gets tooltip i, and a cell past the end of the list gets an empty tooltip through
// QList::value.
const QList<StripGeometry>& Table() {
    static const QList<StripGeometry> table{
        {Strip::Right,
         "picRight",
         Orientation::Vertical,
         5,
         119,
         false,
         true,
         120,
         false,
         false,
         false,
         false,
         {QStringLiteral("Self Constructions Building Window"), QStringLiteral("Properties Window"),
          QStringLiteral("Image Browser Window"), QStringLiteral("Memo Pad Window"),
          QStringLiteral("Construtions Browser Window")}},
        {Strip::Left,
         "picLeft",
         Orientation::Vertical,
         10,
         235,
         true,
         true,
         235,
         false,
         true,
         true,
         false,
         {QStringLiteral("New File"), QStringLiteral("Open File"), QStringLiteral("Save File"),
          QStringLiteral("Save all open files with known file path"), QStringLiteral("Print"), QStringLiteral("Cut"),
          QStringLiteral("Copy"), QStringLiteral("Paste"), QStringLiteral("Find Phrase"),
          QStringLiteral("Preview in selected Browser or Application")}},
        {Strip::Java,
         "picJava",
         Orientation::Vertical,
         2,
         43,
         true,
         true,
         235,
         false,
         true,
         true,
         false,
         {QStringLiteral("Compile"), QStringLiteral("Applet Viewer")}},
        {Strip::Bottom,
         "picBottom",
         Orientation::Vertical,
         2,
         43,
         true,
         true,
         259,
         true,
         true,
         true,
         false,
         {QStringLiteral("Open Help Manual"), QStringLiteral("Info ...")}},
        {Strip::Buttons,
         "picButtons",
         Orientation::Horizontal,
         17,
         407,
         false,
         false,
         0,
         false,
         false,
         false,
         true,
         {QStringLiteral("Insert Font Settings"), QStringLiteral("Bold"), QStringLiteral("Italic"),
          QStringLiteral("Underlined"), QStringLiteral("Striketrough"), QStringLiteral("Next Line"),
          QStringLiteral("Left aligned"), QStringLiteral("Right aligned"), QStringLiteral("Centered"),
          QStringLiteral("Insert Link"), QStringLiteral("Insert Image"), QStringLiteral("Horicontal Rule"),
          QStringLiteral("Insert unsorted list"), QStringLiteral("Insert sorted list"), QStringLiteral("Insert table"),
          QStringLiteral("Insert Frame"), QStringLiteral("Insert Meta Tags")}},
        {Strip::HtmlTextOptions,
         "picHtmlTextOptions",
         Orientation::Horizontal,
         8,
         191,
         false,
         false,
         0,
         false,
         false,
         false,
         true,
         {QStringLiteral("Highlight Borders Tags"), QStringLiteral("Highlight Header Tags"),
          QStringLiteral("Highlight Body Tags"), QStringLiteral("Normal Font Size"), QStringLiteral("Larger Font Size"),
          QStringLiteral("Smaller Font Size"), QStringLiteral("Faintness Font Look"),
          QStringLiteral("Stronger Font Look")}},
    };
    return table;
}
} // namespace

// at() needs a valid index, so every Strip value must have a row.
const StripGeometry& Geometry(Strip s) {
    return Table().at(static_cast<int>(s));
}

// The order in which ResetToolbarButtons flattens the strips, running events after each one; each
// of the six strips appears exactly once.
const QList<Strip>& ResetOrder() {
    static const QList<Strip> order{Strip::Buttons, Strip::Left,  Strip::Java,
                                    Strip::Bottom,  Strip::Right, Strip::HtmlTextOptions};
    return order;
}

// Truncation rounds toward zero: a position 2.7 pitches along gives cell 2, and any position less
// than one pitch before the start also gives cell 0, not -1.
int CellAt(double p) {
    return static_cast<int>(std::trunc(p / kCellPitch));
}

// A QRect built from two corners includes both of them, so each frame is 25 by 25 pixels. Across
// the strip it spans 0 to 24, and along it cell n starts at n pitches plus one.
QRect FrameRect(Orientation o, int cell) {
    const int t = kCellPitch * cell + 1;
    return o == Orientation::Vertical ? QRect(QPoint(0, t), QPoint(24, t + 24))
                                      : QRect(QPoint(t, 0), QPoint(t + 24, 24));
}

// Both bounds are inclusive; the lower bound is shared by all strips and the upper bound is set
// per strip.
bool InHoverRange(const StripGeometry& g, double p) {
    return p >= kHoverMin && p <= g.hoverMax;
}

// A bound whose flag is unset is not checked, so a strip with neither flag reacts to a press
// anywhere; the lower bound is the same shared value that hover uses.
bool InPressRange(const StripGeometry& g, double p) {
    return (!g.pressMinSet || p >= kHoverMin) && (!g.pressMaxSet || p <= g.pressMax);
}

int FlatRepaintLast(int length) {
    return static_cast<int>(vb::RoundHalfEven(length / double(kCellPitch)));
}

// The raised and sunken looks use fixed colours. A flat frame draws all four sides in the system's
// 3D light colour, so flattening paints over either look with a single colour.
QColor RaisedLight() {
    return QColor(255, 255, 255);
}
QColor RaisedShade() {
    return QColor(150, 150, 150);
}
QColor FlatColor() {
    return syscolors::ThreeDLight();
}

// When afterSide is given, it runs after each of the four lines; a null function draws the whole
// frame with nothing run in between.
void DrawFrame(PictureBox& box, Orientation o, int cell, Look look, const std::function<void()>& afterSide) {
    const QRect r = FrameRect(o, cell);
    QColor nearSides = FlatColor(), farSides = FlatColor();
    if (look == Look::Raised) {
        nearSides = RaisedLight();
        farSides = RaisedShade();
    } else if (look == Look::Sunken) {
        nearSides = RaisedShade();
        farSides = RaisedLight();
    }
    // Top and left first, so the far sides own the top-right and bottom-left corners.
    const int x0 = r.left(), y0 = r.top(), x1 = r.right(), y1 = r.bottom();
    // The colour members refer to nearSides and farSides, which outlive the loop that reads them.
    const struct {
        int ax, ay, bx, by;
        const QColor& c;
    } sides[4] = {{x0, y0, x1, y0, nearSides},
                  {x0, y0, x0, y1, nearSides},
                  {x1, y0, x1, y1, farSides},
                  {x0, y1, x1, y1, farSides}};
    // Events run between the sides may close the window that holds the strip.
    const QPointer<PictureBox> alive(&box);
    for (const auto& s : sides) {
        box.Line(s.ax, s.ay, s.bx, s.by, s.c);
        if (afterSide) {
            afterSide();
            if (!alive) return;
        }
    }
}

// length is the strip's inner extent along its orientation. Each cell's flat frame is drawn before
// afterCell runs, and the loop stops as soon as the box is gone.
void FlatRepaint(PictureBox& box, Orientation o, const std::function<void()>& afterCell) {
    const int length = o == Orientation::Vertical ? box.ScaleHeight() : box.ScaleWidth();
    const int last = FlatRepaintLast(length);
    const QPointer<PictureBox> alive(&box);
    for (int i = 0; i <= last; ++i) {
        DrawFrame(box, o, i, Look::Flat);
        if (afterCell) {
            afterCell();
            if (!alive) return;
        }
    }
}

} // namespace strips

namespace strips {
// A value outside the six named strips gives null, and every caller checks for null before
// drawing.
PictureBox* StripBox(mdiMain& m, Strip s) {
    switch (s) {
    case Strip::Right:
        return m.picRight;
    case Strip::Left:
        return m.picLeft;
    case Strip::Java:
        return m.picJava;
    case Strip::Bottom:
        return m.picBottom;
    case Strip::Buttons:
        return m.picButtons;
    case Strip::HtmlTextOptions:
        return m.picHtmlTextOptions;
    }
    return nullptr;
}
} // namespace strips

namespace {
using strips::Strip;
using strips::StripBox;

// Only this coordinate is tested against the ranges; the coordinate across the strip is never
// checked.
double AlongStrip(const strips::StripGeometry& g, double x, double y) {
    return g.orientation == strips::Orientation::Vertical ? y : x;
}

// buttons must equal vbLeftButton exactly for the sunken look. With another button or a
// combination, the strip is only flattened, but the tooltip is still set.
void Hover(mdiMain& m, Strip s, int buttons, double x, double y) {
    const strips::StripGeometry& g = strips::Geometry(s);
    PictureBox* box = StripBox(m, s);
    if (!box) return;
    // Every movement takes the focus, also in the dead zones.
    box->setFocus(Qt::MouseFocusReason);
    const double p = AlongStrip(g, x, y);
    if (!strips::InHoverRange(g, p)) return;
    strips::FlatRepaint(*box, g.orientation);
    const int i = strips::CellAt(p);
    const QPointer<PictureBox> alive(box);
    if (buttons == 0) {
        strips::DrawFrame(*box, g.orientation, i, strips::Look::Raised);
    } else if (buttons == vb::vbLeftButton) {
        strips::DrawFrame(*box, g.orientation, i, strips::Look::Sunken,
                          g.sunkenSideEvents ? std::function<void()>(strips::RunEvents) : nullptr);
    }
    // The sunken frame's events may have closed the window.
    if (alive) box->setToolTip(g.tooltips.value(i));
}

// Unlike Hover, the strip is not flattened first: the sunken frame is drawn over whatever is
// already there, and no events run between its sides.
void Press(mdiMain& m, Strip s, double x, double y) {
    const strips::StripGeometry& g = strips::Geometry(s);
    PictureBox* box = StripBox(m, s);
    if (!box) return;
    if (g.pressTakesFocus) box->setFocus(Qt::MouseFocusReason);
    const double p = AlongStrip(g, x, y);
    if (!strips::InPressRange(g, p)) return;
    // Events run before the frame is drawn; if they destroy the box, nothing is drawn.
    if (g.pressRunsEvents) {
        const QPointer<PictureBox> alive(box);
        strips::RunEvents();
        if (!alive) return;
    }
    strips::DrawFrame(*box, g.orientation, strips::CellAt(p), strips::Look::Sunken);
}

// Flattens the whole strip, running events after each cell only for strips whose geometry asks for
// it.
void FocusLost(mdiMain& m, Strip s) {
    const strips::StripGeometry& g = strips::Geometry(s);
    PictureBox* box = StripBox(m, s);
    if (!box) return;
    strips::FlatRepaint(*box, g.orientation,
                        g.focusLossCellEvents ? std::function<void()>(strips::RunEvents) : nullptr);
}
} // namespace

// The second argument is ignored by all six move handlers.
void mdiMain::picRight_MouseMove(int button, int, double x, double y) {
    Hover(*this, Strip::Right, button, x, y);
}
void mdiMain::picLeft_MouseMove(int button, int, double x, double y) {
    Hover(*this, Strip::Left, button, x, y);
}
void mdiMain::picJava_MouseMove(int button, int, double x, double y) {
    Hover(*this, Strip::Java, button, x, y);
}
void mdiMain::picBottom_MouseMove(int button, int, double x, double y) {
    Hover(*this, Strip::Bottom, button, x, y);
}
void mdiMain::picButtons_MouseMove(int button, int, double x, double y) {
    Hover(*this, Strip::Buttons, button, x, y);
}
void mdiMain::picHtmlTextOptions_MouseMove(int button, int, double x, double y) {
    Hover(*this, Strip::HtmlTextOptions, button, x, y);
}

// The pressed button is ignored: a press with any button sinks the cell, while movement sinks it
// only with the left button held.
void mdiMain::picRight_MouseDown(int, int, double x, double y) {
    Press(*this, Strip::Right, x, y);
}
void mdiMain::picLeft_MouseDown(int, int, double x, double y) {
    Press(*this, Strip::Left, x, y);
}
void mdiMain::picJava_MouseDown(int, int, double x, double y) {
    Press(*this, Strip::Java, x, y);
}
void mdiMain::picBottom_MouseDown(int, int, double x, double y) {
    Press(*this, Strip::Bottom, x, y);
}
void mdiMain::picButtons_MouseDown(int, int, double x, double y) {
    Press(*this, Strip::Buttons, x, y);
}
void mdiMain::picHtmlTextOptions_MouseDown(int, int, double x, double y) {
    Press(*this, Strip::HtmlTextOptions, x, y);
}

// Losing focus flattens the strip, so a raised or sunken cell does not stay drawn once the focus
// has gone elsewhere.
void mdiMain::picRight_LostFocus() {
    FocusLost(*this, Strip::Right);
}
void mdiMain::picLeft_LostFocus() {
    FocusLost(*this, Strip::Left);
}
void mdiMain::picJava_LostFocus() {
    FocusLost(*this, Strip::Java);
}
void mdiMain::picBottom_LostFocus() {
    FocusLost(*this, Strip::Bottom);
}
void mdiMain::picButtons_LostFocus() {
    FocusLost(*this, Strip::Buttons);
}
void mdiMain::picHtmlTextOptions_LostFocus() {
    FocusLost(*this, Strip::HtmlTextOptions);
}

namespace mPublic {
void ResetToolbarButtons() {
    // Flattening must never load the main window.
    for (Strip s : strips::ResetOrder()) {
        // Checked for every strip: the events run after each may unload the window.
        if (!MainWindowLoaded()) return;
        // A strip whose box is null is skipped, but events are still run after it.
        if (PictureBox* box = StripBox(MainWindow(), s)) strips::FlatRepaint(*box, strips::Geometry(s).orientation);
        strips::RunEvents();
    }
}
} // namespace mPublic
