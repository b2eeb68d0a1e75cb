// The horizontal-rule assistant's tag for its initial values, each option and texts without numbers.
#include "assistants/rule_text.h"

#include <QtTest>

using assistants::RuleOptions;
// Registers RuleOptions as a metatype so that it can be a data column and be fetched in tag().
Q_DECLARE_METATYPE(RuleOptions)

class tst_rule_text : public QObject {
    Q_OBJECT

private slots:
    void tag_data() {
        QTest::addColumn<RuleOptions>("options");
        QTest::addColumn<QString>("tag");
        // Defaults: width 80 percent, size 1 and left alignment. Attribute names keep their mixed
        // case exactly.
        QTest::newRow("initial values") << RuleOptions{} << "<hr WIDTH=\"80%\" Size=1 align=left>";
        RuleOptions o;
        o.noShade = true;
        QTest::newRow("no shade") << o << "<hr WIDTH=\"80%\" Size=1 align=left Noshade>";
        // Resetting to defaults between groups of rows means each row differs only in the fields
        // set after the reset. "Every option" builds on the center row's state.
        o = {};
        o.align = 1;
        QTest::newRow("center") << o << "<hr WIDTH=\"80%\" Size=1 align=center>";
        o.align = 2;
        o.noShade = true;
        o.widthText = QStringLiteral("50");
        o.sizeText = QStringLiteral("3");
        QTest::newRow("every option") << o << "<hr WIDTH=\"50%\" Size=3 align=right Noshade>";
        o = {};
        o.align = -1;
        // Align -1 drops the align attribute but keeps its leading space before ">".
        QTest::newRow("no alignment chosen") << o << "<hr WIDTH=\"80%\" Size=1 >";
        o = {};
        o.widthText = QStringLiteral("abc");
        o.sizeText = QString();
        // Texts with no number, and empty ones, are written as 0.
        QTest::newRow("no numbers") << o << "<hr WIDTH=\"0%\" Size=0 align=left>";
        o.widthText = QStringLiteral(" 75px");
        o.sizeText = QStringLiteral("002");
        // A leading space is skipped and the number is read up to its first non-digit, with
        // leading zeros dropped: " 75px" gives 75 and "002" gives 2.
        QTest::newRow("leading numbers") << o << "<hr WIDTH=\"75%\" Size=2 align=left>";
    }
    void tag() {
        QFETCH(RuleOptions, options);
        QFETCH(QString, tag);
        QCOMPARE(assistants::rule_text(options), tag);
    }
};

QTEST_GUILESS_MAIN(tst_rule_text)
#include "tst_rule_text.moc"
