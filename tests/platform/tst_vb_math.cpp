// Banker's rounding, the lenient leading-number parse and number-to-text with its sign blank.
#include "platform/vb_math.h"

#include <QtTest>

class tst_vb_math : public QObject {
    Q_OBJECT

private slots:
    // Halves go to the even neighbour, so 0.5 gives 0, 2.5 gives 2 and -2.5 gives -2. Values just
    // off the half, such as 2.4999 and 2.5001, go to the nearest whole number.
    void roundHalfEven_data() {
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        QTest::newRow("0.5") << 0.5 << 0.0;
        QTest::newRow("1.5") << 1.5 << 2.0;
        QTest::newRow("2.5") << 2.5 << 2.0;
        QTest::newRow("3.5") << 3.5 << 4.0;
        QTest::newRow("4.5 (a tab count)") << 4.5 << 4.0;
        QTest::newRow("5.5 (a tab count)") << 5.5 << 6.0;
        QTest::newRow("-0.5") << -0.5 << 0.0;
        QTest::newRow("-1.5") << -1.5 << -2.0;
        QTest::newRow("-2.5") << -2.5 << -2.0;
        QTest::newRow("2.4999") << 2.4999 << 2.0;
        QTest::newRow("2.5001") << 2.5001 << 3.0;
    }
    void roundHalfEven() {
        QFETCH(double, in);
        QFETCH(double, out);
        // CLng must round the same way as RoundHalfEven for every row.
        QCOMPARE(vb::RoundHalfEven(in), out);
        QCOMPARE(vb::CLng(in), static_cast<int64_t>(out));
    }

    // Val skips leading blanks and tabs, reads the longest leading number and ignores the rest.
    // Text with no number, or a sign alone, gives 0. An e with no digits after it is dropped, and
    // a second point ends the number, so "1.2.3" gives 1.2.
    void val_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("leading blanks and letters after") << "  12abc" << 12.0;
        QTest::newRow("leading blank") << " 7" << 7.0;
        QTest::newRow("negative decimal") << "-3.5x" << -3.5;
        QTest::newRow("no number") << "x" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("exponent") << "1e3" << 1000.0;
        QTest::newRow("negative exponent") << "25E-1" << 2.5;
        QTest::newRow("exponent without digits") << "12e" << 12.0;
        QTest::newRow("plus sign") << "+8" << 8.0;
        QTest::newRow("sign alone") << "-" << 0.0;
        QTest::newRow("second point ends it") << "1.2.3" << 1.2;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("tab before") << "\t9" << 9.0;
        QTest::newRow("size box text") << "10 pt" << 10.0;
    }
    void val() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(vb::Val(text), value);
    }

    // Str puts a blank where the sign would be for zero and positive numbers, and a minus sign for
    // negative ones, so 12 gives " 12" and -3 gives "-3".
    void str_data() {
        QTest::addColumn<qlonglong>("n");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0LL << " 0";
        QTest::newRow("positive") << 12LL << " 12";
        QTest::newRow("negative") << -3LL << "-3";
        QTest::newRow("large") << 1234567890123LL << " 1234567890123";
    }
    void str() {
        QFETCH(qlonglong, n);
        QFETCH(QString, text);
        QCOMPARE(vb::Str(n), text);
    }
};

QTEST_MAIN(tst_vb_math)
#include "tst_vb_math.moc"
