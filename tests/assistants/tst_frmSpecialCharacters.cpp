// The special-characters picker: the hover frame at the grid's edges, left and right clicks, the code
// container's trimming, and the insertion that leaves the selected text in place.
#include "assistants/frmSpecialCharacters.h"
#include "editor_fixture.h"
#include "fifo_watchdog.h"
#include "main_window_fixture.h"
#include "platform/msgbox.h"
#include "platform/picture_box.h"
#include "platform/rich_text_box.h"
#include "platform/vb_events.h"
#include "test_support.h"

#include <QElapsedTimer>
#include <QtTest>

// Exercises the special-characters picker against a table file installed into a temporary program
// folder. The grid's cells are 36 by 32 pixels.
class tst_frmSpecialCharacters : public QObject {
    Q_OBJECT

    TempProgramFolder prog;

    static frmSpecialCharacters* Load() { return Forms<frmSpecialCharacters>::holder().get(); }

private slots:
    // The table is installed once for the whole run. The main window is shown before any test.
    void initTestCase() {
        QVERIFY(prog.installBuiltFile(QStringLiteral("sc.dat")));
        main_window_fixture::Shown();
    }
    // The form is unloaded and every editor is dropped after each test, so each test loads a fresh
    // window. An open document exists only where a test opens one.
    void cleanup() {
        Forms<frmSpecialCharacters>::holder().Unload();
        editor_fixture::DropAllEditors();
    }

    void withoutEditorInsertIsDisabled() {
        frmSpecialCharacters* d = Load();
        QVERIFY(!d->cmdInsertCodeIntoEditor->isEnabled());
        QVERIFY(d->opthtml[0]->isChecked());
        // 540 by 512 gives 15 columns of 36 pixels and 16 rows of 32 pixels.
        QCOMPARE(d->picSpecialCharacters->width(), 540);
        QCOMPARE(d->picSpecialCharacters->height(), 512);
    }

    void hoverFrame() {
        frmSpecialCharacters* d = Load();
        // (37, 33) falls in column 1, row 1, so the frame moves to that cell's corner at (36, 32).
        d->picSpecialCharacters_MouseMove(0, 0, 37, 33);
        QCOMPARE(d->shpActive->geometry(), QRect(36, 32, 36, 32));
        // 359 / 36 gives column 9 and 511 / 32 gives row 15, so the cell is 15 * 15 + 9 + 1 = 235
        // counted from one. The frame goes to (324, 480).
        d->picSpecialCharacters_MouseMove(0, 0, 359, 511); // cell 235
        QCOMPARE(d->shpActive->geometry(), QRect(324, 480, 36, 32));
        // (360, 480) would be cell 236, past the last cell of the table. The other points lie
        // beyond the picture's width or left of it.
        for (const QPointF p : {QPointF(360, 480), QPointF(539, 511), QPointF(700, 10), QPointF(-3, 10)}) {
            d->picSpecialCharacters_MouseMove(0, 0, p.x(), p.y()); // no cell: the frame stays
            QCOMPARE(d->shpActive->geometry(), QRect(324, 480, 36, 32));
        }
    }

    void clicksShowAndCollect() {
        frmSpecialCharacters* d = Load();
        // A left press fills the name fields but leaves the code container alone.
        d->picSpecialCharacters_MouseDown(vb::vbLeftButton, 0, 8 * 36 + 5, 5); // cell 9, "<"
        QCOMPARE(d->txthtmlname->text(), QStringLiteral("&lt;"));
        QCOMPARE(d->txtUniCodeName->text(), QStringLiteral("&#60;"));
        QCOMPARE(d->txtCodeContainer->text(), QString());

        // Right presses append the chosen code to the container, one after another.
        d->picSpecialCharacters_MouseDown(vb::vbRightButton, 0, 8 * 36 + 5, 5);
        d->picSpecialCharacters_MouseDown(vb::vbRightButton, 0, 9 * 36 + 5, 5);
        QCOMPARE(d->txtCodeContainer->text(), QStringLiteral("&lt;&gt;"));
        // With the second option the numeric reference is appended instead of the named one.
        d->opthtml[1]->click();
        d->picSpecialCharacters_MouseDown(vb::vbRightButton, 0, 324, 480); // cell 235, the euro sign
        QCOMPARE(d->txtCodeContainer->text(), QStringLiteral("&lt;&gt;&#8364;"));
        // A middle press and a press outside every cell change neither the container nor the name
        // fields.
        d->picSpecialCharacters_MouseDown(vb::vbMiddleButton, 0, 36, 0);
        d->picSpecialCharacters_MouseDown(vb::vbLeftButton, 0, 539, 511); // no cell
        QCOMPARE(d->txtCodeContainer->text(), QStringLiteral("&lt;&gt;&#8364;"));
        QCOMPARE(d->txthtmlname->text(), QStringLiteral("&lt;"));

        // The leading and trailing blanks already in the container are trimmed before the next
        // code is appended.
        d->txtCodeContainer->setText(QStringLiteral("  &amp; "));
        d->opthtml[0]->click();
        d->picSpecialCharacters_MouseDown(vb::vbRightButton, 0, 36, 0); // cell 2, "ä"
        QCOMPARE(d->txtCodeContainer->text(), QStringLiteral("&amp;&auml;"));

        // Emptying clears only the container. The name fields keep the last left press.
        d->cmdEmpty->click();
        QCOMPARE(d->txtCodeContainer->text(), QString());
        QCOMPARE(d->txthtmlname->text(), QStringLiteral("&lt;"));
    }

    // The document is "01234abcxyz" with "abc" selected. The trimmed container goes in at offset 5
    // and "abc" stays after it. The caret ends just past the inserted text, for example 5 + 5 =
    // 10. Blanks alone insert nothing and leave the caret at 5.
    void insertKeepsTheSelectedText_data() {
        QTest::addColumn<QString>("container");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::newRow("entity") << " &amp; "
                                << "01234&amp;abcxyz" << 10;
        QTest::newRow("blanks only") << "   "
                                     << "01234abcxyz" << 5;
    }
    void insertKeepsTheSelectedText() {
        QFETCH(QString, container);
        QFETCH(QString, text);
        QFETCH(int, caret);
        frmHTMLChild* w = editor_fixture::OpenDocument(QStringLiteral("01234abcxyz"));
        QVERIFY(w);
        w->txthtml->setSelStart(5);
        w->txthtml->setSelLength(3);
        frmSpecialCharacters* d = Load();
        // The open document is what enables the insert button.
        QVERIFY(d->cmdInsertCodeIntoEditor->isEnabled());
        d->txtCodeContainer->setText(container);
        d->cmdInsertCodeIntoEditor->click();
        QCOMPARE(w->txthtml->Text(), text);
        QCOMPARE(w->txthtml->SelStart(), caret);
        QCOMPARE(w->txthtml->SelLength(), 0);
        QCOMPARE(d->txtCodeContainer->text(), container); // the container keeps its text
    }

    // The window is loaded before the table is removed, so the presses themselves find no table.
    // "old" is replaced by an empty name. The right press appends an empty code to the trimmed " x
    // ".
    void missingTableGivesEmptyCodes() {
        frmSpecialCharacters* d = Load();
        d->txthtmlname->setText(QStringLiteral("old"));
        d->txtCodeContainer->setText(QStringLiteral(" x "));
        QVERIFY(QFile::remove(prog.filePath(QStringLiteral("sc.dat"))));
        d->picSpecialCharacters_MouseDown(vb::vbLeftButton, 0, 40, 0);
        d->picSpecialCharacters_MouseDown(vb::vbRightButton, 0, 40, 0);
        QCOMPARE(d->txthtmlname->text(), QString());
        QCOMPARE(d->txtCodeContainer->text(), QStringLiteral("x"));
        // The table is put back so later tests find it.
        QVERIFY(prog.installBuiltFile(QStringLiteral("sc.dat")));
    }

    // A named pipe in the table's place: the window opens at once with an empty grid and says once
    // that the table cannot be read; a press gives empty codes without waiting either.
    void aPipeInTheTablesPlace() {
        const QString table = prog.filePath(QStringLiteral("sc.dat"));
        QVERIFY(QFile::remove(table));
        msgbox_seam::BeginScript();
        // Message boxes are scripted and counted, so the single warning can be checked.
        msgbox_seam::Clear();
        {
            FifoWatchdog fifo(table);
            QVERIFY(fifo.made());
            QElapsedTimer clock;
            clock.start();
            frmSpecialCharacters* d = Load();
            d->picSpecialCharacters_MouseDown(vb::vbLeftButton, 0, 40, 0);
            QVERIFY2(clock.elapsed() < FifoWatchdog::kReleaseAfterMs / 2, "waited for a writer");
            QCOMPARE(d->txthtmlname->text(), QString());
            QCOMPARE(msgbox_seam::History().size(), 1);
            QVERIFY(msgbox_seam::History().first().prompt.contains(QStringLiteral("sc.dat")));
            QCOMPARE(msgbox_seam::History().first().icon(), int(vb::vbExclamation));
            // The window is unloaded while the pipe still exists, inside the watchdog's scope.
            Forms<frmSpecialCharacters>::holder().Unload();
        }
        msgbox_seam::EndScript();
        QVERIFY(prog.installBuiltFile(QStringLiteral("sc.dat")));
        // With the table back the window opens without a word.
        msgbox_seam::BeginScript();
        msgbox_seam::Clear();
        Load();
        QVERIFY(msgbox_seam::History().isEmpty());
        msgbox_seam::EndScript();
    }
};

QTEST_MAIN(tst_frmSpecialCharacters)
#include "tst_frmSpecialCharacters.moc"
