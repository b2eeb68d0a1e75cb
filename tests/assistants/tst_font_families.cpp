// The font box's names: the foundry suffix taken off, each family once, in the order reported.
#include "assistants/font_families.h"

#include <QFontDatabase>
#include <QtTest>

// Qt Test case for PlainFontFamilies: table-driven rows, plus one check against the fonts
// installed on the machine.
class tst_font_families : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a reported family list with the expected plain list. A trailing bracketed
    // group is removed, even one with a blank inside it; duplicates are compared without case, and
    // the first spelling and first position win; names left empty are dropped.
    void plainNames_data() {
        QTest::addColumn<QStringList>("reported");
        QTest::addColumn<QStringList>("plain");
        QTest::newRow("no suffixes") << QStringList{"DejaVu Sans", "Liberation Serif"}
                                     << QStringList{"DejaVu Sans", "Liberation Serif"};
        QTest::newRow("one family from two foundries")
            << QStringList{"C059 [UKWN]", "C059 [urw]", "DejaVu Sans"} << QStringList{"C059", "DejaVu Sans"};
        // Three spellings of Nimbus Sans collapse into the first one's position, ahead of
        // Cantarell.
        QTest::newRow("the reported order kept")
            << QStringList{"Nimbus Sans [urw]", "Cantarell", "Nimbus Sans [UKWN]", "Nimbus Sans [URW ]"}
            << QStringList{"Nimbus Sans", "Cantarell"};
        QTest::newRow("a plain and a suffixed spelling") << QStringList{"P052", "P052 [urw]"} << QStringList{"P052"};
        // Only a bracketed group at the very end is removed; brackets in the middle of a name are
        // part of it.
        QTest::newRow("brackets inside a name stay") << QStringList{"Font [Beta] Sans", "Code [x] Mono [urw]"}
                                                     << QStringList{"Font [Beta] Sans", "Code [x] Mono"};
        QTest::newRow("case only differs") << QStringList{"Noto Sans", "noto sans"} << QStringList{"Noto Sans"};
        // `[urw]` is left empty once its suffix goes, and the empty name is dropped as well, so
        // nothing remains.
        QTest::newRow("nothing but a suffix") << QStringList{"[urw]", ""} << QStringList{};
    }
    void plainNames() {
        QFETCH(QStringList, reported);
        QFETCH(QStringList, plain);
        QCOMPARE(assistants::PlainFontFamilies(reported), plain);
    }

    // On this machine's own fonts: no name carries a foundry suffix and none is listed twice.
    void installedFonts() {
        // QFontDatabase::families() needs a GUI application, which is why this file uses
        // QTEST_MAIN.
        const QStringList plain = assistants::PlainFontFamilies(QFontDatabase::families());
        QVERIFY(!plain.isEmpty());
        // Matches a bracketed group that closes the name, the same shape of suffix the function
        // removes.
        static const QRegularExpression suffix(QStringLiteral("\\[[^\\]]*\\]$"));
        for (const QString& f : plain)
            QVERIFY2(!f.contains(suffix), qPrintable(f));
        // A set as large as the list means no exact duplicates. This check is case-sensitive, so
        // it is looser than the function's own rule.
        QCOMPARE(QSet<QString>(plain.cbegin(), plain.cend()).size(), plain.size());
    }
};

// Creates a QApplication, which the font database requires.
QTEST_MAIN(tst_font_families)
#include "tst_font_families.moc"
