// The view-options strip: the raised frame of the released cell, the three highlight switches with
// their mark, the active document's font sizes, and the colour levels stepped by 10 within 38..248.
#include "editor_fixture.h"
#include "platform/picture_box.h"
#include "shell/preferences.h"
#include "test_support.h"

using namespace editor_fixture;

namespace {

void release(double x) {
    MainWindow().picHtmlTextOptions_MouseUp(1, 0, x, 5);
}

QColor pixel(int x, int y) {
    return MainWindow().picHtmlTextOptions->Image().pixelColor(x, y);
}

// The point size of every character of the text, or -1 when they differ.
double characterSize(RichTextBox* t) {
    double size = -2;
    QTextCursor c(t->document());
    for (int i = 0; i < t->document()->characterCount() - 1; ++i) {
        c.setPosition(i);
        c.setPosition(i + 1, QTextCursor::KeepAnchor);
        // The size a character shows: its own, or else the text's default font size.
        const QTextCharFormat f = c.charFormat();
        const double s =
            f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : t->document()->defaultFont().pointSizeF();
        if (size == -2)
            size = s;
        else if (s != size)
            return -1;
    }
    return size;
}

} // namespace

class tst_view_options : public QObject {
    Q_OBJECT

    TempProgramFolder prog;

private slots:
    void initTestCase() { ShowMainWindow(); }

    void init() {
        test_support::ScriptAllSeams();
        test_support::ResetSharedState();
        TagColorLevels = ColorLevelsRecord{128, 128, 128, 128};
        Prefs.EditorFontSize = 10;
        MainWindow().picHtmlTextOptions->Cls();
    }

    void cleanup() { DropAllEditors(); }

    void raisedFrame_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("x0");
        QTest::newRow("first cell") << 0.0 << 1;
        QTest::newRow("second cell") << 30.0 << 25;
        QTest::newRow("left of the strip counts as the first cell") << -10.0 << 1;
        QTest::newRow("right of the eighth cell") << 200.0 << 193;
    }

    void raisedFrame() {
        QFETCH(double, x);
        QFETCH(int, x0);
        release(x);
        const QColor white(255, 255, 255), grey(150, 150, 150);
        const int width = MainWindow().picHtmlTextOptions->Image().width();
        QCOMPARE(pixel(x0, 0), white);
        QCOMPARE(pixel(x0, 12), white);
        QCOMPARE(pixel(x0, 24), grey); // the bottom line is drawn last
        if (x0 + 5 < width) {
            QCOMPARE(pixel(x0 + 5, 0), white);
            QCOMPARE(pixel(x0 + 5, 24), grey);
        }
        if (x0 + 24 < width) QCOMPARE(pixel(x0 + 24, 12), grey);
    }

    void switches_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("element");
        QTest::addColumn<bool>("editorOpen");
        QTest::newRow("borders") << 5.0 << 1 << true;
        QTest::newRow("header") << 30.0 << 2 << true;
        QTest::newRow("body") << 71.9 << 3 << true;
        QTest::newRow("borders without an editor") << 5.0 << 1 << false;
    }

    // A switch goes on with a dark red box in its cell and off again without it; nothing is recoloured.
    void switches() {
        QFETCH(double, x);
        QFETCH(int, element);
        QFETCH(bool, editorOpen);
        frmHTMLChild* w = editorOpen ? OpenDocument(QStringLiteral("<p><b>x</b></p>")) : nullptr;
        const int x0 = 24 * (element - 1) + 1;
        const QColor mark(80, 0, 0);

        release(x);
        QCOMPARE(HighlightModes[element], uint8_t(1));
        QCOMPARE(pixel(x0 + 1, 10), mark);
        QCOMPARE(pixel(x0 + 22, 10), mark);
        QCOMPARE(pixel(x0 + 10, 1), mark);
        QVERIFY(pixel(x0 + 10, 10) != mark); // a frame, not a filled box
        for (int other = 1; other <= 3; ++other)
            if (other != element) QCOMPARE(HighlightModes[other], uint8_t(0));

        release(x);
        QCOMPARE(HighlightModes[element], uint8_t(0));
        QCOMPARE(pixel(x0 + 1, 10), MainWindow().picHtmlTextOptions->BackColor());
        if (w) QCOMPARE(ColourCodes(w->txthtml, 0, 128), QString(15, u'.'));
    }

    void fontSizes_data() {
        QTest::addColumn<QList<double>>("releases");
        QTest::addColumn<double>("size");
        QTest::newRow("larger") << QList<double>{100} << 11.25;
        QTest::newRow("smaller") << QList<double>{130} << 8.75;
        QTest::newRow("larger twice") << QList<double>{100, 100} << 12.5;
        QTest::newRow("back to the preferences' size") << QList<double>{100, 130, 130, 80} << 10.0;
    }

    // Only the active document takes the size: its text box, every character and its line numbers;
    // the caret ends at the start of the text.
    void fontSizes() {
        QFETCH(QList<double>, releases);
        QFETCH(double, size);
        frmHTMLChild* other = OpenDocument(QStringLiteral("other"));
        frmHTMLChild* w = OpenDocument(QStringLiteral("<p>\nsome text</p>"));
        w->txthtml->setSelStart(7);
        w->txthtml->setSelLength(2);
        for (double x : releases)
            release(x);
        QCOMPARE(w->txthtml->FontSize(), size);
        QCOMPARE(characterSize(w->txthtml), size);
        QCOMPARE(w->rtfLineNumber->FontSize(), size);
        QCOMPARE(w->txthtml->SelStart(), 0);
        QCOMPARE(w->txthtml->SelLength(), 0);
        QCOMPARE(other->txthtml->FontSize(), 10.0);
        QCOMPARE(EditorSlotFlags[2][2], int16_t(0)); // a new size is no change of the text
    }

    // A larger size widens the line-number column at once when its numbers no longer fit, rows level.
    void largerSizeKeepsLineNumbersWhole() {
        QStringList lines;
        for (int i = 1; i <= 60; ++i)
            lines << QStringLiteral("<p>%1</p>").arg(i);
        Prefs.EditorFontName = QStringLiteral("Courier New");
        frmHTMLChild* w = OpenDocument(lines.join(u'\n'));
        w->subWindow()->showMaximized();
        QCoreApplication::processEvents();
        for (int i = 0; i < 8; ++i)
            release(100);
        QCOMPARE(w->txthtml->FontSize(), 20.0);
        QVERIFY(w->rtfLineNumber->width() > 54);
        QCOMPARE(NumbersCut(w), QStringList());
        QCOMPARE(NumberRowsOutOfLine(w), QStringList());
    }

    void levels_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("level");
        QTest::newRow("fainter twice") << 150.0 << 2 << 148;
        QTest::newRow("fainter up to 248") << 150.0 << 12 << 248;
        QTest::newRow("no fainter than 248") << 150.0 << 14 << 248;
        QTest::newRow("stronger down to 38") << 170.0 << 9 << 38;
        QTest::newRow("no stronger than 38") << 170.0 << 11 << 38;
    }

    void levels() {
        QFETCH(double, x);
        QFETCH(int, clicks);
        QFETCH(int, level);
        OpenDocument(QString());
        for (int i = 0; i < clicks; ++i)
            release(x);
        const auto v = static_cast<int16_t>(level);
        const QList<int16_t> got = {TagColorLevels.Red, TagColorLevels.Green, TagColorLevels.Blue, TagColorLevels.Grey};
        QCOMPARE(got, (QList<int16_t>{v, v, v, v}));
    }

    // Without an editor the size and level cells only draw their frame.
    void withoutEditor() {
        for (double x : {80.0, 100.0, 130.0, 150.0, 170.0})
            release(x);
        const QList<int16_t> got = {TagColorLevels.Red, TagColorLevels.Green, TagColorLevels.Blue, TagColorLevels.Grey};
        QCOMPARE(got, (QList<int16_t>{128, 128, 128, 128}));
        QCOMPARE(pixel(24 * 6 + 1 + 5, 0), QColor(255, 255, 255));
    }

    // The level cells leave the line-number column alone; the other cells give it the text's size.
    void columnFollowsTheTextExceptForLevels() {
        frmHTMLChild* w = OpenDocument(QStringLiteral("x"));
        w->rtfLineNumber->setFontSize(20);
        release(150);
        release(170);
        QCOMPARE(w->rtfLineNumber->FontSize(), 20.0);
        release(5); // a switch runs the common ending
        QCOMPARE(w->rtfLineNumber->FontSize(), 10.0);
    }
};

QTEST_MAIN(tst_view_options)
#include "tst_view_options.moc"
