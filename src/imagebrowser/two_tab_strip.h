#pragma once
// The two-tab strip drawn pixel by pixel into a picture box (the image browser's selection / file list
// tabs, the compiler-message window's compiler / output tabs), and the hit test that maps a press on
// it to a tab. The windows differ only in the style.
#include <QColor>
#include <QString>
#include <cstdint>

class PictureBox;

namespace two_tab_strip {

struct Style {
    QColor background;  // the strip is cleared to it
    QColor fillTab1;    // body of tab 1 when it is active
    QColor fillTab2;    // body of tab 2 when it is active
    bool edgeLines = false; // two lines in the fill colour along tab 1's left edge when tab 1 is active
    QString tab1ActiveLabel;
    QString tab1InactiveLabel;
    QString tab1Measure; // centring text of tab 1; empty: the label as drawn
    QString tab2Label;
    QString tab2Measure; // empty: the label as drawn
    // true: a line covers both end points; false: it stops one pixel short of its end point.
    bool lastPixel = false;
};

// The image browser's strip: " selection" / "    file list" on the button face.
Style BrowserStyle();
// The compiler-message window's strip: "  compiler" / "output" on the 3-D light colour.
Style CompilerStyle();

// Draws the strip with activeTab (1 or 2) active; any other value leaves it cleared to the background.
void Draw(PictureBox* strip, int16_t activeTab, const Style& style);

// The tab a press at (x, y) hits, for a drawing area stripHeight pixels high: 1, 2, or 0 for none.
int HitTest(double x, double y, int stripHeight);

} // namespace two_tab_strip
