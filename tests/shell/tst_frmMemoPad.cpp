// The memo pad: font size from the preferences file, place and topmost state, the close question on
// both ways of closing, the smallest window, and the text kept while the pad stays open.
#include "editor/editor_window.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/units.h"
#include "shell/frmMemoPad.h"
#include "shell/mpublic.h"
#include "shell/preferences.h"
#include "test_support.h"

#include <QPlainTextEdit>
#include <QtTest>

namespace {

// Runs pending deferred deletes, so a pad closed by its close box is really destroyed before the
// checks.
void flushClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Unlike get(), ifLoaded does not load the pad, so it can show that the pad is gone.
frmMemoPad* pad() {
    return Forms<frmMemoPad>::holder().ifLoaded();
}

// Topmost state is read from the stay-on-top window flag.
bool isTopmost(QWidget* w) {
    return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

} // namespace

// init writes the installed defaults to preferences.dat before each test, so every test starts
// from a known file; cleanup unloads the pad.
class tst_frmMemoPad : public QObject {
    Q_OBJECT

    TempProgramFolder prog;

private slots:
    void init() {
        test_support::ScriptAllSeams();
        test_support::ResetSharedState();
        QVERIFY(prog.writeFile(QStringLiteral("preferences.dat"), preferences::InstalledDefaults().encode()));
    }

    void cleanup() { Forms<frmMemoPad>::holder().Unload(); }

    // With the custom flag exactly vbTrue, indexes 0 to 3 give 8, 10, 12 and 14 points; any other
    // index, or any other flag value, gives 8.
    void fontSizeFromThePreferencesFile_data() {
        QTest::addColumn<int>("useCustom");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("points");
        QTest::newRow("standard size whatever the index") << int(vbFalse) << 3 << 8;
        QTest::newRow("custom 0") << int(vbTrue) << 0 << 8;
        QTest::newRow("custom 1") << int(vbTrue) << 1 << 10;
        QTest::newRow("custom 2") << int(vbTrue) << 2 << 12;
        QTest::newRow("custom 3") << int(vbTrue) << 3 << 14;
        QTest::newRow("custom, index out of range") << int(vbTrue) << 9 << 8;
        // 1 is true in C++, but it is not equal to vbTrue, so the standard size applies.
        QTest::newRow("a true value other than -1 is not True") << 1 << 2 << 8;
    }
    void fontSizeFromThePreferencesFile() {
        QFETCH(int, useCustom);
        QFETCH(int, index);
        QFETCH(int, points);
        PreferencesRecord r = preferences::InstalledDefaults();
        r.UseCustomListFontSize = static_cast<int16_t>(useCustom);
        r.ListFontSizeIndex = index;
        QVERIFY(prog.writeFile(QStringLiteral("preferences.dat"), r.encode()));
        // The memory copy says otherwise: the pad must read the file.
        Prefs.UseCustomListFontSize = vbTrue;
        Prefs.ListFontSizeIndex = 1;

        OpenMemoPad();
        QCOMPARE(pad()->txtMemoPad->font().pointSize(), points);
    }

    // The frame's top-left corner, title bar included, is expected at 1000 twips each way,
    // converted by units::TwipsToPixels.
    void opensTopmostAtItsPlace() {
        OpenMemoPad();
        frmMemoPad* w = pad();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Memo Pad Window"));
        QVERIFY(isTopmost(w));
        QCOMPARE(w->frameGeometry().topLeft(), QPoint(units::TwipsToPixels(1000), units::TwipsToPixels(1000)));
        QVERIFY(w->txtMemoPad->toPlainText().isEmpty());
    }

    void closeQuestion_data() {
        QTest::addColumn<bool>("byExitSequence");
        QTest::addColumn<int>("answer");
        QTest::newRow("close box, Yes") << false << int(vb::vbYes);
        QTest::newRow("close box, No") << false << int(vb::vbNo);
        QTest::newRow("exit sequence, Yes") << true << int(vb::vbYes);
        QTest::newRow("exit sequence, No") << true << int(vb::vbNo);
    }
    // QueueAnswer scripts the reply to the single question. On the close-box path, deferred
    // deletes are flushed before the holder is checked.
    void closeQuestion() {
        QFETCH(bool, byExitSequence);
        QFETCH(int, answer);
        OpenMemoPad();
        frmMemoPad* w = pad();
        w->txtMemoPad->setPlainText(QStringLiteral("call the printer"));
        msgbox_seam::QueueAnswer(answer);

        bool gone = false;
        if (byExitSequence) {
            // The return value tells whether the pad went away.
            gone = UnloadMemoPad(vbFormCode);
        } else {
            gone = w->close();
            flushClosedWindows();
        }

        QCOMPARE(msgbox_seam::History().size(), 1);
        const msgbox_seam::Shown q = msgbox_seam::History().first();
        QCOMPARE(q.prompt, QStringLiteral("Close Memo Pad Window and lose all data?"));
        QCOMPARE(q.title, QStringLiteral("Memo Pad Window Closing Message"));
        QCOMPARE(q.buttons(), int(vb::vbYesNo));
        QCOMPARE(q.icon(), 0);

        // Yes closes the pad and unloads it. No keeps the same pad, visible, topmost and with its
        // text.
        const bool yes = answer == vb::vbYes;
        QCOMPARE(gone, yes);
        QCOMPARE(Forms<frmMemoPad>::holder().isLoaded(), !yes);
        if (!yes) {
            QCOMPARE(pad(), w);
            QVERIFY(w->isVisible());
            QVERIFY(isTopmost(w));
            QCOMPARE(w->txtMemoPad->toPlainText(), QStringLiteral("call the printer"));
            return;
        }
        OpenMemoPad(); // a new pad after a close: empty
        QVERIFY(pad()->txtMemoPad->toPlainText().isEmpty());
    }

    // Closed by its close box while other code of the pad still runs, the pad is let go at once and
    // destroyed only once that code has returned.
    void closeBoxWhileItsCodeRunsWaitsForIt() {
        OpenMemoPad();
        frmMemoPad* w = pad();
        const QPointer<frmMemoPad> alive(w);
        msgbox_seam::QueueAnswer(vb::vbYes);
        {
            // FormBusy marks the pad as busy for this block. The flush inside it must leave the
            // pad alive and hidden, and no longer in the holder.
            FormBusy running(w);
            QVERIFY(w->close());
            flushClosedWindows();
            QVERIFY(alive);
            QVERIFY(w->isHidden());
            QVERIFY(!Forms<frmMemoPad>::holder().isLoaded());
        }
        flushClosedWindows();
        QVERIFY(!alive);
    }

    // With no pad loaded, unloading succeeds and asks no question.
    void unloadWhenNotOpenAsksNothing() {
        QVERIFY(UnloadMemoPad(vbFormCode));
        QVERIFY(msgbox_seam::History().isEmpty());
    }

    // Clearing topmost and then opening again shows that OpenMemoPad restores topmost on the
    // existing pad, keeps its text and asks nothing.
    void openingAgainKeepsTheText() {
        OpenMemoPad();
        frmMemoPad* w = pad();
        w->txtMemoPad->setPlainText(QStringLiteral("note"));
        mPublic::SetTopmost(w, vbFalse);
        OpenMemoPad();
        QCOMPARE(pad(), w);
        QCOMPARE(w->txtMemoPad->toPlainText(), QStringLiteral("note"));
        QVERIFY(isTopmost(w));
        QVERIFY(msgbox_seam::History().isEmpty());
    }

    // The smallest size is 8115 x 2655 twips, and each side is raised on its own: 4500 x 4500
    // becomes 8115 x 4500.
    void smallestWindow_data() {
        QTest::addColumn<int>("widthTwips");
        QTest::addColumn<int>("heightTwips");
        QTest::addColumn<int>("expectedWidthTwips");
        QTest::addColumn<int>("expectedHeightTwips");
        QTest::newRow("too narrow and too low") << 3000 << 1500 << 8115 << 2655;
        QTest::newRow("too narrow") << 4500 << 4500 << 8115 << 4500;
        QTest::newRow("too low") << 9000 << 1200 << 9000 << 2655;
        QTest::newRow("large enough") << 9000 << 4500 << 9000 << 4500;
    }
    void smallestWindow() {
        QFETCH(int, widthTwips);
        QFETCH(int, heightTwips);
        QFETCH(int, expectedWidthTwips);
        QFETCH(int, expectedHeightTwips);
        OpenMemoPad();
        frmMemoPad* w = pad();
        w->setWidthTwips(widthTwips);
        w->setHeightTwips(heightTwips);
        QCOMPARE(w->WidthTwips(), expectedWidthTwips);
        QCOMPARE(w->HeightTwips(), expectedHeightTwips);
        // The text box follows the window.
        QCOMPARE(w->txtMemoPad->width(), units::TwipsToPixels(expectedWidthTwips - 80));
        QCOMPARE(w->txtMemoPad->height(), units::TwipsToPixels(expectedHeightTwips - 400));
        QCOMPARE(w->txtMemoPad->pos(), QPoint(units::TwipsToPixels(-15), units::TwipsToPixels(15)));
    }
};

QTEST_MAIN(tst_frmMemoPad)
#include "tst_frmMemoPad.moc"
