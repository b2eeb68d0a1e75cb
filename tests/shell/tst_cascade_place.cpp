// The place of a new editor window in the free work area: a cascade from the corner that starts over
// when the next place would take the window out of the area.
#include "shell/cascade_place.h"

#include <QtTest>

using window_arrangement::CascadePlace;
using window_arrangement::kCascadeStep;
using window_arrangement::Position;
using window_arrangement::WorkArea;

Q_DECLARE_METATYPE(WorkArea)
Q_DECLARE_METATYPE(Position)

class tst_cascade_place : public QObject {
    Q_OBJECT

private slots:
    void place_data() {
        QTest::addColumn<WorkArea>("area");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("order");
        QTest::addColumn<Position>("expected");
        // Area {height, width}. The main window's default size with the panel shown: 8720 x 7955.
        const WorkArea standard{8720, 7955};
        const QSize editor(6075, 6840); // spare 1880 each way: five steps, six places
        QTest::newRow("first: the corner") << standard << editor << 0 << Position{0, 0};
        QTest::newRow("second: one step down and right") << standard << editor << 1 << Position{375, 375};
        QTest::newRow("third") << standard << editor << 2 << Position{750, 750};
        QTest::newRow("last place that fits") << standard << editor << 5 << Position{1875, 1875};
        QTest::newRow("next would leave: the corner again") << standard << editor << 6 << Position{0, 0};
        QTest::newRow("and on down from there") << standard << editor << 8 << Position{750, 750};
        QTest::newRow("the narrower side sets the count") << WorkArea{20000, 7955} << editor << 6 << Position{0, 0};
        QTest::newRow("a window that ends on the edge fits")
            << WorkArea{1750, 1750} << QSize(1000, 1000) << 2 << Position{750, 750};
        QTest::newRow("one twip too few for the step")
            << WorkArea{1749, 1749} << QSize(1000, 1000) << 2 << Position{0, 0};
        QTest::newRow("window as large as the area")
            << WorkArea{4000, 5000} << QSize(5000, 4000) << 3 << Position{0, 0};
        QTest::newRow("window wider than the area") << standard << QSize(8000, 100) << 2 << Position{0, 0};
        QTest::newRow("no area left beside a wide panel") << WorkArea{-300, -50} << editor << 1 << Position{0, 0};
    }
    void place() {
        QFETCH(WorkArea, area);
        QFETCH(QSize, window);
        QFETCH(int, order);
        QFETCH(Position, expected);
        const Position p = CascadePlace(area, window.width(), window.height(), order);
        QCOMPARE(p.left, expected.left);
        QCOMPARE(p.top, expected.top);
    }

    // Every place of a long run keeps a window that fits the area wholly inside it.
    void everyPlaceLiesInside() {
        const WorkArea area{9001, 7421};
        for (const QSize window : {QSize(100, 100), QSize(5000, 6000), QSize(7421, 300), QSize(300, 9001)})
            for (int order = 0; order < 100; ++order) {
                const Position p = CascadePlace(area, window.width(), window.height(), order);
                QVERIFY(p.left >= 0 && p.top >= 0);
                QVERIFY(p.left + window.width() <= area.width);
                QVERIFY(p.top + window.height() <= area.height);
                QCOMPARE(p.left % kCascadeStep, 0);
            }
    }
};

QTEST_MAIN(tst_cascade_place)
#include "tst_cascade_place.moc"
