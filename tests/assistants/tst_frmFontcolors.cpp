// The font-colour popup: every palette cell, a frame, a gap, any button; "Other Color ..." with OK and
// with Cancel; Escape; the button's font size from the preferences; the popup's place; and the main
// window's colour box and drop-down that open it.
#include "assistants/assistant_pictures.h"
#include "assistants/assistants.h"
#include "assistants/frmFontcolors.h"
#include "editor_fixture.h"
#include "main_window_fixture.h"
#include "platform/common_dialog.h"
#include "platform/form.h"
#include "platform/picture_box.h"
#include "platform/units.h"
#include "shell/main_window.h"
#include "shell/preferences.h"
#include "test_support.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// After cleanup unloads the popup, each call here builds a fresh one, which reads the preferences
// and places itself anew.
frmFontcolors* Popup() {
    return Forms<frmFontcolors>::holder().get();
}

// This is the main window's colour box; the drop-down's own colour is read through
// assistants::FontColorBoxColor.
QColor BoxColour() {
    return MainWindow().picColor->BackColor();
}

// A press at (x, y) of the palette picture (its box starts one pixel outside the window, at picture 0).
void PressAt(int x, int y, int button = 1) {
    Popup()->picFontColors_MouseDown(button, 0, x, y);
    // The press handler is called directly rather than through a shown popup, so unloading here
    // lets the next PressAt start from a new form.
    Forms<frmFontcolors>::holder().Unload();
}

void SetColours(const QColor& c) {
    // Both colours are set so a test can see which of the two a choice changes: a palette press
    // sets both, while Other Color sets only the box.
    MainWindow().picColor->setBackColor(c);
    assistants::SetFontColorBoxColor(c);
}

} // namespace

class tst_frmFontcolors : public QObject {
    Q_OBJECT

    TempProgramFolder prog;

private slots:
    void initTestCase() { main_window_fixture::Shown(); }
    void init() {
        // Seams are scripted so the colour dialog answers from a queue and no real dialog opens.
        test_support::ScriptAllSeams();
        SetColours(Qt::black);
    }
    void cleanup() { assistants::UnloadFontColors(); }

    void everyCellGivesItsColour() {
        for (int r = 0; r < assistant_pictures::kPaletteRows; ++r)
            for (int k = 0; k < assistant_pictures::kPaletteColumns; ++k) {
                // Resetting to (1, 2, 3) before each press means a press that took no colour would
                // leave that value and fail the check.
                SetColours(QColor(1, 2, 3));
                // Cells sit on a 17-pixel pitch starting at x = y = 2. Adding 8 hits the middle of
                // a cell, so row 2 column 1 is pressed at (27, 44).
                PressAt(2 + 17 * k + 8, 2 + 17 * r + 8);
                const QColor want(assistant_pictures::PaletteColor(r, k));
                QVERIFY2(BoxColour() == want, qPrintable(QStringLiteral("row %1 column %2").arg(r).arg(k)));
                QVERIFY(assistants::FontColorBoxColor() == want);
            }
        QCOMPARE(QColor(assistant_pictures::PaletteColor(2, 1)), QColor(255, 0, 0));
        QCOMPARE(QColor(assistant_pictures::PaletteColor(5, 2)), QColor(0x80, 0x40, 0x40));
    }

    void framesGapsAndButtons_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("button");
        QTest::addColumn<QColor>("colour");
        // Within each 17-pixel step, offsets 0 and 15 are the cell's black frame and offset 16 is
        // the grey gap; for column 3 that gives x = 53, 68 and 69.
        QTest::newRow("a cell's frame") << 2 + 17 * 3 << 2 + 17 * 2 + 5 << 1 << QColor(0, 0, 0);
        QTest::newRow("the frame's far side") << 17 + 17 * 3 << 2 + 17 * 2 + 5 << 1 << QColor(0, 0, 0);
        QTest::newRow("the gap between two cells") << 18 + 17 * 3 << 2 + 17 * 2 + 5 << 1 << QColor(192, 192, 192);
        QTest::newRow("the margin") << 0 << 0 << 1 << QColor(192, 192, 192);
        // The press takes whatever pixel lies under it, and the pixel just inside the first cell's
        // frame is white.
        QTest::newRow("interior corner") << 3 << 3 << 1 << QColor(255, 255, 255);
        // Button 2 still picks: row 2 column 1, pressed in its middle, gives the red that
        // everyCellGivesItsColour checks.
        QTest::newRow("right button") << 2 + 17 + 8 << 2 + 17 * 2 + 8 << 2 << QColor(255, 0, 0);
    }
    void framesGapsAndButtons() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, button);
        QFETCH(QColor, colour);
        SetColours(QColor(1, 2, 3));
        PressAt(x, y, button);
        QCOMPARE(BoxColour(), colour);
        QCOMPARE(assistants::FontColorBoxColor(), colour);
    }

    void otherColourOkThenCancel() {
        SetColours(QColor(0, 128, 0));
        dialog_seam::Answer chosen;
        chosen.accepted = true;
        // One accepted answer carrying RGB(10, 20, 30) is queued for the colour dialog.
        chosen.color = units::RGB(10, 20, 30);
        dialog_seam::Queue(chosen);
        Popup()->cmdOtherColor_Click();
        QCOMPARE(BoxColour(), QColor(10, 20, 30));
        QCOMPARE(assistants::FontColorBoxColor(), QColor(0, 128, 0)); // the drop-down keeps its colour
        // Exactly one dialog was asked for, and it was the colour kind.
        QCOMPARE(dialog_seam::History().size(), 1);
        QCOMPARE(dialog_seam::History()[0].kind, dialog_seam::Kind::Color);
        // Unloading gives the Cancel half a fresh popup.
        assistants::UnloadFontColors();

        SetColours(QColor(0, 0, 255));
        // A cancelled dialog leaves the box at blue.
        dialog_seam::QueueCancel();
        Popup()->cmdOtherColor_Click();
        QCOMPARE(BoxColour(), QColor(0, 0, 255));
    }

    // Through the colour box: the popup is modal, Escape closes it with nothing changed, a press closes
    // it with the colour taken; the drop-down then hands the focus to the tag toolbar.
    void colourBoxOpensThePopup() {
        mdiMain& m = MainWindow();
        SetColours(QColor(0, 0, 255));
        bool modal = false;
        // picColor_Click returns only once the modal popup closes, so the checks run from a zero
        // timer inside its event loop.
        QTimer::singleShot(0, this, [&] {
            frmFontcolors* p = Forms<frmFontcolors>::holder().ifLoaded();
            modal = p && p->isVisible() && p->isModal();
            if (p) QTest::keyClick(p, Qt::Key_Escape);
        });
        m.picColor_Click();
        QVERIFY(modal);
        QVERIFY(!Forms<frmFontcolors>::holder().isLoaded());
        QCOMPARE(BoxColour(), QColor(0, 0, 255));

        QTimer::singleShot(0, this, [&] {
            if (frmFontcolors* p = Forms<frmFontcolors>::holder().ifLoaded())
                p->picFontColors_MouseDown(1, 0, 2 + 17 * 6 + 4, 2 + 17 * 4 + 4);
        });
        QTest::mouseClick(m.picFontColor, Qt::LeftButton);
        QVERIFY(!Forms<frmFontcolors>::holder().isLoaded());
        QCOMPARE(BoxColour(), QColor(0, 0, 0x80));
        QCOMPARE(m.focusWidget(), static_cast<QWidget*>(m.picButtons));
    }

    void notWhileTheMainWindowIsDisabled() {
        // While the main window is disabled, a click on the colour box must not load the popup.
        MainWindow().setEnabled(false);
        MainWindow().picColor_Click();
        MainWindow().setEnabled(true);
        QVERIFY(!Forms<frmFontcolors>::holder().isLoaded());
    }

    void buttonFontSizeFromThePreferences_data() {
        QTest::addColumn<int>("custom");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("points");
        // UseCustomListFontSize of -1 switches the custom size on: index 3 gives 14 points and
        // index 1 gives 10. With 0, the size is 8 points even at index 3.
        QTest::newRow("custom, index 3") << -1 << 3 << 14;
        QTest::newRow("custom, index 1") << -1 << 1 << 10;
        QTest::newRow("not custom") << 0 << 3 << 8;
    }
    void buttonFontSizeFromThePreferences() {
        QFETCH(int, custom);
        QFETCH(int, index);
        QFETCH(int, points);
        Prefs.UseCustomListFontSize = static_cast<int16_t>(custom);
        Prefs.ListFontSizeIndex = index;
        QVERIFY(preferences::WritePreferences());
        Prefs = PreferencesRecord{}; // the popup reads the file again
        // Popup() loads a new form here, because cleanup unloaded the previous one, so the font
        // comes from the preferences just written.
        QCOMPARE(Popup()->cmdOtherColor->font().pointSize(), points);
        // The caption shows whole at every size: the button is at least as large as its text needs,
        // and lies inside the popup.
        const QPushButton* b = Popup()->cmdOtherColor;
        QVERIFY2(b->width() >= b->sizeHint().width() && b->height() >= b->sizeHint().height(),
                 qPrintable(QStringLiteral("%1x%2 for %3x%4")
                                .arg(b->width())
                                .arg(b->height())
                                .arg(b->sizeHint().width())
                                .arg(b->sizeHint().height())));
        QVERIFY(Popup()->rect().contains(b->geometry()));
        // The button's top may sit at most one pixel above the palette's bottom edge.
        QVERIFY(b->y() >= Popup()->picFontColors->geometry().bottom() - 1); // still under the palette
    }

    void opensAtItsPlaceBesideTheMainWindow() {
        mdiMain& m = MainWindow();
        // Moving the main window first shows that the popup's place follows the window's current
        // frame corner, not a fixed spot on screen.
        m.move(m.pos() + QPoint(30, 15));
        const QPoint corner = m.frameGeometry().topLeft();
        // The offset is 5580 by 720 twips from the outer frame's top-left corner, converted with
        // units::TwipsToPixels.
        QCOMPARE(Popup()->pos(), corner + QPoint(units::TwipsToPixels(5580), units::TwipsToPixels(720)));
        QCOMPARE(Popup()->cmdOtherColor->text(), QStringLiteral("Other Color ..."));
    }
};

QTEST_MAIN(tst_frmFontcolors)
#include "tst_frmFontcolors.moc"
