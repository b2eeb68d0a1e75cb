// The list assistant's text for each list type, numbering style, start value, compact marker and count.
#include "assistants/list_text.h"

#include <QtTest>

using assistants::ListOptions;
// Registers ListOptions as a metatype so that it can be a QTest data column and be read back with
// QFETCH in text().
Q_DECLARE_METATYPE(ListOptions)

namespace {

// One list item as the expected text writes it: a tab-indented opening tag, CRLF, a tab-indented
// closing tag, CRLF. Rows repeat it once for each counted item.
const QString kItem = QStringLiteral("\t<li>\r\n\t</li>\r\n");
// Definition lists repeat this term-and-description pair for each item instead of kItem, and it
// has no closing tags.
const QString kDefinition =
    QStringLiteral("\t<dt>##Insert Definition Term##\r\n\t\t<dd>##Insert Definition Description##\r\n");

// Only the fields the rows vary. Style 4 writes no type attribute, as the "sorted arabic" row
// shows, so rows that pass only a type and a count give an untyped list that starts at 1.
ListOptions Make(int type, const QString& count, int bullet = 0, int style = 4, const QString& start = "1",
                 bool compact = false) {
    ListOptions o;
    o.listType = type;
    o.countText = count;
    o.bulletType = bullet;
    o.numberingStyle = style;
    o.startText = start;
    o.compact = compact;
    return o;
}

} // namespace

class tst_list_text : public QObject {
    Q_OBJECT

private slots:
    void text_data() {
        QTest::addColumn<ListOptions>("options");
        QTest::addColumn<QString>("text");
        // Default options give an unordered circle list with no items, so the closing tag follows
        // the start tag's CRLF directly.
        QTest::newRow("initial values: circle, no items") << ListOptions{} << "<ul type=\"circle\">\r\n</ul>";
        QTest::newRow("square, 3") << Make(0, "3", 1) << "<ul type=\"square\">\r\n" + kItem.repeated(3) + "</ul>";
        // The compact flag is set, but unordered output carries no compact attribute.
        QTest::newRow("disc, compact ignored")
            << Make(0, "1", 2, 4, "1", true) << "<ul type=\"disc\">\r\n" + kItem + "</ul>";
        // Bullet -1 drops the whole start tag: the text begins with the CRLF and still ends with
        // </ul>.
        QTest::newRow("no bullet chosen") << Make(0, "1", -1) << "\r\n" + kItem + "</ul>";
        // The two spaces after "ol" come from the empty compact slot, which keeps its separator.
        QTest::newRow("sorted arabic, start 1, 2")
            << Make(1, "2") << "<ol  start=\"1\">\r\n" + kItem.repeated(2) + "</ol>";
        QTest::newRow("sorted a, compact, start 5")
            << Make(1, "", 0, 3, "5", true) << "<ol compact type=\"a\" start=\"5\">\r\n</ol>";
        QTest::newRow("sorted I") << Make(1, "1", 0, 0, "3") << "<ol  type=\"I\" start=\"3\">\r\n" + kItem + "</ol>";
        // A start of "07" is written as 7, and a count of "0" gives no items.
        QTest::newRow("sorted i") << Make(1, "0", 0, 1, "07") << "<ol  type=\"i\" start=\"7\">\r\n</ol>";
        // The start text is read up to its first non-digit, so "2x" gives 2. The next row shows
        // that an empty start gives 0.
        QTest::newRow("sorted A, start 2x") << Make(1, "0", 0, 2, "2x") << "<ol  type=\"A\" start=\"2\">\r\n</ol>";
        QTest::newRow("sorted, empty start") << Make(1, "0", 0, 4, "") << "<ol  start=\"0\">\r\n</ol>";
        QTest::newRow("definitions, 2") << Make(2, "2") << "<dl>\r\n" + kDefinition.repeated(2) + "</dl>";
        QTest::newRow("menu, 1") << Make(3, "1") << "<menu>\r\n" + kItem + "</menu>";
        // A leading space in the count is skipped, so " 2" gives two items. A negative count or a
        // count with no number gives none.
        QTest::newRow("directory, 2") << Make(4, " 2") << "<dir>\r\n" + kItem.repeated(2) + "</dir>";
        QTest::newRow("negative count") << Make(3, "-3") << "<menu>\r\n</menu>";
        QTest::newRow("count without a number") << Make(4, "ab") << "<dir>\r\n</dir>";
        // Fractional counts round half to even: 2.5 gives two items and 3.5 gives four.
        QTest::newRow("count 2.5 rounds to even") << Make(3, "2.5") << "<menu>\r\n" + kItem.repeated(2) + "</menu>";
        QTest::newRow("count 3.5 rounds to even") << Make(3, "3.5") << "<menu>\r\n" + kItem.repeated(4) + "</menu>";
    }
    void text() {
        QFETCH(ListOptions, options);
        QFETCH(QString, text);
        // Each row compares the whole text, CRLFs included.
        QCOMPARE(assistants::list_text(options), text);
    }
};

QTEST_GUILESS_MAIN(tst_list_text)
#include "tst_list_text.moc"
