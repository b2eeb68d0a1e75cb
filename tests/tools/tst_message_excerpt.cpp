// The screenful of a long text that a message box shows.
#include "tools/message_excerpt.h"

#include <QtTest>

namespace {

// n lines "line 1" ... "line n", joined by sep.
QString Numbered(int n, const QString& sep = QStringLiteral("\n")) {
    QStringList lines;
    for (int i = 1; i <= n; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines.join(sep);
}

} // namespace

class tst_message_excerpt : public QObject {
    Q_OBJECT

private slots:
    void screenful_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short text unchanged") << "a\nb"
                                              << "a\nb";
        QTest::newRow("exactly a screenful") << Numbered(20) << Numbered(20);
        // Twenty lines pass unchanged, but 21 keep only 19, because the 20th line is taken by the
        // notice: 21 - 19 = 2 more lines.
        QTest::newRow("one line too many")
            << Numbered(21) << Numbered(19) + QStringLiteral("\n... 2 more lines in the output tab");
        // 112 - 19 = 93 lines are counted in the notice.
        QTest::newRow("a long trace") << Numbered(112)
                                      << Numbered(19) + QStringLiteral("\n... 93 more lines in the output tab");
        QTest::newRow("CR LF line ends") << Numbered(3, QStringLiteral("\r\n")) << Numbered(3);
        QTest::newRow("line at the width kept") << QString(120, u'x') << QString(120, u'x');
        // A 121-character line becomes 117 characters plus "...", which is 120 again. The break
        // after it is kept, so "next" stays on its own line.
        QTest::newRow("longer line cut") << QString(121, u'x') + QStringLiteral("\nnext")
                                         << QString(117, u'x') + QStringLiteral("...\nnext");
        QTest::newRow("tabs as four blanks") << "\tat Frame1\n\tat Frame2"
                                             << "    at Frame1\n    at Frame2";
        // Each tab counts as four columns, so 31 tabs make 124 columns. That is more than 120, so
        // the line is cut to 117 blanks and "...".
        QTest::newRow("tabs counted in the width") << QString(31, u'\t') << QString(117, u' ') + QStringLiteral("...");
        // The CR of a CR LF end does not count toward the width, so these 120 characters are not
        // cut.
        QTest::newRow("line at the width with CR")
            << QString(120, u'x') + QStringLiteral("\r\nnext") << QString(120, u'x') + QStringLiteral("\nnext");
    }
    void screenful() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // The second argument is the place named at the end of the notice, after "... N more
        // lines".
        QCOMPARE(message_excerpt::Screenful(text, QStringLiteral("in the output tab")), shown);
    }

    // A megabyte on one line and ten thousand lines both give a box of at most 20 short lines.
    void hugeTextsStaySmall() {
        // The single megabyte line tests the width cut, and the ten thousand lines test the line
        // count.
        for (const QString& text : {QString(1000000, u'y'), Numbered(10000)}) {
            const QString shown = message_excerpt::Screenful(text, QStringLiteral("elsewhere"));
            // Splitting on '\n' also counts the notice line, so the limit covers it too.
            const QStringList lines = shown.split(u'\n');
            QVERIFY(lines.size() <= message_excerpt::kMaxLines);
            for (const QString& l : lines)
                QVERIFY(l.size() <= message_excerpt::kMaxLineWidth);
        }
    }
};

// No application object is created, since Screenful is only given strings.
QTEST_APPLESS_MAIN(tst_message_excerpt)
#include "tst_message_excerpt.moc"
