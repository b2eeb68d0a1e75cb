// The column's lines for one run of numbers turned into those for another by the shift: applied to the
// old lines, it must give exactly the new ones, whichever way and however far the text scrolled.
#include "editor/line_number_shift.h"

#include <QStringList>
#include <QtTest>

using namespace line_number_shift;

class tst_line_number_shift : public QObject {
    Q_OBJECT

private slots:
    // Numbers({first, count}) yields count lines. They run from first + 1 upwards, each as "n:"
    // plus a newline, and a zero count gives an empty string.
    void numbers() {
        QCOMPARE(Numbers({0, 3}), QStringLiteral("1:\n2:\n3:\n"));
        QCOMPARE(Numbers({99, 2}), QStringLiteral("100:\n101:\n"));
        QCOMPARE(Numbers({5, 0}), QString());
    }

    void shiftGivesTheNewLines_data() {
        QTest::addColumn<int>("fromFirst");
        QTest::addColumn<int>("fromCount");
        QTest::addColumn<int>("toFirst");
        QTest::addColumn<int>("toCount");
        QTest::addColumn<int>("kept");
        // The kept column is the number of line numbers both runs share. Here 501 to 570 lies
        // inside 501 to 700, which gives 70.
        QTest::newRow("one line down, 200 then 70") << 500 << 200 << 501 << 70 << 70;
        QTest::newRow("one line up, 70 then 200") << 501 << 70 << 500 << 200 << 70;
        // The old run covers 1001 to 1070 and the new one 1041 to 1110. They share 1041 to 1070,
        // which is 30 lines.
        QTest::newRow("a page down") << 1000 << 70 << 1040 << 70 << 30;
        QTest::newRow("a page up") << 1040 << 200 << 1000 << 200 << 160;
        QTest::newRow("same place, fewer numbers") << 7 << 200 << 7 << 70 << 70;
        QTest::newRow("same place, more numbers") << 7 << 70 << 7 << 200 << 70;
        // The run crosses from four-digit to five-digit numbers. 9996 to 10065 and 9991 to 10060
        // share 65 lines.
        QTest::newRow("into a wider number") << 9990 << 70 << 9995 << 70 << 65;
        QTest::newRow("down by all but one") << 0 << 70 << 69 << 70 << 1;
    }
    void shiftGivesTheNewLines() {
        QFETCH(int, fromFirst);
        QFETCH(int, fromCount);
        QFETCH(int, toFirst);
        QFETCH(int, toCount);
        QFETCH(int, kept);
        const std::optional<Shift> s = ShiftBetween({fromFirst, fromCount}, {toFirst, toCount});
        QVERIFY(s.has_value());
        // SkipEmptyParts drops the empty piece after the final newline, so the list holds exactly
        // fromCount lines.
        QStringList lines = Numbers({fromFirst, fromCount}).split(u'\n', Qt::SkipEmptyParts);
        lines.erase(lines.begin(), lines.begin() + s->removeTop);
        lines.erase(lines.end() - s->removeBottom, lines.end());
        QCOMPARE(lines.size(), kept);
        // The kept lines get their trailing newline back only when some remain. The top and bottom
        // insertions must carry their own newlines to match Numbers exactly.
        const QString shifted = s->insertTop + lines.join(u'\n') + (lines.isEmpty() ? "" : "\n") + s->insertBottom;
        QCOMPARE(shifted, Numbers({toFirst, toCount}));
    }

    void noSharedNumberReplacesAll_data() {
        QTest::addColumn<int>("fromFirst");
        QTest::addColumn<int>("toFirst");
        QTest::newRow("a jump to the end") << 0 << 100000;
        QTest::newRow("a jump back") << 100000 << 0;
        // The numbers 1 to 70 and 71 to 140 meet but share none, so no shift exists and the whole
        // column has to be replaced.
        QTest::newRow("just past the last") << 0 << 70;
    }
    void noSharedNumberReplacesAll() {
        QFETCH(int, fromFirst);
        QFETCH(int, toFirst);
        QVERIFY(!ShiftBetween({fromFirst, 70}, {toFirst, 70}).has_value());
    }
};

QTEST_MAIN(tst_line_number_shift)
#include "tst_line_number_shift.moc"
