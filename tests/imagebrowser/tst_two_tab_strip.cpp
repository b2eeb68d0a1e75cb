// The drawn two-tab strip: what each window's strip looks like with either tab active, a blank strip
// for other tab numbers, and the hit test's band and edges.
#include "imagebrowser/two_tab_strip.h"
#include "platform/picture_box.h"

#include <QtTest>

using namespace two_tab_strip;

namespace {

// Reads one pixel of the strip's current picture, so each check sees what the last Draw left
// there.
QColor Px(const PictureBox& s, int x, int y) {
    return s.Image().pixelColor(x, y);
}

} // namespace

// One strip is shared by every test; each test draws into it again before it reads pixels.
class tst_two_tab_strip : public QObject {
    Q_OBJECT

    PictureBox strip;

private slots:
    void initTestCase() {
        // The pixel checks below rely on this size: the baseline on row 19 and the right end at x
        // = 299.
        strip.resize(300, 20);
        strip.show();
        // Distinct colours, so that each pixel tells which step drew it.
        QPalette p = QApplication::palette();
        p.setColor(QPalette::Base, QColor(250, 250, 250));
        p.setColor(QPalette::Window, QColor(200, 200, 200));
        p.setColor(QPalette::Button, QColor(225, 225, 225));
        p.setColor(QPalette::Midlight, QColor(170, 170, 170));
        QApplication::setPalette(p);
    }

    void otherTabNumbersLeaveABlankStrip_data() {
        QTest::addColumn<int>("tab");
        QTest::newRow("0") << 0;
        QTest::newRow("3") << 3;
    }
    // Drawing tab 1 first leaves a tab picture in place, so an all-background result shows that
    // tab 0 or 3 clears it rather than leaving the strip untouched.
    void otherTabNumbersLeaveABlankStrip() {
        QFETCH(int, tab);
        Draw(&strip, 1, BrowserStyle());
        Draw(&strip, int16_t(tab), BrowserStyle());
        const QImage& img = strip.Image();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                QCOMPARE(img.pixelColor(x, y), BrowserStyle().background);
    }

    void drawingTwiceGivesTheSamePicture() {
        Draw(&strip, 2, CompilerStyle());
        // The first picture is kept as its own image, so the comparison sees it next to what the
        // second Draw leaves.
        const QImage first = strip.Image().copy();
        Draw(&strip, 2, CompilerStyle());
        QCOMPARE(strip.Image(), first);
    }

    void baselineAndBodies_data() {
        QTest::addColumn<bool>("compiler");
        QTest::addColumn<int>("tab");
        QTest::newRow("browser, tab 1") << false << 1;
        QTest::newRow("browser, tab 2") << false << 2;
        QTest::newRow("compiler, tab 1") << true << 1;
        QTest::newRow("compiler, tab 2") << true << 2;
    }
    void baselineAndBodies() {
        QFETCH(bool, compiler);
        QFETCH(int, tab);
        const Style st = compiler ? CompilerStyle() : BrowserStyle();
        Draw(&strip, int16_t(tab), st);
        const QColor black(0, 0, 0);
        if (tab == 1) {
            // Tab 1's body lies left of x 81 and tab 2's between 81 and 160, the same spans the
            // hit test uses.
            QCOMPARE(Px(strip, 16, 12), st.fillTab1); // the active body, left of the label
            for (int x : {1, 6, 81, 120, 299})
                QCOMPARE(Px(strip, x, 19), black);
            // Row 19 is the baseline: black across the strip except under the active tab, whose
            // fill continues through it.
            QCOMPARE(Px(strip, 40, 19), st.fillTab1); // open towards the view below
            // (7,19): the end of the first black segment, drawn only by the edge lines
            QCOMPARE(Px(strip, 7, 19), compiler ? st.fillTab1 : st.background);
        } else {
            QCOMPARE(Px(strip, 85, 12), st.fillTab2);
            for (int x : {1, 4, 6, 74, 163, 299})
                QCOMPARE(Px(strip, x, 19), black);
            QCOMPARE(Px(strip, 120, 19), st.fillTab2);
            for (int x : {5, 75, 162}) // the segments' end points
                QCOMPARE(Px(strip, x, 19), st.background);
        }
        // Both tabs' top edges are on row 5, with only background above them.
        QCOMPARE(Px(strip, 40, 5), black); // tab 1's top edge
        QCOMPARE(Px(strip, 75, 5), st.background); // the top edge stops short of its end point
        QCOMPARE(Px(strip, 100, 5), black); // tab 2's top edge
        QCOMPARE(Px(strip, 40, 2), st.background);
    }

    void compilerBodiesHaveTheirOwnColours() {
        const Style st = CompilerStyle();
        QVERIFY(st.fillTab1 != st.fillTab2);
        // These match the Midlight and Base colours set in initTestCase, so this test relies on
        // that palette being in place.
        QCOMPARE(st.fillTab1, QColor(170, 170, 170));
        QCOMPARE(st.fillTab2, QColor(250, 250, 250));
        QCOMPARE(BrowserStyle().fillTab1, BrowserStyle().fillTab2);
    }

    void hitTest_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("tab");
        // Tab 1 runs up to x 80 and tab 2 from 81 to 160; past that, or left of 0, no tab is hit.
        QTest::newRow("tab 1 right edge") << 80.0 << 10.0 << 20 << 1;
        QTest::newRow("tab 2 left edge") << 81.0 << 10.0 << 20 << 2;
        QTest::newRow("tab 2 right edge") << 160.0 << 10.0 << 20 << 2;
        QTest::newRow("past tab 2") << 161.0 << 10.0 << 20 << 0;
        // In a 20-high strip the band starts at row 6, below the top edge row, and takes in the
        // baseline row 19.
        QTest::newRow("top edge row") << 40.0 << 5.0 << 20 << 0;
        QTest::newRow("band top") << 40.0 << 6.0 << 20 << 1;
        QTest::newRow("baseline") << 40.0 << 19.0 << 20 << 1;
        QTest::newRow("left of the strip") << -1.0 << 10.0 << 20 << 0;
        // In a 40-high strip the band sits at the bottom, so row 10 misses although a tab is drawn
        // there, while row 30 hits.
        QTest::newRow("tall strip: drawn tab above the band") << 40.0 << 10.0 << 40 << 0;
        QTest::newRow("tall strip: band at the bottom") << 40.0 << 30.0 << 40 << 1;
    }
    void hitTest() {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, height);
        QFETCH(int, tab);
        QCOMPARE(HitTest(x, y, height), tab);
    }
};

QTEST_MAIN(tst_two_tab_strip)
#include "tst_two_tab_strip.moc"
