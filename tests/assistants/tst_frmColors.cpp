// The colour window: a picked pixel becomes "#RRGGBB" (the grey ramp averaged), a release off the
// picture, OK that inserts and hides, Cancel that unloads, and the menu entry.
#include "assistants/assistant_pictures.h"
#include "assistants/assistants.h"
#include "assistants/frmColors.h"
#include "assistants/html_color.h"
#include "editor/editor_registry.h"
#include "editor_fixture.h"
#include "main_window_fixture.h"
#include "platform/form.h"
#include "platform/picture_box.h"
#include "platform/system_colors.h"
#include "shell/main_window.h"
#include "test_support.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QtTest>

namespace {

// Tests call this after cleanup has unloaded the window, so get() hands back a usable form even
// when none is loaded, while ifLoaded() yields null then; the form is driven directly, not opened
// through the menu.
frmColors* Window() {
    return Forms<frmColors>::holder().get();
}

} // namespace

class tst_frmColors : public QObject {
    Q_OBJECT

    TempProgramFolder prog;

    // Opens the window through the menu's entry point and runs the step inside it.
    void whileShown(const std::function<void(frmColors*)>& step) {
        // ShowColorWindow blocks while the modal window is up, so the step is queued on a zero
        // timer and runs inside the window's own event loop; the step must close or hide the
        // window for the call to return.
        QTimer::singleShot(0, this, [step] {
            frmColors* w = Forms<frmColors>::holder().ifLoaded();
            // A failed QVERIFY only returns from the lambda, skipping the step; the failure is
            // still recorded against the running test.
            QVERIFY(w && w->isVisible() && w->isModal());
            step(w);
        });
        assistants::ShowColorWindow();
    }

private slots:
    void initTestCase() { main_window_fixture::Shown(); }
    // Unloading after every test means the next Window() builds a fresh form with an empty value
    // box and the system window colour in the swatch, which pickedPixelBecomesItsValue relies on.
    void cleanup() {
        assistants::UnloadColorWindow();
        editor_fixture::DropAllEditors();
    }

    // "html value" shows whole: its label is as wide and tall as the text needs and ends before the
    // value's box begins.
    void htmlValueCaptionWhole() {
        frmColors* w = Window();
        QCOMPARE(w->Label1->text(), QStringLiteral("html value"));
        QVERIFY(w->Label1->width() >= w->Label1->sizeHint().width());
        QVERIFY(w->Label1->height() >= w->Label1->sizeHint().height());
        QVERIFY(w->Label1->geometry().right() < w->txthtmlvalue->x());
        // The label must lie inside the inner area of its frame, not over the frame's border.
        QVERIFY(w->Frame2->contentsRect().contains(w->Label1->geometry()));
        // The value box must also end before the swatch, so the row reads caption, box, swatch
        // from left to right.
        QVERIFY(w->txthtmlvalue->geometry().right() < w->picSelection->x());
    }

    void htmlColourText_data() {
        // Each channel becomes two upper-case hex digits: 5 gives 05, 160 gives A0 and 255 gives
        // FF, so (5, 160, 255) is #05A0FF.
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("text");
        QTest::newRow("pure red") << QColor(255, 0, 0) << "#FF0000";
        QTest::newRow("leading zero") << QColor(5, 160, 255) << "#05A0FF";
        QTest::newRow("upper case") << QColor(171, 10, 0) << "#AB0A00";
        QTest::newRow("black") << QColor(0, 0, 0) << "#000000";
    }
    void htmlColourText() {
        QFETCH(QColor, colour);
        QFETCH(QString, text);
        QCOMPARE(html_color::Text(colour), text);
    }

    void pickedPixelBecomesItsValue() {
        frmColors* w = Window();
        QCOMPARE(w->txthtmlvalue->text(), QString());
        // The system window colour in the swatch is how a fresh window shows that nothing has been
        // picked.
        QCOMPARE(w->picSelection->BackColor(), syscolors::Window());
        // A real release on the strip's first column (inside its one-pixel border).
        QTest::mouseClick(w->picRainbowPalette, Qt::LeftButton, {}, QPoint(1, 5));
        // mouseClick sends a press and then a release, and the pick happens on the release, giving
        // pure red at this column.
        QCOMPARE(w->txthtmlvalue->text(), QStringLiteral("#FF0000"));
        QCOMPARE(w->picSelection->BackColor(), QColor(255, 0, 0));
        // Any button picks; the colour field's pixel is taken as it is.
        const QColor field = assistant_pictures::ColorField().pixelColor(100, 60);
        // The arguments run button, shift, x, y; the field's pixel at (100, 60) is read
        // beforehand, so the expected text follows the picture rather than a fixed value.
        w->picColor_MouseUp(2, 0, 100, 60);
        QCOMPARE(w->txthtmlvalue->text(), html_color::Text(field));
        QCOMPARE(w->picSelection->BackColor(), field);
    }

    // Every column of the grey ramp, and every grey from 0 to 255 among them.
    void everyGreyColumn() {
        frmColors* w = Window();
        QSet<int> levels;
        // The ramp is 278 columns wide (x from 0 to 277). With only 256 greys, some neighbouring
        // columns must share a level, so the set of levels is compared, not the number of calls.
        for (int x = 0; x < 278; ++x) {
            w->picGreyScalePalette_MouseUp(1, 0, x, 10);
            const QColor c = w->picSelection->BackColor();
            // Each column gives a pure grey, with all three channels equal.
            QVERIFY(c.red() == c.green() && c.green() == c.blue());
            QCOMPARE(w->txthtmlvalue->text(), html_color::Text(c));
            levels.insert(c.red());
        }
        QCOMPARE(levels.size(), 256);
        // 10 × 277 / 255 + 0.5 ≈ 11.36 reaches the column whose grey is 10, which reads #0A0A0A; y
        // = 3 shows the row does not matter.
        w->picGreyScalePalette_MouseUp(1, 0, 10 * 277.0 / 255.0 + 0.5, 3);
        QCOMPARE(w->txthtmlvalue->text(), QStringLiteral("#0A0A0A"));
    }

    void greyRampAveragesAColouredPixel() {
        frmColors* w = Window();
        // One coloured pixel painted into the ramp shows the value text comes from the channels'
        // average: (10 + 20 + 31) / 3 = 61 / 3 ≈ 20.3, which drops to 20 = 0x14, hence #141414.
        w->picGreyScalePalette->PSet(4, 4, QColor(10, 20, 31));
        w->picGreyScalePalette_MouseUp(1, 0, 4, 4);
        QCOMPARE(w->txthtmlvalue->text(), QStringLiteral("#141414"));
        QCOMPARE(w->picSelection->BackColor(), QColor(10, 20, 31)); // the swatch keeps the pixel itself
    }

    void releaseOffThePicture() {
        frmColors* w = Window();
        w->txthtmlvalue->setText(QStringLiteral("typed"));
        // Nothing picked yet: the swatch holds no value, the box keeps its text.
        w->picColor_MouseUp(1, 0, -40, 500);
        QCOMPARE(w->txthtmlvalue->text(), QStringLiteral("typed"));
        QCOMPARE(w->picSelection->BackColor(), syscolors::Window());
        // After a pick, the value is written again from the unchanged swatch.
        w->picRainbowPalette_MouseUp(1, 0, 0, 1);
        w->txthtmlvalue->setText(QStringLiteral("typed"));
        w->picColor_MouseUp(1, 0, 5000, 5);
        QCOMPARE(w->txthtmlvalue->text(), QStringLiteral("#FF0000"));
    }

    void okInsertsHidesAndKeepsTheColour() {
        // Selecting positions 6 to 9 covers "abc". OK replaces it with the seven characters of
        // #FF0000 and leaves the caret after them at 6 + 7 = 13, with nothing selected.
        frmHTMLChild* doc = editor_fixture::OpenDocument(QStringLiteral("color=abc;"));
        doc->txthtml->setSelStart(6);
        doc->txthtml->setSelLength(3);
        whileShown([](frmColors* w) {
            w->picRainbowPalette_MouseUp(1, 0, 0, 2);
            w->cmdOk->click();
        });
        QCOMPARE(doc->txthtml->Text(), QStringLiteral("color=#FF0000;"));
        QCOMPARE(doc->txthtml->SelStart(), 13);
        QCOMPARE(doc->txthtml->SelLength(), 0);
        // OK only hides the window: the same form stays loaded, so the next opening still shows
        // the last pick.
        frmColors* kept = Forms<frmColors>::holder().ifLoaded();
        QVERIFY(kept && !kept->isVisible());

        QString shownText;
        QColor shownSwatch;
        whileShown([&](frmColors* w) {
            shownText = w->txthtmlvalue->text();
            shownSwatch = w->picSelection->BackColor();
            w->cmdCancel->click();
        });
        QCOMPARE(shownText, QStringLiteral("#FF0000"));
        QCOMPARE(shownSwatch, QColor(255, 0, 0));
        // Cancel unloads, so the following opening starts fresh with an empty value and the
        // default swatch.
        QVERIFY(!Forms<frmColors>::holder().isLoaded());

        whileShown([&](frmColors* w) {
            shownText = w->txthtmlvalue->text();
            shownSwatch = w->picSelection->BackColor();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        QCOMPARE(shownText, QString());
        QCOMPARE(shownSwatch, syscolors::Window());
        // Escape unloads just as Cancel does, and neither of them touches the document.
        QVERIFY(!Forms<frmColors>::holder().isLoaded());
        QCOMPARE(doc->txthtml->Text(), QStringLiteral("color=#FF0000;"));
    }

    void typedValueLessItsBlanks() {
        frmHTMLChild* doc = editor_fixture::OpenDocument(QStringLiteral("ab"));
        doc->txthtml->setSelStart(1);
        frmColors* w = Window();
        // The value is read with its surrounding blanks trimmed. "#123abc" (7 characters) goes in
        // at position 1 of "ab", and the caret ends at 1 + 7 = 8; cmdOk_Click is called without
        // showing the window.
        w->txthtmlvalue->setText(QStringLiteral("  #123abc "));
        w->cmdOk_Click();
        QCOMPARE(doc->txthtml->Text(), QStringLiteral("a#123abcb"));
        QCOMPARE(doc->txthtml->SelStart(), 8);
    }

    void emptyValueKeepsTheSelection() {
        frmHTMLChild* doc = editor_fixture::OpenDocument(QStringLiteral("keep"));
        doc->txthtml->setSelStart(1);
        doc->txthtml->setSelLength(2);
        frmColors* w = Window();
        // Blanks alone trim to empty, so nothing is inserted and the selection stays as it was,
        // yet the form still ends with an accepted result.
        w->txthtmlvalue->setText(QStringLiteral("   "));
        w->cmdOk_Click();
        QCOMPARE(doc->txthtml->Text(), QStringLiteral("keep"));
        QCOMPARE(doc->txthtml->SelStart(), 1);
        QCOMPARE(doc->txthtml->SelLength(), 2);
        QCOMPARE(w->result(), int(QDialog::Accepted));
    }

    void f11OpensItOnlyWithAnEditor() {
        // With no editor open, the menu entry loads no window.
        MainWindow().mnuAssistantsColorSelection->trigger();
        QVERIFY(!Forms<frmColors>::holder().isLoaded());

        frmHTMLChild* doc = editor_fixture::OpenDocument(QStringLiteral("x"));
        // The main window must be active and the editor focused for F11 to reach the menu's
        // shortcut.
        QApplication::setActiveWindow(&MainWindow());
        MainWindow().mdiArea->setActiveSubWindow(doc->subWindow());
        doc->txthtml->setFocus();
        QString title;
        QTimer::singleShot(0, this, [&] {
            frmColors* w = Forms<frmColors>::holder().ifLoaded();
            // If the window never loaded, title stays empty and the comparison below fails instead
            // of dereferencing null.
            if (!w) return;
            title = w->windowTitle();
            w->cmdCancel->click();
        });
        QTest::keyClick(doc->txthtml, Qt::Key_F11);
        QCOMPARE(title, QStringLiteral("Color Selection Window"));
        QVERIFY(!Forms<frmColors>::holder().isLoaded());
    }
};

QTEST_MAIN(tst_frmColors)
#include "tst_frmColors.moc"
