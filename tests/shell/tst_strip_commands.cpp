// The window and help strips' release commands and the Options > Properties and Info > Help Manual
// commands: which cell a release hits, the Properties dialog they open, and the help manual's start.
#include "platform/folders.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/shell_exec.h"
#include "shell/frmMemoPad.h"
#include "shell/frmPreferences.h"
#include "shell/main_window.h"
#include "test_support.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPlainTextEdit>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Modal windows run a loop of their own; the test acts inside it through a queued call that waits
// (by re-queuing itself, a bounded number of times) until a modal window is up.
int g_generation = 0;

// Posts a queued call on qApp. When it runs, it returns at once if g_generation has moved on since
// the call was posted. If a QDialog is the active modal widget, it runs act on that dialog.
// Otherwise it posts itself again with one try fewer. With the default 40 tries it runs at most 41
// times, then gives up without running act.
void whenModal(const std::function<void(QDialog*)>& act, int generation, int tries = 40) {
    QMetaObject::invokeMethod(
        qApp,
        [act, generation, tries] {
            // Both init and cleanup bump g_generation, so a retry still queued from an earlier
            // test ends here and never acts on this test's windows.
            if (generation != g_generation) return;
            // A modal widget that is not a QDialog makes qobject_cast return null, so it counts as
            // no modal window yet and the call keeps retrying.
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                act(modal);
            else if (tries > 0)
                whenModal(act, generation, tries - 1);
        },
        Qt::QueuedConnection);
}

// What a test keeps of each modal window it closes: the class name from the meta-object, the
// title, and the parent widget, which the tests compare with the main window.
struct SeenModal {
    QString className;
    QString title;
    QWidget* owner = nullptr;
};

// Registered as the program for "htm" through shell_exec::SetAssociation, so a launch recorded by
// shell_exec can be matched against this path.
const QString kBrowser = QStringLiteral("/usr/bin/gw-test-browser");

} // namespace

class tst_strip_commands : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog;
    // Filled only by the callback armed in closeModals; init empties it.
    QList<SeenModal> seen;

    // Every modal window that opens is noted and closed at once.
    void closeModals() {
        // Armed before the command runs, because the modal window's own loop keeps that command
        // from returning until the window closes. The callback does not re-arm itself, so only the
        // first modal window is caught.
        whenModal(
            [this](QDialog* d) {
                // The details are read before reject, since closing the dialog may unload it.
                seen.append({QString::fromLatin1(d->metaObject()->className()), d->windowTitle(), d->parentWidget()});
                // reject ends the dialog's modal loop, so the command under test can return.
                d->reject();
            },
            g_generation);
    }
    // The full path of help/index.htm in the temporary program folder: the one argument the
    // browser launch must receive.
    QString helpFile() const { return prog->filePath(QStringLiteral("help/index.htm")); }

private slots:
    void init() {
        // Bumped first so queued retries from the previous test stop acting.
        ++g_generation;
        seen.clear();
        QVERIFY(test_support::StartFresh(prog));
        // Called only for its effect, so the main window exists before the test body runs.
        MainWindow();
    }
    void cleanup() {
        // Bumped before anything is unloaded, so a pending retry cannot reach a window that is
        // going away.
        ++g_generation;
        Forms<frmMemoPad>::holder().Unload();
        UnloadMainWindow();
        // Dropped last, once no window uses the program folder any more.
        prog.reset();
    }

    void modalWindowsOpenAndUnloadAfter_data() {
        // The button column holds a mouse button value. Rows use 1 (left), 2 (right) and 4
        // (middle), and the menu row ignores both button and y.
        QTest::addColumn<int>("via"); // 0 window strip, 1 help strip, 2 Options > Properties
        QTest::addColumn<int>("button");
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("window");
        // Cell 2 of the window strip runs from 24 to just under 48. The rows test its first pixel
        // (24.0), a point just short of its end (47.9) and one in between (30.5).
        QTest::newRow("window strip, cell 2") << 0 << 1 << 24.0 << "frmPreferences";
        QTest::newRow("window strip, cell 2, right button") << 0 << 2 << 47.9 << "frmPreferences";
        QTest::newRow("window strip, cell 2, middle button") << 0 << 4 << 30.5 << "frmPreferences";
        QTest::newRow("options menu") << 2 << 0 << 0.0 << "frmPreferences";
        QTest::newRow("help strip, cell 2") << 1 << 1 << 30.0 << "frmInfo";
        QTest::newRow("help strip, cell 2, right button") << 1 << 2 << 47.0 << "frmInfo";
    }
    void modalWindowsOpenAndUnloadAfter() {
        QFETCH(int, via);
        QFETCH(int, button);
        QFETCH(double, y);
        QFETCH(QString, window);
        closeModals();
        // The x values (500 for the window strip, -40 for the help strip) lie outside the strips,
        // so the y coordinate alone decides the cell.
        if (via == 0)
            MainWindow().picRight_MouseUp(button, 0, 500.0, y);
        else if (via == 1)
            MainWindow().picBottom_MouseUp(button, 0, -40.0, y);
        else
            MainWindow().mnuOptionsPreferences_Click();
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].className, window);
        if (window == QLatin1String("frmPreferences")) {
            QCOMPARE(seen[0].title, QStringLiteral("Properties"));
            QCOMPARE(seen[0].owner, static_cast<QWidget*>(&MainWindow()));
            // After the dialog is closed, the Properties form must no longer be loaded in its
            // holder.
            QVERIFY(!Forms<frmPreferences>::holder().isLoaded());
        }
    }

    void memoPadCellShowsThePadOnTop() {
        // A right release at y 80, inside cell 4 (72 to just under 96), opens the memo pad.
        MainWindow().picRight_MouseUp(2, 0, 3.0, 80.0); // cell 4
        frmMemoPad* pad = Forms<frmMemoPad>::holder().ifLoaded();
        QVERIFY(pad);
        QVERIFY(pad->isVisible());
        QVERIFY(pad->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        pad->txtMemoPad->setPlainText(QStringLiteral("a note"));
        // A left release at 95.9, near the end of the same cell, must bring back the loaded pad
        // with its text, not a new one.
        MainWindow().picRight_MouseUp(1, 0, 3.0, 95.9); // again: the same pad, its text kept
        QCOMPARE(Forms<frmMemoPad>::holder().ifLoaded(), pad);
        QCOMPARE(pad->txtMemoPad->toPlainText(), QStringLiteral("a note"));
        QVERIFY(seen.isEmpty());
    }

    // Each row sits just outside the cells. For a strip of 24-pixel cells, the window strip's five
    // cells end at 120 and the help strip's two at 48. Above the strip, helpManual shows that
    // -23.9 still hits the first cell, while -24 and -30 hit nothing.
    void releasesOutsideTheCellsDoNothing_data() {
        QTest::addColumn<bool>("helpStrip");
        QTest::addColumn<double>("y");
        QTest::newRow("window strip, far above") << false << -24.0;
        QTest::newRow("window strip, below the last cell") << false << 120.0;
        QTest::newRow("help strip, far above") << true << -30.0;
        QTest::newRow("help strip, below the last cell") << true << 48.0;
    }
    void releasesOutsideTheCellsDoNothing() {
        QFETCH(bool, helpStrip);
        QFETCH(double, y);
        // The association and the manual are both set up, so a stray hit on the help cell would
        // show up as a launch.
        shell_exec::SetAssociation(QStringLiteral("htm"), kBrowser);
        QVERIFY(QDir(prog->path()).mkpath(QStringLiteral("help")));
        QVERIFY(prog->writeFile(QStringLiteral("help/index.htm"), "<html></html>"));
        closeModals();
        if (helpStrip)
            MainWindow().picBottom_MouseUp(1, 0, 5.0, y);
        else
            MainWindow().picRight_MouseUp(1, 0, 5.0, y);
        QVERIFY(seen.isEmpty());
        QVERIFY(msgbox_seam::History().isEmpty());
        QVERIFY(shell_exec::History().isEmpty());
    }

    void helpManual_data() {
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<double>("y");
        QTest::addColumn<bool>("associated");
        QTest::addColumn<bool>("manualInstalled");
        // The help cell takes y from -23.9 through 23.99. The releases use the right button (2).
        QTest::newRow("help cell") << false << 10.0 << true << true;
        QTest::newRow("help cell, just above the strip") << false << -23.9 << true << true;
        QTest::newRow("help cell, its lowest pixel") << false << 23.99 << true << true;
        QTest::newRow("menu") << true << 0.0 << true << true;
        QTest::newRow("no program for .htm") << false << 10.0 << false << true;
        QTest::newRow("menu, no program for .htm") << true << 0.0 << false << true;
        QTest::newRow("no manual installed") << false << 10.0 << true << false;
    }
    // The launch needs both the "htm" association and an installed manual. If either is missing,
    // no launch happens and one message box is shown, with the same text for both cases.
    void helpManual() {
        QFETCH(bool, fromMenu);
        QFETCH(double, y);
        QFETCH(bool, associated);
        QFETCH(bool, manualInstalled);
        if (associated) shell_exec::SetAssociation(QStringLiteral("htm"), kBrowser);
        if (manualInstalled) {
            QVERIFY(QDir(prog->path()).mkpath(QStringLiteral("help")));
            QVERIFY(prog->writeFile(QStringLiteral("help/index.htm"), "<html></html>"));
        }
        if (fromMenu)
            MainWindow().mnuInfoHelpManual_Click();
        else
            MainWindow().picBottom_MouseUp(2, 0, 0.0, y);

        if (associated && manualInstalled) {
            QVERIFY(msgbox_seam::History().isEmpty());
            QCOMPARE(shell_exec::History().size(), 1);
            QCOMPARE(shell_exec::History()[0].program, kBrowser);
            // The manual is passed as the launched program's only argument.
            QCOMPARE(shell_exec::History()[0].arguments, QStringList{helpFile()});
        } else {
            QVERIFY(shell_exec::History().isEmpty());
            QCOMPARE(msgbox_seam::History().size(), 1);
            const msgbox_seam::Shown& m = msgbox_seam::History()[0];
            QCOMPARE(m.prompt, QStringLiteral("Could not find any preview application!"));
            QCOMPARE(m.title, QStringLiteral("Information"));
            // vbOKOnly carries no icon flag, so the style must equal it exactly.
            QCOMPARE(m.style, int(vb::vbOKOnly)); // OK only, and no icon
        }
    }
};

// QTEST_MAIN supplies main and the application object. The .moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(tst_strip_commands)
#include "tst_strip_commands.moc"
