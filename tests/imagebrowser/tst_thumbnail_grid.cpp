// The grid's arithmetic: columns, cell origins, canvas height and scroll range, the scale rule,
// captions, the cell of a file list entry, the selection frame and the hit test.
#include "imagebrowser/thumbnail_grid.h"

#include <QtTest>

using namespace thumbnail_grid;

class tst_thumbnail_grid : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a size index with the cell size and caption limit expected for it; the two
    // checks below read them through CellSize and CaptionLimit.
    void cellSizesAndCaptionLimits_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("limit");
        QTest::newRow("0") << 0 << 750 << 8;
        QTest::newRow("1") << 1 << 1125 << 12;
        QTest::newRow("2") << 2 << 2250 << 25;
        QTest::newRow("3") << 3 << 4500 << 35;
        // Any index outside 0 to 3, above or below, falls back to index 0's size and limit; this
        // row and the next check both sides.
        QTest::newRow("out of range counts as 0") << 7 << 750 << 8;
        QTest::newRow("negative counts as 0") << -1 << 750 << 8;
    }
    void cellSizesAndCaptionLimits() {
        QFETCH(int, index);
        QFETCH(int, size);
        QFETCH(int, limit);
        QCOMPARE(CellSize(index), size);
        QCOMPARE(CaptionLimit(index), limit);
    }

    void columns_data() {
        QTest::addColumn<int>("canvasWidth");
        QTest::addColumn<int>("cellWidth");
        QTest::addColumn<int>("columns");
        // Columns is the canvas width divided by the pitch, the cell width plus the 60-twip gap,
        // rounded down: 4000 / 810 = 4.94 gives 4.
        QTest::newRow("4000 / 810 = 4.94") << 4000 << 750 << 4;
        QTest::newRow("exactly one pitch") << 810 << 750 << 1;
        QTest::newRow("two pitches") << 1620 << 750 << 2;
        // Below one pitch the quotient would be 0; the result is held at one column, and the last
        // row shows this holds for a zero width too.
        QTest::newRow("narrower than a pitch: still one") << 809 << 750 << 1;
        QTest::newRow("largest cells in the first window") << 6915 << 4500 << 1;
        QTest::newRow("no width at all") << 0 << 4500 << 1;
    }
    void columns() {
        QFETCH(int, canvasWidth);
        QFETCH(int, cellWidth);
        QFETCH(int, columns);
        QCOMPARE(Columns(canvasWidth, cellWidth), columns);
        // MakeGrid must reach the same column count as the bare Columns function, so a grid built
        // by a caller and the arithmetic stay in step.
        QCOMPARE(MakeGrid(canvasWidth, cellWidth, 750, 3).columns, columns);
    }

    void cellOrigins_data() {
        QTest::addColumn<int>("cellWidth");
        QTest::addColumn<int>("cellHeight");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("k");
        QTest::addColumn<QPoint>("origin");
        QTest::addColumn<QPoint>("columnRow");
        // Cells count from 1 and fill row by row; the origin is 60 + (column − 1) × (cell width +
        // 60) across, so cell 4 of four columns lies at 60 + 3 × 810 = 2490.
        QTest::newRow("first cell") << 750 << 750 << 4 << 1 << QPoint(60, 60) << QPoint(1, 1);
        QTest::newRow("end of the first row") << 750 << 750 << 4 << 4 << QPoint(2490, 60) << QPoint(4, 1);
        QTest::newRow("fifth of four columns") << 750 << 750 << 4 << 5 << QPoint(60, 870) << QPoint(1, 2);
        // Width and height have separate pitches: cell 8 of three columns is column 2, row 3, so x
        // = 60 + 1185 = 1245 and y = 60 + 2 × 2310 = 4680.
        QTest::newRow("uneven cells") << 1125 << 2250 << 3 << 8 << QPoint(1245, 4680) << QPoint(2, 3);
        // 60 + 19999 × 4560 = 91195500 lies far beyond a 16-bit range, so the origin must be
        // worked out in a wide enough integer.
        QTest::newRow("one column, far down") << 4500 << 4500 << 1 << 20000 << QPoint(60, 91195500) << QPoint(1, 20000);
    }
    void cellOrigins() {
        QFETCH(int, cellWidth);
        QFETCH(int, cellHeight);
        QFETCH(int, columns);
        QFETCH(int, k);
        QFETCH(QPoint, origin);
        QFETCH(QPoint, columnRow);
        // The fourth field is the file count; setting it to k makes the asked cell the last one in
        // the grid.
        const Grid g{cellWidth, cellHeight, columns, k};
        const CellPlace c = Cell(g, k);
        QCOMPARE(QPoint(c.x, c.y), origin);
        QCOMPARE(QPoint(c.column, c.row), columnRow);
    }

    void canvasHeightAndScrollRange_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("cellHeight");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("scrollMax");
        // The height is (cell height + 60) × count / columns + 2500, with no rounding up to whole
        // rows: 810 × 10 / 3 + 2500 = 5200; the scroll maximum is a tenth of it, rounded.
        QTest::newRow("ten files, three columns") << 10 << 3 << 750 << 5200.0 << 520;
        QTest::newRow("one file") << 1 << 1 << 750 << 3310.0 << 331;
        // 810 × 7 / 2 + 2500 = 5335; its tenth is 533.5, which rounds to the even 534.
        QTest::newRow("a half goes to the even neighbour") << 7 << 2 << 750 << 5335.0 << 534;
        // 810 / 7 + 2500 = 2615.714285…, compared as 2615.7143, so CanvasHeight keeps four
        // decimals; its tenth, 261.57, gives 262.
        QTest::newRow("held to four decimals") << 1 << 7 << 750 << 2615.7143 << 262;
        // 4560 × 100000 + 2500 = 456002500; the scroll maximum 45600250 must come through whole,
        // not clipped to a 16-bit range.
        QTest::newRow("no 16-bit ceiling") << 100000 << 1 << 4500 << 456002500.0 << 45600250;
    }
    void canvasHeightAndScrollRange() {
        QFETCH(int, count);
        QFETCH(int, columns);
        QFETCH(int, cellHeight);
        QFETCH(double, height);
        QFETCH(int, scrollMax);
        const Grid g{750, cellHeight, columns, count};
        QCOMPARE(CanvasHeight(g), height);
        QCOMPARE(ScrollMaximum(CanvasHeight(g)), scrollMax);
    }

    void scaleRule_data() {
        QTest::addColumn<double>("pictureWidth");
        QTest::addColumn<double>("pictureHeight");
        QTest::addColumn<int>("cell");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        // The longer side becomes 450 in a 750 cell and the other follows the same ratio; x and y
        // centre the picture: (750 − 225) / 2 = 262.5 and (750 − 450) / 2 = 150.
        QTest::newRow("portrait") << 300.0 << 600.0 << 750 << 225.0 << 450.0 << 262.5 << 150.0;
        QTest::newRow("landscape") << 600.0 << 300.0 << 750 << 450.0 << 225.0 << 150.0 << 262.5;
        // Equal sides take the landscape branch, so the width is the side set to 450.
        QTest::newRow("square follows the width rule") << 400.0 << 400.0 << 750 << 450.0 << 450.0 << 150.0 << 150.0;
        // 450 / 700 = 64.29 %, kept as a fraction: 333 x 0.6429 = 214.07, rounded.
        QTest::newRow("portrait keeps the fraction") << 333.0 << 700.0 << 750 << 214.0 << 450.0 << 268.0 << 150.0;
        // A 3120 x 4208 pixel phone photo: 0.71 %, which a whole percent would make 1 % (468 twips wide).
        QTest::newRow("tall photo") << 46800.0 << 63120.0 << 750 << 334.0 << 450.0 << 208.0 << 150.0;
        // 337500 × 450 / 499500 = 304.05, rounded to 304 and centred at (750 − 304) / 2 = 223.
        QTest::newRow("22500 x 33300 pixels") << 337500.0 << 499500.0 << 750 << 304.0 << 450.0 << 223.0 << 150.0;
        // In a 1125 cell the longer side becomes 675; 700 × 675 / 3000 = 157.5 keeps its half
        // here, and y = (1125 − 157.5) / 2 = 483.75.
        QTest::newRow("landscape keeps the fraction") << 3000.0 << 700.0 << 1125 << 675.0 << 157.5 << 225.0 << 483.75;
    }
    void scaleRule() {
        QFETCH(double, pictureWidth);
        QFETCH(double, pictureHeight);
        QFETCH(int, cell);
        // The cell is square, so one size is passed as both its width and height.
        const Scaled s = ScalePicture(pictureWidth, pictureHeight, cell, cell);
        QTEST(s.width, "width");
        QTEST(s.height, "height");
        QTEST(s.x, "x");
        QTEST(s.y, "y");
    }

    void captionsCut_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("shown");
        // A caption longer than the limit keeps its first limit characters, lower-cased, followed
        // by three dots; one at or under the limit is shown unchanged, in its own case.
        QTest::newRow("longer: cut and lower-cased") << "Holiday.JPG" << 8 << "holiday....";
        QTest::newRow("at the limit: as it is") << "ABCDEFGH" << 8 << "ABCDEFGH";
        QTest::newRow("one over") << "ABCDEFGHI" << 8 << "abcdefgh...";
        QTest::newRow("short keeps its case") << "A.BMP" << 8 << "A.BMP";
        QTest::newRow("not readable") << "not readable" << 8 << "not read...";
        // Index 1's limit of 12 holds all 11 characters, so the name stays as it is.
        QTest::newRow("wider cells") << "Holiday.JPG" << 12 << "Holiday.JPG";
    }
    void captionsCut() {
        QFETCH(QString, caption);
        QFETCH(int, limit);
        QTEST(CutCaption(caption, limit), "shown");
    }

    void listCellAndFrame_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("p");
        QTest::addColumn<QPoint>("columnRow");
        QTest::addColumn<QPoint>("frame");
        // ListCell numbers like Cell: column (p − 1) mod columns + 1, row (p − 1) / columns + 1.
        // The frame sits 15 twips inside the cell origin: 2490 + 15 = 2505, 60 + 15 = 75.
        QTest::newRow("p 4") << 4 << 4 << QPoint(4, 1) << QPoint(2505, 75);
        QTest::newRow("p 5") << 4 << 5 << QPoint(1, 2) << QPoint(75, 885);
        QTest::newRow("p 8") << 4 << 8 << QPoint(4, 2) << QPoint(2505, 885);
        QTest::newRow("p 9") << 4 << 9 << QPoint(1, 3) << QPoint(75, 1695);
        QTest::newRow("one column") << 1 << 3 << QPoint(1, 3) << QPoint(75, 1695);
    }
    void listCellAndFrame() {
        QFETCH(int, columns);
        QFETCH(int, p);
        QFETCH(QPoint, columnRow);
        QFETCH(QPoint, frame);
        const Grid g{750, 750, columns, 12};
        const CellPlace c = ListCell(g, p);
        QCOMPARE(QPoint(c.column, c.row), columnRow);
        const Frame f = SelectionFrame(g, c.column, c.row);
        QCOMPARE(QPoint(f.left, f.top), frame);
        // The frame keeps the full 750 × 750 cell size despite its 15-twip offset.
        QCOMPARE(QSize(f.width, f.height), QSize(750, 750));
    }

    // Four columns of 750-twip cells, ten files: rows 1 and 2 full, row 3 holds cells 9 and 10.
    void hitTest_data() {
        // The grid has four columns; each cell catches points from the middle of the gap before it
        // to the middle of the gap after it, so columns 1 and 2 part at 60 + 750 + 30 = 840.
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("k");
        QTest::newRow("a cell's origin") << 60.0 << 60.0 << 1;
        // The outer margin counts as part of the first cell, but a negative coordinate, as in the
        // row for −1, hits nothing.
        QTest::newRow("the margin before the first cell") << 0.0 << 0.0 << 1;
        QTest::newRow("inside the first cell's right edge") << 810.0 << 100.0 << 1;
        QTest::newRow("the first thumbnail's last 30 twips") << 780.0 << 100.0 << 1;
        QTest::newRow("just before the middle of the gap") << 839.0 << 100.0 << 1;
        QTest::newRow("the middle of the gap") << 840.0 << 100.0 << 2;
        QTest::newRow("rows part in the middle too") << 100.0 << 839.0 << 1;
        QTest::newRow("the next row") << 100.0 << 840.0 << 5;
        QTest::newRow("last column") << 3240.0 << 100.0 << 4;
        QTest::newRow("half a gap right of the last column") << 3269.0 << 100.0 << 4;
        // Past the fourth column's half gap, 60 + 4 × 810 − 30 = 3270, the point falls in a fifth
        // column that does not exist and gives 0.
        QTest::newRow("right of the grid") << 3270.0 << 100.0 << 0;
        QTest::newRow("the short last row") << 900.0 << 1700.0 << 10;
        // Row 3, column 3 would be cell 11, beyond the count of 10, so the point gives 0 although
        // it lies within the grid's width.
        QTest::newRow("after the last cell of the short row") << 1700.0 << 1700.0 << 0;
        QTest::newRow("below the last row") << 100.0 << 2500.0 << 0;
        QTest::newRow("left of the canvas") << -1.0 << 100.0 << 0;
        // A y of 1e12 must give 0, not a row number that overflows into a valid cell.
        QTest::newRow("far below") << 100.0 << 1e12 << 0;
    }
    void hitTest() {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, k);
        const Grid g = MakeGrid(4000, 750, 750, 10);
        const Hit h = HitTest(g, x, y);
        QCOMPARE(h.k, k);
        // For a hit, row and column must agree with k under the same row-by-row numbering as Cell.
        if (k > 0) QCOMPARE((h.row - 1) * g.columns + h.column, k);
    }

    // With no files every point misses, even the first cell's origin.
    void hitTestOnAnEmptyGrid() { QCOMPARE(HitTest(MakeGrid(4000, 750, 750, 0), 60, 60).k, 0); }

    // The same point after the canvas has grown: the grid keeps the columns it was built with.
    void hitTestUsesTheBuiltColumns() {
        const Grid built = MakeGrid(4000, 750, 750, 10); // 4 columns
        const Grid wider = MakeGrid(8000, 750, 750, 10); // 9 columns, had the click used the new width
        // 8000 / 810 gives 9 columns, so the same point, row 2 column 1, becomes cell 10 instead
        // of 5; HitTest takes the columns from the grid it is given.
        QCOMPARE(HitTest(built, 100, 900).k, 5);
        QCOMPARE(HitTest(wider, 100, 900).k, 10);
    }
};

// The grid arithmetic needs no widgets, so no application object is created.
QTEST_APPLESS_MAIN(tst_thumbnail_grid)
#include "tst_thumbnail_grid.moc"
