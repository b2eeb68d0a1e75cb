// The table assistant's text: the skeleton's exact lines, and the start tag's pieces and their order.
#include "assistants/table_text.h"
#include "html_validator.h"
#include "typed_markup.h"

#include <QtTest>

using assistants::TableOptions;
// Registers TableOptions as a metatype for the startTag data column.
Q_DECLARE_METATYPE(TableOptions)

class tst_table_text : public QObject {
    Q_OBJECT

private slots:
    // Default options make a 2x2 skeleton. Split on CRLF, it gives the start tag, 6 lines per row
    // (tr, two cells of two lines, /tr) and the end tag: 1+12+1 = 14.
    void initialStateGivesFourteenLines() {
        const QString text = assistants::table_text(TableOptions{});
        QCOMPARE(text, QStringLiteral("<table >\r\n"
                                      "\t<tr>\r\n\t\t<td>\r\n\t\t</td>\r\n\t\t<td>\r\n\t\t</td>\r\n\t</tr>\r\n"
                                      "\t<tr>\r\n\t\t<td>\r\n\t\t</td>\r\n\t\t<td>\r\n\t\t</td>\r\n\t</tr>\r\n"
                                      "</table>"));
        QCOMPARE(text.split(QStringLiteral("\r\n")).size(), 14);
    }

    void skeletonSize_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::newRow("1 x 1") << 1 << 1;
        QTest::newRow("3 x 5") << 3 << 5;
        QTest::newRow("200 x 200") << 200 << 200;
    }
    void skeletonSize() {
        QFETCH(int, rows);
        QFETCH(int, cols);
        TableOptions o;
        o.rows = rows;
        o.cols = cols;
        const QString text = assistants::table_text(o);
        // Each row's tr follows a CRLF, so this pattern counts rows without matching the start
        // tag.
        QCOMPARE(text.count(QStringLiteral("\r\n\t<tr>\r\n")), rows);
        QCOMPARE(text.count(QStringLiteral("\t</tr>")), rows);
        QCOMPARE(text.count(QStringLiteral("\t\t<td>\r\n\t\t</td>\r\n")), rows * cols);
        // Two lines for the table tags plus, per row, two tr lines and two lines per cell. For 3 x
        // 5 that is 2 + 3*12 = 38.
        QCOMPARE(text.split(QStringLiteral("\r\n")).size(), 2 + rows * (2 + 2 * cols));
        // Every LF must follow a CR, so no bare newline may appear anywhere.
        QVERIFY(!text.contains(QRegularExpression(QStringLiteral("[^\\r]\\n"))));
        // The text ends at </table> with no CRLF after it.
        QVERIFY(text.endsWith(QStringLiteral("\t</tr>\r\n</table>")));
    }

    void startTag_data() {
        QTest::addColumn<TableOptions>("options");
        QTest::addColumn<QString>("tag");
        TableOptions o;
        o.setWidth = true;
        o.widthPercent = true;
        // A ticked width with empty text gives 0, and the percent flag appends %. Every piece
        // begins with its own space after "<table ", which gives the double space.
        QTest::newRow("width ticked, empty, percent") << o << "<table  Width=\"0%\">";
        o = {};
        o.setWidth = true;
        o.widthText = QStringLiteral("50abc");
        // The width is read up to the first character that is not part of a number, so "50abc"
        // gives 50 in pixels.
        QTest::newRow("width 50abc, pixel") << o << "<table  Width=\"50\">";
        o.widthText = QStringLiteral("007");
        QTest::newRow("width 007") << o << "<table  Width=\"7\">";
        o.widthText = QStringLiteral(" 12.50");
        // A fraction survives, but the trailing zero is dropped, so " 12.50" becomes 12.5.
        QTest::newRow("width with a fraction") << o << "<table  Width=\"12.5\">";
        o.setWidth = false;
        // The typed width is ignored when its box is unticked.
        QTest::newRow("width typed, box not ticked") << o << "<table >";
        o = {};
        o.setHeight = true;
        o.heightText = QStringLiteral("007");
        o.heightPercent = true;
        QTest::newRow("height 007 percent") << o << "<table  Height=\"7%\">";
        o.heightText = QString();
        o.heightPercent = false;
        QTest::newRow("height empty") << o << "<table  Height=\"0\">";
        o = {};
        o.border = true;
        o.frame = 1;
        o.rules = 4;
        // A ticked border with the default width writes 2. Frame 1 is "void" and rules 4 is "all",
        // as frameAndRulesWords lists.
        QTest::newRow("border 2, void, all") << o << "<table  Border=\"2\" frame=\"void\" rules=\"all\">";
        o = {};
        o.frame = 1;
        // A frame is written even without a ticked border, and no Border attribute appears.
        QTest::newRow("frame alone gives no border") << o << "<table  frame=\"void\">";
        o = {};
        o.background = true;
        // A ticked background with untouched colour text writes #FFFFFF.
        QTest::newRow("This one, colour untouched") << o << "<table  bgcolor=\"#FFFFFF\">";
        o.backgroundText = QStringLiteral(" 00ff7 ");
        // Only surrounding spaces go: five hex digits are accepted unchanged.
        QTest::newRow("colour text trimmed, not validated") << o << "<table  bgcolor=\"#00ff7\">";
        // A quote would end the value early; `&` and `<` become references, other characters stay as typed.
        o.backgroundText = QStringLiteral("a\"b");
        QTest::newRow("quote in the colour") << o << "<table  bgcolor=\"#a&quot;b\">";
        o.backgroundText = QStringLiteral("&<>'%1");
        QTest::newRow("markup and other characters") << o << "<table  bgcolor=\"#&amp;&lt;>'%1\">";
        o.backgroundText = QStringLiteral("FF0000");
        o.background = false;
        QTest::newRow("colour without This one") << o << "<table >";
        o = {};
        o.background = true;
        o.backgroundText = QStringLiteral("102030");
        o.setWidth = true;
        o.widthText = QStringLiteral("90");
        o.widthPercent = true;
        o.setHeight = true;
        o.heightText = QStringLiteral("40");
        o.border = true;
        o.borderWidth = 3;
        o.cellspacing = true;
        o.cellspacingThick = 200;
        o.frame = 7;
        o.rules = 2;
        // The pieces always come out as bgcolor, Width, Height, Border, Cellspacing, frame, rules,
        // whatever order the fields are set in.
        QTest::newRow("every piece in order")
            << o
            << "<table  bgcolor=\"#102030\" Width=\"90%\" Height=\"40\" Border=\"3\" Cellspacing=\"200\" frame=\"rhs\" "
               "rules=\"cols\">";
    }
    void startTag() {
        QFETCH(TableOptions, options);
        QFETCH(QString, tag);
        const QString text = assistants::table_text(options);
        // Only the first line, up to the first CRLF, is compared with the expected start tag.
        QCOMPARE(text.left(text.indexOf(QStringLiteral("\r\n"))), tag);
    }

    // A colour typed with markup characters gives a start tag that still validates.
    void markupInTheColour_data() {
        typed_markup::AttributeRows();
    }
    void markupInTheColour() {
        QFETCH(QString, typed);
        QFETCH(QString, inAttribute);
        TableOptions o;
        o.background = true;
        o.backgroundText = typed;
        const QString text = assistants::table_text(o);
        // The escaped colour must sit in the bgcolor value, with the CRLF directly after the tag.
        QVERIFY(text.startsWith(QStringLiteral("<table  bgcolor=\"#%1\">\r\n").arg(inAttribute)));
        // The whole table text goes into a Transitional document, and the validator must report no
        // errors.
        const QString errors =
            html_validator::Errors(html_validator::Document(html_validator::DocType::Transitional, text));
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
    }

    void frameAndRulesWords() {
        // Index 0 and index 8, one past "rhs", both give an empty word.
        const QStringList frames = {"", "void", "above", "below", "hsides", "vsides", "lhs", "rhs", ""};
        for (int p = 0; p < frames.size(); ++p)
            QCOMPARE(assistants::TableFrameWord(p), frames[p]);
        // Rules words also give an empty word for index 0 and for index 5, one past "all".
        const QStringList rules = {"", "rows", "cols", "groups", "all", ""};
        for (int p = 0; p < rules.size(); ++p)
            QCOMPARE(assistants::TableRulesWord(p), rules[p]);
    }
};

QTEST_GUILESS_MAIN(tst_table_text)
#include "tst_table_text.moc"
