// The picture box's persistent drawing: points, lines with both end pixels, boxes, clearing.
#include "platform/picture_box.h"

#include <QtTest>

namespace {

// The background differs from the ink, so inked() counts only pixels that a drawing call painted.
const QColor kBack(200, 200, 200);
const QColor kInk(10, 20, 30);

// The painted pixels of the box's first w x h pixels, as "x,y" texts.
QStringList inked(const PictureBox& box, int w = 12, int h = 12) {
    QStringList out;
    // Scans row by row, so the list comes out ordered by y, then x; the line and box tests sort
    // both lists before comparing.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (box.Point(x, y) == kInk) out << QStringLiteral("%1,%2").arg(x).arg(y);
    return out;
}

} // namespace

class tst_picture_box : public QObject {
    Q_OBJECT

private:
    // Every test box is 12 x 12, the area inked() scans by default, so each of its pixels is
    // checked.
    void fresh(PictureBox& box) {
        box.resize(12, 12);
        box.setBackColor(kBack);
    }

private slots:
    void pointSetAndRead() {
        PictureBox box;
        fresh(box);
        box.PSet(3, 4, kInk);
        QCOMPARE(box.Point(3, 4), kInk);
        QCOMPARE(inked(box), QStringList{QStringLiteral("3,4")});
        // Coordinates off the box are ignored rather than wrapped or clamped: the only inked pixel
        // stays 3,4.
        box.PSet(-1, 4, kInk);
        box.PSet(3, -1, kInk);
        box.PSet(100000, 2, kInk);
        QCOMPARE(inked(box), QStringList{QStringLiteral("3,4")});
        // A point off the box reads as an invalid colour, not as the back colour.
        QVERIFY(!box.Point(-1, 0).isValid());
        QVERIFY(!box.Point(0, 100000).isValid());
    }

    void line_data() {
        QTest::addColumn<QRect>("ends"); // x1, y1 as the top-left, x2, y2 as the bottom-right
        QTest::addColumn<QStringList>("pixels");
        // Both end pixels are drawn: x from 2 to 5 gives four pixels, not three.
        QTest::newRow("horizontal") << QRect(QPoint(2, 5), QPoint(5, 5)) << QStringList{"2,5", "3,5", "4,5", "5,5"};
        QTest::newRow("horizontal, right to left")
            << QRect(QPoint(5, 5), QPoint(2, 5)) << QStringList{"2,5", "3,5", "4,5", "5,5"};
        QTest::newRow("vertical") << QRect(QPoint(1, 1), QPoint(1, 3)) << QStringList{"1,1", "1,2", "1,3"};
        QTest::newRow("diagonal") << QRect(QPoint(0, 0), QPoint(3, 3)) << QStringList{"0,0", "1,1", "2,2", "3,3"};
        QTest::newRow("single point") << QRect(QPoint(7, 7), QPoint(7, 7)) << QStringList{"7,7"};
        // From x = -2 to 1 only the pixels at 0 and 1 fall inside the box; the two off it are
        // dropped.
        QTest::newRow("clipped at the edge") << QRect(QPoint(-2, 0), QPoint(1, 0)) << QStringList{"0,0", "1,0"};
    }
    void line() {
        QFETCH(QRect, ends);
        QFETCH(QStringList, pixels);
        PictureBox box;
        fresh(box);
        // QRect(QPoint, QPoint) keeps the two points as given, also when the second lies before the first.
        box.Line(ends.left(), ends.top(), ends.right(), ends.bottom(), kInk);
        QStringList got = inked(box);
        got.sort();
        pixels.sort();
        QCOMPARE(got, pixels);
    }

    void box_data() {
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QStringList>("pixels");
        // Corners 1,1 and 3,3 enclose nine pixels; the outline leaves the centre 2,2 unpainted,
        // the filled box paints all nine.
        QTest::newRow("outline") << false << QStringList{"1,1", "2,1", "3,1", "1,2", "3,2", "1,3", "2,3", "3,3"};
        QTest::newRow("filled") << true << QStringList{"1,1", "2,1", "3,1", "1,2", "2,2", "3,2", "1,3", "2,3", "3,3"};
    }
    void box() {
        QFETCH(bool, filled);
        QFETCH(QStringList, pixels);
        PictureBox box;
        fresh(box);
        box.Box(3, 3, 1, 1, kInk, filled); // corners in either order
        QStringList got = inked(box);
        got.sort();
        pixels.sort();
        QCOMPARE(got, pixels);
    }

    void clsPaintsTheBackColour() {
        PictureBox box;
        fresh(box);
        box.Line(0, 0, 11, 11, kInk);
        box.CurrentX = 5;
        box.CurrentY = 6;
        // Besides painting the back colour, Cls puts CurrentX and CurrentY back to 0.
        box.Cls();
        QVERIFY(inked(box).isEmpty());
        QCOMPARE(box.Point(0, 0), kBack);
        QCOMPARE(box.Point(11, 11), kBack);
        QCOMPARE(box.CurrentX, 0.0);
        QCOMPARE(box.CurrentY, 0.0);
        const QColor other(0, 128, 0);
        // After a clear, a new back colour shows at once on the cleared pixels.
        box.setBackColor(other);
        QCOMPARE(box.Point(6, 6), other);
    }

    void drawingSurvivesAResize() {
        PictureBox box;
        fresh(box);
        box.PSet(10, 10, kInk);
        // Shrinking to 4 x 4 puts 10,10 outside the box, yet growing again shows it still inked,
        // and the newly exposed area reads as the back colour.
        box.resize(4, 4);
        box.resize(30, 30);
        QCOMPARE(box.Point(10, 10), kInk);
        QCOMPARE(box.Point(25, 25), kBack);
    }
};

QTEST_MAIN(tst_picture_box)
#include "tst_picture_box.moc"
