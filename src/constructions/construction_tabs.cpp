// The two-tab strips drawn on picConstructionsTab (which tree is shown) and on picTagDescription
// (whether the description pane shows the help text or the html source), and their handlers.
#include "imagebrowser/two_tab_strip.h"
#include "platform/picture_box.h"
#include "platform/system_colors.h"
#include "platform/tree_view.h"
#include "platform/vb_label.h"
#include "platform/vb_math.h"
#include "shell/main_window.h"

#include <QApplication>
#include <cmath>

namespace {

constexpr int kTabWidth = 80;
constexpr int kTabBand = 13;

QColor Black() {
    return QColor(0, 0, 0);
}
QColor Grey() {
    return QColor(128, 128, 128);
}

// A value as a 16-bit integer (halves to even); false when it does not fit, so the step is skipped.
bool ToInt16(double v, int16_t& out) {
    const double r = vb::RoundHalfEven(v);
    if (!std::isfinite(r) || r < -32768 || r > 32767) return false;
    out = static_cast<int16_t>(r);
    return true;
}

int16_t NumberOf(const QString& text) {
    int16_t n = 0;
    ToInt16(vb::Val(text), n);
    return n;
}

// The tabs' labels: small black text without background. The designed face is not on this platform;
// the application's sans face stands in for it.
void SetLabelFont(PictureBox* strip, bool bold) {
    QFont f = QApplication::font();
    f.setPointSizeF(7);
    f.setBold(bold);
    // The drawing font, not the widget's: the description text inside the strip keeps its own.
    strip->setPrintFont(f);
    strip->setForeColor(Black());
    strip->FontTransparent = true;
}

void DrawLabel(PictureBox* strip, double x, double y, const QString& text) {
    strip->CurrentX = x;
    strip->CurrentY = y;
    strip->Print(text);
}

void FillBox(PictureBox* s, int x1, int y1, int x2, int y2, const QColor& c) {
    s->Box(x1, y1, x2, y2, c, true);
}

// The band of the tabs, rows T to T + 13 with T = height - 14.
bool InTabBand(const QWidget* strip, double y, int16_t& T) {
    if (!ToInt16(strip->height() - kTabBand - 1, T)) return false;
    return T <= y && y <= T + kTabBand;
}

} // namespace

// The constructions strip has the geometry of the shared two-tab strip; it differs in its labels and
// in drawing its lines through their end points.
void mdiMain::DrawConstructionsTabs(int16_t tab) {
    two_tab_strip::Style st;
    st.background = syscolors::ThreeDLight();
    st.fillTab1 = syscolors::Window();
    st.fillTab2 = syscolors::Window();
    // Tab 1 is centred by the width of "   html   " but drawn as "     html   ".
    st.tab1ActiveLabel = QStringLiteral("     html   ");
    st.tab1InactiveLabel = QStringLiteral("     html   ");
    st.tab1Measure = QStringLiteral("   html   ");
    st.tab2Label = QStringLiteral("self builded");
    st.lastPixel = true;
    two_tab_strip::Draw(picConstructionsTab, tab, st);
}

void mdiMain::DrawDescriptionTabs(int16_t tab) {
    PictureBox* s = picTagDescription;
    int16_t R = 0;
    int16_t T = 0;
    ToInt16(s->ScaleWidth() - 1, R);
    ToInt16(s->ScaleHeight() - kTabBand - 1, T);
    const QColor win = syscolors::Window();
    const QColor black = Black();
    const QColor grey = Grey();

    s->Cls();
    FillBox(s, 0, 0, R, 0, black);
    FillBox(s, 0, 0, 0, T, black);
    FillBox(s, R, 0, R, T, black);
    if (tab == 1)
        FillBox(s, 0, T, 5, T, black);
    else if (tab == 2)
        FillBox(s, 0, T, 80, T, black);
    FillBox(s, 80, T, R, T, black);
    FillBox(s, 1, 1, R - 1, T - 1, win);

    if (tab == 1) {
        FillBox(s, 10, T + 7, 80, T + 8, win);
        s->Line(85, T + 13, 165, T + 13, grey);
        s->Line(85, T + 13, 79, T, black);
        s->Line(165, T + 13, 171, T, black);
        s->Line(164, T + 13, 170, T, grey);
        FillBox(s, 11, T, 79, T + 12, win);
        FillBox(s, 6, T, 84, T, win);
        FillBox(s, 7, T + 1, 83, T + 2, win);
        FillBox(s, 8, T + 3, 82, T + 4, win);
        FillBox(s, 9, T + 5, 81, T + 6, win);
        s->Line(5, T, 11, T + 13, black);
        s->Line(11, T + 13, 79, T + 13, grey);
        s->Line(79, T + 13, 85, T, black);
    } else if (tab == 2) {
        s->Line(5, T, 11, T + 13, black);
        s->Line(11, T + 13, 79, T + 13, grey);
        s->Line(79, T + 13, 85, T, black);
        s->Line(80, T + 13, 86, T, grey);
        s->Line(85, T + 13, 165, T + 13, s->ForeColor()); // black since the first redraw
        s->Line(85, T + 13, 79, T, black);
        s->Line(165, T + 13, 171, T, black);
        s->Line(164, T + 13, 170, T, grey);
        FillBox(s, 86, T, 164, T + 12, win);
        FillBox(s, 80, T, 169, T, win);
        FillBox(s, 81, T + 1, 169, T + 2, win);
        FillBox(s, 82, T + 3, 168, T + 4, win);
        FillBox(s, 83, T + 5, 167, T + 6, win);
        FillBox(s, 84, T + 7, 166, T + 8, win);
        FillBox(s, 85, T + 9, 165, T + 10, win);
    } else {
        return; // the frame and the content area only
    }

    const QString help = QStringLiteral("     help text");
    const QString source = tab == 2 ? QStringLiteral("     html source") : QStringLiteral("    html source");
    SetLabelFont(s, tab == 1);
    DrawLabel(s, (kTabWidth - s->TextWidth(help)) / 2, T + (kTabBand - s->TextHeight(help)) / 2, help);
    SetLabelFont(s, tab == 2);
    DrawLabel(s, (kTabWidth - s->TextWidth(source)) / 2 + kTabWidth, T + (kTabBand - s->TextHeight(source)) / 2,
              source);
}

void mdiMain::picConstructionsTab_MouseDown(int, int, double x, double y) {
    SetTitlebarColor(2);
    const int hit = two_tab_strip::HitTest(x, y, picConstructionsTab->height());
    if (hit == 1) {
        trwConstructions->setVisible(true);
        trwSelfBuildedConstructions->setVisible(false);
        DrawConstructionsTabs(1);
    } else if (hit == 2) {
        trwConstructions->setVisible(false);
        trwSelfBuildedConstructions->setVisible(true);
        DrawConstructionsTabs(2);
    }
}

void mdiMain::picConstructionsTab_GotFocus() {
    SetTitlebarColor(2);
}

void mdiMain::picConstructionsTab_Resize() {
    // The tree's own visibility, not whether the panel happens to be on the screen.
    DrawConstructionsTabs(trwConstructions->isHidden() ? 2 : 1);
}

void mdiMain::picTagDescription_MouseDown(int, int, double x, double y) {
    int16_t T = 0;
    if (!InTabBand(picTagDescription, y, T)) return;
    // The tree the description refers to: "1" the self-built tree, anything else the standard tree.
    const int16_t tree = NumberOf(trwSelfBuildedConstructions->Tag);
    if (0 <= x && x <= kTabWidth) {
        picTagDescription->Tag = QStringLiteral("1");
        DrawDescriptionTabs(1);
        ShowConstructionDescription(1, tree);
    } else if (kTabWidth < x && x <= 2 * kTabWidth) {
        DrawDescriptionTabs(2);
        ShowConstructionDescription(2, tree);
        picTagDescription->Tag = QStringLiteral("2");
    }
}

void mdiMain::picTagDescription_Resize() {
    int16_t tab = 0;
    if (ToInt16(vb::Val(picTagDescription->Tag), tab)) DrawDescriptionTabs(tab);
    lblTagDescription->move(3, 1);
    const int width = picTagDescription->width() - 10;
    const int height = picTagDescription->height() - 20;
    if (width >= 0) lblTagDescription->resize(width, lblTagDescription->height());
    if (height >= 0) lblTagDescription->resize(lblTagDescription->width(), height);
}

void mdiMain::picTagDescription_GotFocus() {
    SetTitlebarColor(4);
}
void mdiMain::picTagDescription_LostFocus() {
    SetTitlebarColor(0);
}
