// The drawn two-tab strips of the constructions pane and the description pane, and their tab switching.
#include "main_window_fixture.h"
#include "platform/picture_box.h"
#include "platform/system_colors.h"
#include "platform/tree_view.h"
#include "platform/vb_label.h"
#include "platform/vb_timer.h"
#include "shell/main_window.h"
#include "test_support.h"

#include <QtTest>
#include <memory>

namespace {

// The four colours the probes can expect; colourOf turns each into the exact QColor a pixel is
// compared with.
enum Ink { Black, Window, Back, Grey };

// Window and Back are read from the system colours on each call, so the expected pixels follow the
// current theme, while Black and Grey are fixed RGB values; the empty colour after the switch is
// reached only for a value outside the enum.
QColor colourOf(Ink ink) {
    switch (ink) {
    case Black:
        return QColor(0, 0, 0);
    case Window:
        return syscolors::Window();
    case Back:
        return syscolors::ThreeDLight();
    case Grey:
        return QColor(128, 128, 128);
    }
    return {};
}

// One pixel check: a position in the strip's own coordinates and the colour it must have after a
// draw.
struct Probe {
    int x, y;
    Ink ink;
};

// Dark pixels in a rectangle of the strip (the glyphs of a label).
int darkPixels(const PictureBox* s, const QRect& r) {
    // Both edges of the rectangle are included, because the loops run up to bottom() and right();
    // QRect(16, 7, 57, 11), for example, covers x 16..72 and y 7..17, which is 627 pixels. A pixel
    // counts as dark when its HSL lightness, on a 0..255 scale, is below 100.
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (s->Point(x, y).lightness() < 100) ++n;
    return n;
}

} // namespace

// Registers QList<Probe> with the meta-type system, which addColumn<QList<Probe>> and QFETCH need
// in order to store and read the probe lists.
Q_DECLARE_METATYPE(QList<Probe>)

class tst_construction_tabs : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog;
    // The fixture's main window, set once in initTestCase and shared by every test function; the
    // test does not own it.
    mdiMain* m = nullptr;

    // Sizes the strips as the panel layout leaves them in a 281-pixel panel of 600 pixels' height.
    void sizeStrips() {
        // init calls this before each test, so a strip resized by one test starts the next at 274
        // by 20 and 274 by 149.
        m->picConstructionsTab->resize(274, 20);
        // The band of tabs takes the bottom 14 rows: 149 - 14 = 135, so the band runs over rows
        // 135..148.
        m->picTagDescription->resize(274, 149); // R = 273, T = 135
    }

    // The first wrong pixel stops the loop, because QVERIFY2 returns from this helper; its message
    // gives the coordinates and the colour actually found as #rrggbb.
    static void checkProbes(const PictureBox* s, const QList<Probe>& probes) {
        for (const Probe& p : probes) {
            const QColor got = s->Point(p.x, p.y);
            QVERIFY2(got == colourOf(p.ink),
                     qPrintable(QStringLiteral("(%1,%2) is %3").arg(p.x).arg(p.y).arg(got.name())));
        }
    }

private slots:
    // The window is shown and exposed once, before any test draws into its picture boxes.
    void initTestCase() {
        // init replaces this object before each test, and the replacement destroys the previous
        // one.
        prog = std::make_unique<TempProgramFolder>();
        m = &main_window_fixture::WithoutDatabaseLoad();
        m->show();
        QVERIFY(QTest::qWaitForWindowExposed(m));
        // The looks must differ for the probes to tell them apart.
        QVERIFY(syscolors::Window() != syscolors::ThreeDLight());
    }

    // Runs before each test function.
    void init() {
        prog = std::make_unique<TempProgramFolder>();
        sizeStrips();
    }

    void cleanupTestCase() { UnloadMainWindow(); }

    // Each row gives the tab number to draw and the pixels that picture must show.
    void constructionsStrip_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QList<Probe>>("probes");
        // With tab 1 in front, the bottom row 19 is window-coloured under the front tab (8 and 40
        // are probed) and black from 81 to the right edge, and (75,18) is window-coloured.
        QTest::newRow("html in front") << 1 << QList<Probe>{{14, 5, Black},   {75, 5, Black},   {82, 5, Black},
                                                            {157, 5, Black},  {15, 7, Window},  {86, 7, Back},
                                                            {75, 18, Window}, {80, 18, Black},  {1, 19, Black},
                                                            {7, 19, Black},   {8, 19, Window},  {40, 19, Window},
                                                            {81, 19, Black},  {120, 19, Black}, {273, 19, Black}};
        // With tab 2 in front, the bottom row opens from 76 to 162 instead, and (75,18) turns
        // black, which is the pixel the switch tests use to tell the two pictures apart.
        QTest::newRow("self builded in front")
            << 2
            << QList<Probe>{{14, 5, Black},    {82, 5, Black},   {15, 7, Back},   {86, 7, Window}, {75, 18, Black},
                            {80, 18, Window},  {5, 19, Black},   {40, 19, Black}, {75, 19, Black}, {76, 19, Window},
                            {162, 19, Window}, {163, 19, Black}, {273, 19, Black}};
        // Any number other than 1 or 2 leaves the whole strip in the Back colour, with no outline
        // and no labels.
        QTest::newRow("other number: cleared")
            << 3 << QList<Probe>{{14, 5, Back}, {15, 7, Back}, {1, 19, Back}, {120, 19, Back}};
    }

    void constructionsStrip() {
        QFETCH(int, tab);
        QFETCH(QList<Probe>, probes);
        // Drawing 2 and then 1 before the tab under test means the probes for tab 3 would catch
        // any outline left over from either earlier picture.
        m->DrawConstructionsTabs(2); // a different picture first: a redraw replaces it whole
        m->DrawConstructionsTabs(1);
        m->DrawConstructionsTabs(static_cast<int16_t>(tab));
        checkProbes(m->picConstructionsTab, probes);
    }

    // Bold glyphs cover more pixels, so each label has more dark pixels on its active tab; the
    // check htmlInactive > 10 makes sure the label is drawn at all when its tab is inactive.
    void constructionsLabelsBoldOnTheActiveTab() {
        // Inside each tab, clear of its outline: only the label's glyphs are dark there.
        const QRect html(16, 7, 57, 11), self(88, 7, 63, 11);
        m->DrawConstructionsTabs(1);
        const int htmlActive = darkPixels(m->picConstructionsTab, html);
        const int selfInactive = darkPixels(m->picConstructionsTab, self);
        m->DrawConstructionsTabs(2);
        const int htmlInactive = darkPixels(m->picConstructionsTab, html);
        const int selfActive = darkPixels(m->picConstructionsTab, self);
        QVERIFY(htmlInactive > 10);
        QVERIFY(htmlActive > htmlInactive);
        QVERIFY(selfActive > selfInactive);
    }

    void descriptionStrip_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QList<Probe>>("probes");
        // T = 135, R = 273; tab 1 spans 5..85 at row T, tab 2 79..171.
        QTest::newRow("help text in front")
            << 1 << QList<Probe>{{0, 0, Black},     {273, 0, Black},  {0, 70, Black},    {273, 70, Black},
                                 {100, 50, Window}, {0, 135, Black},  {5, 135, Black},   {40, 135, Window},
                                 {80, 135, Window}, {85, 135, Black}, {200, 135, Black}, {40, 136, Window},
                                 {10, 142, Window}, {90, 136, Back},  {50, 148, Grey},   {100, 148, Grey},
                                 {171, 135, Black}, {170, 135, Grey}};
        // With tab 2 in front, row 135 is black under tab 1 (x = 40) and window-coloured from 80
        // to 169; (40,136) shows Back and (90,136) shows Window, the reverse of tab 1.
        QTest::newRow("html source in front")
            << 2 << QList<Probe>{{0, 0, Black},     {273, 70, Black},  {100, 50, Window},  {5, 135, Black},
                                 {40, 135, Black},  {80, 135, Window}, {169, 135, Window}, {170, 135, Grey},
                                 {171, 135, Black}, {200, 135, Black}, {40, 136, Back},    {90, 136, Window},
                                 {50, 148, Grey},   {100, 148, Black}};
        // With neither tab drawn, the outer black frame and the window-coloured interior remain;
        // the band is in the Back colour, with a black line on row 135 that starts at x = 80.
        QTest::newRow("other number: frame only")
            << 0
            << QList<Probe>{{0, 0, Black},    {273, 70, Black},  {100, 50, Window}, {40, 135, Back}, {79, 135, Back},
                            {80, 135, Black}, {200, 135, Black}, {40, 136, Back},   {90, 136, Back}, {100, 148, Back}};
    }

    void descriptionStrip() {
        QFETCH(int, tab);
        QFETCH(QList<Probe>, probes);
        // The other tab is drawn first, and tab 1 comes before tab 0, so a leftover picture cannot
        // satisfy the probes.
        m->DrawDescriptionTabs(tab == 1 ? 2 : 1);
        m->DrawDescriptionTabs(static_cast<int16_t>(tab));
        checkProbes(m->picTagDescription, probes);
    }

    void descriptionLabelsBoldOnTheActiveTab() {
        // Both rectangles start at row 136, just inside the band, and each lies within its own
        // tab.
        const QRect help(12, 136, 66, 11), source(92, 136, 70, 11);
        m->DrawDescriptionTabs(1);
        const int helpActive = darkPixels(m->picTagDescription, help);
        const int sourceInactive = darkPixels(m->picTagDescription, source);
        m->DrawDescriptionTabs(2);
        const int helpInactive = darkPixels(m->picTagDescription, help);
        const int sourceActive = darkPixels(m->picTagDescription, source);
        QVERIFY(helpInactive > 10);
        QVERIFY(helpActive > helpInactive);
        QVERIFY(sourceActive > sourceInactive);
    }

    // The labels' font stays with the strip: the description text inside it keeps its weight and size,
    // whichever tab was clicked last.
    void descriptionTextKeepsItsFont_data() {
        // x positions of successive clicks at row 140, inside the band: 40 falls on the help tab
        // and 120 on the source tab.
        QTest::addColumn<QList<double>>("clicksAt");
        QTest::newRow("help text") << QList<double>{40};
        QTest::newRow("html source") << QList<double>{120};
        QTest::newRow("html source, then help text") << QList<double>{120, 40};
        QTest::newRow("help text, then html source") << QList<double>{40, 120};
    }
    void descriptionTextKeepsItsFont() {
        QFETCH(QList<double>, clicksAt);
        // Tag holds the current description tab as text; descriptionTabSwitch checks that a press
        // sets it.
        m->picTagDescription->Tag = QStringLiteral("1");
        m->DrawDescriptionTabs(1);
        const QFont before = m->lblTagDescription->font();
        // The text must start out non-bold, so a bold weight carried over from the active label
        // would show up as a change.
        QVERIFY(!before.bold());
        for (double x : clicksAt) {
            // Each click is compared right away, and again after the redraw below, so it does not
            // matter whether the font changes on the click or on a later draw.
            m->picTagDescription_MouseDown(1, 0, x, 140);
            QCOMPARE(m->lblTagDescription->font(), before);
        }
        m->picTagDescription->resize(280, 149); // a redraw by the panel layout
        QCOMPARE(m->lblTagDescription->font(), before);
    }

    void constructionsTabSwitch_data() {
        QTest::addColumn<bool>("standardFirst");
        QTest::addColumn<int>("button");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<bool>("standardAfter");
        // Taken together, the rows show that with y from 6 down, x 0..80 selects the html tab and
        // x 81..160 the other one, while x = 161 or 162 and row 5 leave the visible tree as it
        // was; the right button switches too.
        QTest::newRow("html tab") << false << 1 << 40.0 << 10.0 << true;
        QTest::newRow("x = 80 is the html tab") << false << 1 << 80.0 << 10.0 << true;
        QTest::newRow("x = 81 is the other tab") << true << 1 << 81.0 << 10.0 << false;
        QTest::newRow("right button") << true << 2 << 120.0 << 19.0 << false;
        QTest::newRow("x = 0, top of the band") << false << 1 << 0.0 << 6.0 << true;
        QTest::newRow("row 5 is above the band") << true << 1 << 120.0 << 5.0 << true;
        QTest::newRow("x = 161 is beyond the tabs") << true << 1 << 161.0 << 10.0 << true;
        QTest::newRow("x = 162 is beyond the tabs") << false << 1 << 162.0 << 10.0 << false;
    }

    void constructionsTabSwitch() {
        QFETCH(bool, standardFirst);
        QFETCH(int, button);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(bool, standardAfter);
        // Both trees are set explicitly, so no test depends on the tree another test left visible.
        m->trwConstructions->setVisible(standardFirst);
        m->trwSelfBuildedConstructions->setVisible(!standardFirst);
        m->DrawConstructionsTabs(standardFirst ? 1 : 2);
        // Resets the title colouring first, so the final check sees what the press itself leaves.
        m->SetTitlebarColor(0);

        m->picConstructionsTab_MouseDown(button, 0, x, y);

        // isHidden reflects only an explicit hide or show, unlike isVisible, which also depends on
        // the ancestors being shown.
        QCOMPARE(m->trwConstructions->isHidden(), !standardAfter);
        QCOMPARE(m->trwSelfBuildedConstructions->isHidden(), standardAfter);
        // The strip shows the tab of the visible tree: (75,18) is black only with tab 2 in front.
        QCOMPARE(m->picConstructionsTab->Point(75, 18), colourOf(standardAfter ? Window : Black));
        // Every press marks the constructions title.
        QCOMPARE(m->lblWindowTitelConstructionWindow->palette().color(QPalette::Window), syscolors::ActiveCaption());
    }

    void constructionsStripFollowsClicksAndResizes() {
        m->trwConstructions->setVisible(true);
        m->trwSelfBuildedConstructions->setVisible(false);
        // A real press through Qt's event path, at x = 120 on the second tab, shows that mouse
        // events on the strip reach its handler.
        QTest::mousePress(m->picConstructionsTab, Qt::LeftButton, {}, QPoint(120, 12));
        QTest::mouseRelease(m->picConstructionsTab, Qt::LeftButton, {}, QPoint(120, 12));
        QVERIFY(!m->trwSelfBuildedConstructions->isHidden());
        QVERIFY(m->trwConstructions->isHidden());

        // A resize redraws the strip with the tab of the shown tree and changes no visibility.
        m->picConstructionsTab->resize(200, 20);
        // With the self-built tree shown, the redraw puts tab 2 in front, so (75,18) is black.
        QCOMPARE(m->picConstructionsTab->Point(75, 18), colourOf(Black));
        QVERIFY(m->trwConstructions->isHidden());

        // The resize that follows has to pick tab 1 from the standard tree, which is visible
        // again.
        m->trwConstructions->setVisible(true);
        m->trwSelfBuildedConstructions->setVisible(false);
        m->picConstructionsTab->resize(274, 20);
        QCOMPARE(m->picConstructionsTab->Point(75, 18), colourOf(Window));
    }

    void descriptionTabSwitch_data() {
        QTest::addColumn<QString>("tagBefore");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("tagAfter");
        // With button 2, x 0..80 selects help and 81..160 source, within rows 135..148; x = 165
        // lies inside the drawn tab 2 but past 160, so it changes nothing.
        QTest::newRow("source tab") << "1" << 120.0 << 140.0 << "2";
        QTest::newRow("help tab") << "2" << 40.0 << 140.0 << "1";
        QTest::newRow("x = 80 is the help tab") << "2" << 80.0 << 135.0 << "1";
        QTest::newRow("x = 160, bottom of the band") << "1" << 160.0 << 148.0 << "2";
        QTest::newRow("drawn tab 2 beyond 160") << "1" << 165.0 << 140.0 << "1";
        QTest::newRow("above the band") << "1" << 120.0 << 134.0 << "1";
        QTest::newRow("below the band") << "2" << 40.0 << 149.0 << "2";
    }

    void descriptionTabSwitch() {
        QFETCH(QString, tagBefore);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QString, tagAfter);
        // Tag and the picture are set to agree before the press, as a real earlier draw would
        // leave them.
        m->picTagDescription->Tag = tagBefore;
        m->DrawDescriptionTabs(static_cast<int16_t>(tagBefore.toInt()));

        m->picTagDescription_MouseDown(2, 0, x, y);

        // A press outside the tabs leaves Tag and the picture unchanged, so the pixel check still
        // passes.
        QCOMPARE(m->picTagDescription->Tag, tagAfter);
        // (90,136) is window-coloured only with tab 2 in front.
        QCOMPARE(m->picTagDescription->Point(90, 136), colourOf(tagAfter == "2" ? Window : Back));
    }

    // A resize alone redraws from the stored Tag. At height 120 the band starts at 120 - 14 = 106,
    // so row 107 is the first row inside the tabs.
    void descriptionResizeRedrawsTheStoredTab() {
        m->picTagDescription->Tag = QStringLiteral("2");
        m->picTagDescription->resize(300, 120); // T = 106
        QCOMPARE(m->picTagDescription->Point(90, 107), colourOf(Window));
        QCOMPARE(m->picTagDescription->Point(40, 107), colourOf(Back));
        // The label is fitted above the band: width 300 - 10 = 290 and height 106 - 6 = 100; for
        // 274 by 149 this gives 264 and 135 - 6 = 129.
        QCOMPARE(m->lblTagDescription->geometry(), QRect(3, 1, 290, 100));

        m->picTagDescription->Tag = QStringLiteral("1");
        m->picTagDescription->resize(274, 149);
        QCOMPARE(m->picTagDescription->Point(40, 136), colourOf(Window));
        QCOMPARE(m->lblTagDescription->geometry(), QRect(3, 1, 264, 129));
    }
};

// Creates the application object and runs the private slots in declaration order, with
// initTestCase first, init before each test and cleanupTestCase last; the moc include below
// supplies the meta-object code for this class, which is defined in a .cpp file.
QTEST_MAIN(tst_construction_tabs)
#include "tst_construction_tabs.moc"
