// Texts shown exactly: random texts built from what Qt reads as more than characters ("[*]", markup,
// entities, "&", blanks) show as themselves in a window's title, a tooltip and a button's caption, and a
// title reads back as given.
#include "platform/exact_text.h"
#include "shown_text.h"

#include <QKeySequence>
#include <QRandomGenerator>
#include <QWidget>
#include <QtTest>

class tst_exact_text : public QObject {
    Q_OBJECT

private slots:
    void randomTextsShowAsThemselves_data() {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 8; ++seed)
            QTest::addRow("seed %u", seed) << seed;
    }
    void randomTextsShowAsThemselves() {
        QFETCH(quint32, seed);
        QRandomGenerator rng(seed);
        const QStringList pieces = {QStringLiteral("[*]"), QStringLiteral("["),    QStringLiteral("*"),
                                    QStringLiteral("]"),   QStringLiteral("&"),    QStringLiteral("&&"),
                                    QStringLiteral("<b>"), QStringLiteral("</b>"), QStringLiteral("&lt;"),
                                    QStringLiteral(" "),   QStringLiteral("a"),    QStringLiteral("/tmp/x.html")};
        QWidget window;
        window.winId(); // a native window, whose title is what the window system shows
        for (int i = 0; i < 200; ++i) {
            QString text;
            for (int n = 1 + rng.bounded(8); n > 0; --n)
                text += pieces[rng.bounded(pieces.size())];
            exact_text::SetTitle(&window, text);
            QCOMPARE(shown_text::Title(&window), text);
            QCOMPARE(exact_text::TitleOf(&window), text);
            QCOMPARE(shown_text::ToolTip(exact_text::ToolTip(text)), text);
            const QString caption = exact_text::Caption(text);
            QCOMPARE(shown_text::Caption(caption), text);
            QVERIFY2(QKeySequence::mnemonic(caption).isEmpty(), qPrintable(caption));
        }
    }
};

QTEST_MAIN(tst_exact_text)
#include "tst_exact_text.moc"
