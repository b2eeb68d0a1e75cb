/*
 * Draws a strip of two tabs into a picture box from fixed pixel coordinates, and maps a press on
 * it to a tab. Draw clears the box to the style's background, outlines the inactive tab, fills the
 * active tab's stepped body, then outlines the active tab so it sits in front. It then labels both
 * tabs and draws a baseline that turns to the fill colour under the active tab, so that tab reads
 * as open. HitTest splits presses on the same 80-pixel tab width.
 */
#include "imagebrowser/two_tab_strip.h"

#include "platform/picture_box.h"
#include "platform/system_colors.h"
#include "platform/vb_math.h"

#include <QApplication>
#include <cmath>

namespace two_tab_strip {

namespace {

// Tab 1 spans x 0 to 80 and tab 2 spans x 80 to 160; Label centres on this width and HitTest
// divides on it.
constexpr int kTabWidth = 80;
constexpr int kTabBand = 13;

struct Segment {
    int x1, y1, x2, y2;
};

// Top edge, right edge, left edge of each tab.
constexpr Segment kOutline[2][3] = {
    {{14, 5, 75, 5}, {80, 18, 74, 5}, {7, 18, 14, 5}},
    {{82, 5, 157, 5}, {162, 18, 156, 5}, {75, 18, 82, 5}},
};

// The body of the active tab, widening in steps towards the bottom.
constexpr Segment kFill[2][6] = {
    {{14, 6, 74, 18}, {8, 18, 81, 18}, {10, 16, 79, 17}, {11, 14, 78, 15}, {12, 12, 77, 13}, {13, 10, 75, 12}},
    {{82, 6, 156, 18}, {76, 18, 161, 18}, {78, 16, 161, 17}, {79, 14, 160, 15}, {80, 12, 159, 13}, {81, 10, 158, 12}},
};

void Outline(PictureBox* s, int tab, const Style& st) {
    for (const Segment& g : kOutline[tab - 1])
        s->Line(g.x1, g.y1, g.x2, g.y2, Qt::black, st.lastPixel);
}

void Label(PictureBox* s, int left, bool active, const QString& text, const QString& measure) {
    QFont f = QApplication::font();
    f.setPointSizeF(7);
    f.setBold(active);
    s->setFont(f);
    s->setForeColor(Qt::black);
    s->FontTransparent = true;
    const QString m = measure.isEmpty() ? text : measure;
    // Centring uses the measure text, so padded labels centre on their bare word. Example: a
    // measure 40 pixels wide in tab 2 starts at 80 + (80 - 40) / 2 = 100.
    s->CurrentX = left + (kTabWidth - s->TextWidth(m)) / 2;
    s->CurrentY = s->TextHeight(text) / 1.5;
    s->Print(text);
}

} // namespace

Style BrowserStyle() {
    Style st;
    st.background = syscolors::ButtonFace();
    st.fillTab1 = syscolors::Window();
    st.fillTab2 = syscolors::Window();
    st.tab1ActiveLabel = QStringLiteral(" selection");
    st.tab1InactiveLabel = QStringLiteral("  selection");
    st.tab2Label = QStringLiteral("    file list");
    return st;
}

Style CompilerStyle() {
    Style st;
    st.background = syscolors::ThreeDLight();
    st.fillTab1 = syscolors::InactiveBorder();
    st.fillTab2 = syscolors::Window();
    st.edgeLines = true;
    st.tab1ActiveLabel = QStringLiteral("  compiler");
    st.tab1InactiveLabel = QStringLiteral("  compiler");
    st.tab1Measure = QStringLiteral("compiler");
    st.tab2Label = QStringLiteral("output");
    st.tab2Measure = QStringLiteral("output");
    return st;
}

void Draw(PictureBox* s, int16_t activeTab, const Style& st) {
    // Either branch leaves an empty box, so each redraw starts from nothing.
    if (s->BackColor() != st.background)
        s->setBackColor(st.background); // clears the drawing
    else
        s->Cls();
    if (activeTab != 1 && activeTab != 2) return;
    const int inactive = activeTab == 1 ? 2 : 1;
    const QColor fill = activeTab == 1 ? st.fillTab1 : st.fillTab2;

    // The active tab's fill covers part of the inactive outline where the tabs overlap, for
    // example x 75 to 81 at y 18.
    Outline(s, inactive, st);
    for (const Segment& g : kFill[activeTab - 1])
        s->Box(g.x1, g.y1, g.x2, g.y2, fill, true);
    if (st.edgeLines && activeTab == 1) {
        s->Line(7, 19, 14, 6, fill, st.lastPixel);
        s->Line(7, 20, 14, 7, fill, st.lastPixel);
    }
    Outline(s, activeTab, st);

    Label(s, 0, activeTab == 1, activeTab == 1 ? st.tab1ActiveLabel : st.tab1InactiveLabel, st.tab1Measure);
    Label(s, kTabWidth, activeTab == 2, st.tab2Label, st.tab2Measure);

    const bool e = st.lastPixel;
    if (activeTab == 1) {
        s->Line(1, 19, 7, 19, Qt::black, e);
        s->Line(8, 19, 81, 19, fill, e);
        s->Line(81, 19, 10000, 19, Qt::black, e);
    } else {
        s->Line(1, 19, 5, 19, Qt::black, e);
        s->Line(6, 19, 75, 19, Qt::black, e);
        s->Line(76, 19, 162, 19, fill, e);
        s->Line(163, 19, 10000, 19, Qt::black, e);
    }
}

int HitTest(double x, double y, int stripHeight) {
    // For example, stripHeight 20 gives top 6, so presses at y 6 to 19 count.
    const double top = vb::RoundHalfEven(stripHeight - 14.0);
    if (y < top || y > top + kTabBand) return 0;
    // x exactly 80 belongs to tab 1.
    if (x >= 0 && x <= kTabWidth) return 1;
    if (x > kTabWidth && x <= 2 * kTabWidth) return 2;
    return 0;
}

} // namespace two_tab_strip
