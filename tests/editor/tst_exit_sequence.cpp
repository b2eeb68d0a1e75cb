// Leaving the program: the exit question on both doors, the closing order of the secondary windows and
// of the editors, each answer of each question (a refusal stops the run with nothing lost), Quit against
// the main-window close (only the latter deletes the compiler output file) and a confirmed exit.
#include "assistants/frmInsertLink.h"
#include "assistants/frmInsertList.h"
#include "assistants/frmInsertTable.h"
#include "assistants/frmMetaTags.h"
#include "assistants/insertion_assistants.h"
#include "assistants/assistants.h"
#include "assistants/frmColors.h"
#include "constructions/constructions_windows.h"
#include "constructions/frmConstructions.h"
#include "constructions/frmQuickBar.h"
#include "tools/frmDebuggingInfo.h"
#include "tools/tools.h"
#include "assistants/frmFontcolors.h"
#include "constructions/frmDatabaseIsLoading.h"
#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "editor/frmNewEditorWindow.h"
#include "editor/frmSearch.h"
#include "editor/new_editor_steps.h"
#include "imagebrowser/imagebrowser.h"
#include "platform/folders.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/rich_text_box.h"
#include "shell/frmInfo.h"
#include "shell/frmMemoPad.h"
#include "shell/frmPreferences.h"
#include "shell/main_window.h"
#include "shell/startup_program.h"
#include "test_support.h"
#include "editor_fixture.h"

#include <QApplication>
#include <QFile>
#include <QMdiSubWindow>
#include <QtTest>
#include <memory>

namespace {

// The exit question, its title and the memo-pad question are compared word for word with what the
// message box recorded, so a change in the program's wording must be made here too.
const QString kExitQuestion = QStringLiteral("Do you want to exit?");
const QString kExitTitle = QStringLiteral("halvecrest laboratories glyphweaver - v1.100");
// Asked once for each changed editor during the run; editorsInSlotOrder expects it twice, for
// slots 3 and 7, and never for the unchanged slot 9.
const QString kSaveQuestion = QStringLiteral("Do you want to save this file?");
const QString kMemoPadQuestion = QStringLiteral("Close Memo Pad Window and lose all data?");

// The two ways into the exit run: Quit goes through the File menu handler, MainClose through the
// main window's QueryUnload with an unload mode.
enum Door { Quit, MainClose };

using editor_fixture::DropAllEditors;

// Reduces the recorded message boxes to their prompts in the order shown, so a test can compare
// the whole question sequence with one QStringList.
QStringList Prompts() {
    QStringList out;
    for (const msgbox_seam::Shown& s : msgbox_seam::History())
        out << s.prompt;
    return out;
}

} // namespace

// Each test starts from a fresh program folder with the main window shown and the compiler output
// file written, so whether that file still exists afterwards tells which door ran.
class tst_exit_sequence : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog;

    // init writes this file and the tests check whether the exit run removed it.
    QString compilerOutput() const {
        return folders::Join(folders::PrivateTempFolder(), QStringLiteral("compiler.dat"));
    }

    // The door's result: for the main-window close, whether the window may close.
    bool knock(Door door, int unloadMode = vbFormControlMenu) {
        // mnuFileQuit_Click returns nothing, so Quit always reports true and the caller judges the
        // outcome by ExitConfirmed, ProgramEnded and the loaded windows.
        if (door == Quit) {
            MainWindow().mnuFileQuit_Click();
            return true;
        }
        // unloadMode defaults to the close-box mode; yesClosesEverything passes vbAppTaskManager
        // to show that this mode also ends the program.
        return MainWindow().MDIForm_QueryUnload(unloadMode);
    }

    // An editor in the given slot; named documents get a file in the program folder.
    frmHTMLChild* editorIn(int16_t slot, const QString& text, bool named, bool changed) {
        frmHTMLChild* w = CreateEditorWindow(slot);
        // The slot flags are set by hand: row 1 marks the slot as taken and row 2 as changed, and
        // row 2 decides whether the exit run asks the save question for that slot.
        EditorSlotFlags[1][slot] = 1;
        w->SetDocumentText(text);
        // Named documents get doc<slot>.html in the program folder, so a saved slot can be read
        // back by name; unnamed ones carry the unsaved caption.
        w->setCaption(named ? prog->filePath(QStringLiteral("doc%1.html").arg(slot)) : kUnsavedCaption);
        EditorSlotFlags[2][slot] = changed ? 1 : 0;
        return w;
    }

    // The secondary windows of this build that a test can open without a modal loop.
    void openSecondaryWindows() {
        // Thirteen windows are loaded here, the same set and count that secondaryLoaded reports,
        // so the two lists must change together.
        OpenSearchWindow();
        Forms<frmPreferences>::holder().get();
        Forms<frmMetaTags>::holder().get(); // the assistants stay loaded while hidden
        Forms<frmInsertTable>::holder().get();
        Forms<frmInsertList>::holder().get();
        Forms<frmInsertLink>::holder().get();
        // With the memo pad loaded, the exit run asks the memo-pad question, the second prompt
        // that yesClosesEverything and memoPadNoStopsTheRun answer.
        OpenMemoPad();
        Forms<frmInfo>::holder().get();
        imagebrowser::ShowImageBrowser();
        ShowNewEditorWindow();
        Forms<frmDatabaseIsLoading>::holder().get();
        Forms<frmFontcolors>::holder().get();
        Forms<frmColors>::holder().get(); // kept loaded, hidden, after its OK
    }

    // Which of them are still loaded, in closing order.
    QList<bool> secondaryLoaded() {
        // Order matters: memoPadNoStopsTheRun expects the first three entries false and the rest
        // true, so the memo pad must stay fourth, where the run reaches it.
        return {Forms<frmSearch>::holder().isLoaded(),          Forms<frmPreferences>::holder().isLoaded(),
                Forms<frmMetaTags>::holder().isLoaded(),        Forms<frmMemoPad>::holder().isLoaded(),
                Forms<frmInsertTable>::holder().isLoaded(),     Forms<frmInsertList>::holder().isLoaded(),
                Forms<frmInsertLink>::holder().isLoaded(),      Forms<frmInfo>::holder().isLoaded(),
                imagebrowser::ImageBrowserLoaded(),
                Forms<frmNewEditorWindow>::holder().isLoaded(), Forms<frmDatabaseIsLoading>::holder().isLoaded(),
                Forms<frmFontcolors>::holder().isLoaded(),      Forms<frmColors>::holder().isLoaded()};
    }

private slots:
    void init() {
        // StartFresh fills prog. The startup reset clears any ended state before the window shows,
        // and the output file is written last, so every test begins with it present.
        QVERIFY(test_support::StartFresh(prog));
        startup::ResetForTests();
        MainWindow().show();
        QVERIFY(test_support::WriteFile(compilerOutput(), "javac said nothing"));
    }
    void cleanup() {
        // Editors go first, then every secondary window; each unloader is called whether or not
        // that window is still loaded.
        DropAllEditors();
        // Captureless lambdas with a unary plus decay to plain function pointers, which gives the
        // initializer list a single element type.
        for (auto unload : {+[] { UnloadSearchWindow(); }, +[] { Forms<frmPreferences>::holder().Unload(); },
                            +[] { Forms<frmMemoPad>::holder().Unload(); }, +[] { UnloadAboutWindow(); },
                            +[] { imagebrowser::UnloadImageBrowser(); },
                            +[] { UnloadNewEditorWindow(); }, +[] { Forms<frmDatabaseIsLoading>::holder().Unload(); },
                            +[] { assistants::UnloadMetaTags(); }, +[] { assistants::UnloadInsertTable(); },
                            +[] { assistants::UnloadInsertList(); }, +[] { assistants::UnloadInsertLink(); },
                            +[] { assistants::UnloadFontColors(); }, +[] { assistants::UnloadColorWindow(); }})
            unload();
        // The startup state is reset again after the main window is unloaded, so the next test
        // does not start as an ended program.
        UnloadMainWindow();
        startup::ResetForTests();
        prog.reset();
    }

    void noKeepsEverything_data() {
        QTest::addColumn<Door>("door");
        QTest::newRow("Quit") << Quit;
        QTest::newRow("main-window close") << MainClose;
    }
    // A changed, named editor is open, so a No must also skip its save question: exactly one box
    // is shown.
    void noKeepsEverything() {
        QFETCH(Door, door);
        openSecondaryWindows();
        editorIn(1, QStringLiteral("text"), true, true);
        msgbox_seam::QueueAnswer(vb::vbNo);
        const bool mayClose = knock(door);
        QCOMPARE(msgbox_seam::History().size(), 1);
        const msgbox_seam::Shown& q = msgbox_seam::History()[0];
        QCOMPARE(q.prompt, kExitQuestion);
        QCOMPARE(q.title, kExitTitle);
        QCOMPARE(q.style, int(vb::vbYesNo)); // Yes and No, no icon
        if (door == MainClose) QVERIFY(!mayClose);
        QCOMPARE(ExitConfirmed, int16_t(0));
        QVERIFY(!startup::ProgramEnded());
        // All 13 secondary windows stay loaded, the editor keeps its slot and the output file
        // remains: a No leaves nothing closed or deleted.
        QCOMPARE(secondaryLoaded(), QList<bool>(13, true));
        QVERIFY(EditorWindows(1));
        QCOMPARE(EditorSlotFlags[1][1], int16_t(1));
        QVERIFY(QFile::exists(compilerOutput()));
    }

    void yesClosesEverything_data() {
        QTest::addColumn<Door>("door");
        QTest::addColumn<int>("unloadMode");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<bool>("compilerOutputKept");
        // Quit ends the program and keeps the output; the close box lets the window close and
        // deletes the output without ending the program in this test; the task-manager mode does
        // both.
        QTest::newRow("Quit: ends, the output stays") << Quit << 0 << true << true;
        QTest::newRow("close box: the window closes, the output goes")
            << MainClose << int(vbFormControlMenu) << false << false;
        QTest::newRow("task manager: ends after the run") << MainClose << int(vbAppTaskManager) << true << false;
    }
    void yesClosesEverything() {
        QFETCH(Door, door);
        QFETCH(int, unloadMode);
        QFETCH(bool, ended);
        QFETCH(bool, compilerOutputKept);
        openSecondaryWindows();
        // Both editors are unchanged, one named and one unsaved, so neither asks to be saved and
        // only the exit and memo-pad questions are answered.
        editorIn(3, QStringLiteral("unchanged"), true, false);
        editorIn(5, QStringLiteral("scratch"), false, false);
        msgbox_seam::QueueAnswer(vb::vbYes); // exit
        msgbox_seam::QueueAnswer(vb::vbYes); // the memo pad
        // For the Quit row unloadMode is 0 and goes unused, because knock passes it only to
        // QueryUnload.
        QVERIFY(knock(door, unloadMode));
        // Closed windows are deleted later; flushing the deferred deletes lets the loaded checks
        // below see them gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(Prompts(), (QStringList{kExitQuestion, kMemoPadQuestion})); // unchanged editors ask nothing
        // -1 records a confirmed exit; confirmedExitEndsWithoutAsking shows that a preset -1 skips
        // the question altogether.
        QCOMPARE(ExitConfirmed, int16_t(-1));
        QCOMPARE(secondaryLoaded(), QList<bool>(13, false));
        QVERIFY(!AnyEditorOpen());
        QVERIFY(!EditorWindows(3));
        QVERIFY(!EditorWindows(5));
        QCOMPARE(startup::ProgramEnded(), ended);
        QCOMPARE(QFile::exists(compilerOutput()), compilerOutputKept);
    }

    // The quickbar and the compiler-message window close only with the main window; the constructions
    // browser closes on both doors.
    void mainWindowOnlyWindows_data() {
        QTest::addColumn<Door>("door");
        QTest::newRow("Quit") << Quit;
        QTest::newRow("main-window close") << MainClose;
    }
    void mainWindowOnlyWindows() {
        QFETCH(Door, door);
        // These three windows are outside the secondary list, so their closing is checked on its
        // own here.
        Forms<frmConstructions>::holder().get();
        Forms<frmQuickBar>::holder().get();
        CompilerMessageWindow();
        // Only the exit question is answered, since none of these windows asks anything.
        msgbox_seam::QueueAnswer(vb::vbYes);
        QVERIFY(knock(door));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Forms<frmConstructions>::holder().isLoaded());
        // With Quit the quickbar and the message window stay loaded, which is why the test unloads
        // them itself at the end.
        QCOMPARE(Forms<frmQuickBar>::holder().isLoaded(), door == Quit);
        QCOMPARE(CompilerMessageWindowIfLoaded() != nullptr, door == Quit);
        // Called on both rows; in the MainClose row the exit run has already closed them.
        constructions::UnloadQuickBar();
        tools::UnloadCompilerMessageWindow();
    }

    void missingCompilerOutputPassesSilently() {
        // With the output file removed first, the main-window close must not report it missing:
        // the exit question stays the only box.
        QVERIFY(QFile::remove(compilerOutput()));
        msgbox_seam::QueueAnswer(vb::vbYes);
        QVERIFY(knock(MainClose));
        QCOMPARE(msgbox_seam::History().size(), 1);
    }

    // The memo pad's No stops the run after the windows before it and before the ones after it.
    void memoPadNoStopsTheRun_data() {
        QTest::addColumn<Door>("door");
        QTest::newRow("Quit") << Quit;
        QTest::newRow("main-window close") << MainClose;
    }
    void memoPadNoStopsTheRun() {
        QFETCH(Door, door);
        openSecondaryWindows();
        // The editor is unchanged, so the memo pad's No is the only refusal, and the editor still
        // being open shows that editors close after the secondary windows.
        editorIn(1, QStringLiteral("text"), true, false);
        msgbox_seam::QueueAnswer(vb::vbYes);
        msgbox_seam::QueueAnswer(vb::vbNo);
        const bool mayClose = knock(door);
        if (door == MainClose) QVERIFY(!mayClose);
        QCOMPARE(Prompts(), (QStringList{kExitQuestion, kMemoPadQuestion}));
        // Search, Preferences and MetaTags close before the memo pad asks; the memo pad itself and
        // every window after it stay loaded.
        QCOMPARE(secondaryLoaded(),
                 (QList<bool>{false, false, false, true, true, true, true, true, true, true, true, true, true}));
        QVERIFY(EditorWindows(1));
        QCOMPARE(EditorSlotFlags[1][1], int16_t(1));
        QCOMPARE(ExitConfirmed, int16_t(0));
        QVERIFY(!startup::ProgramEnded());
        QVERIFY(QFile::exists(compilerOutput()));
    }

    // Editors close in slot order; a cancelled save question stops the run and keeps that document.
    void editorsInSlotOrder_data() {
        QTest::addColumn<Door>("door");
        QTest::newRow("Quit") << Quit;
        QTest::newRow("main-window close") << MainClose;
    }
    void editorsInSlotOrder() {
        QFETCH(Door, door);
        // Editors are created out of order (7, 3, 9) so the questions show that the run walks the
        // slots upward, not in creation order.
        frmHTMLChild* w7 = editorIn(7, QStringLiteral("seven"), true, true);
        editorIn(3, QStringLiteral("three"), true, true);
        frmHTMLChild* w9 = editorIn(9, QStringLiteral("nine"), true, false);
        msgbox_seam::QueueAnswer(vb::vbYes);    // exit
        msgbox_seam::QueueAnswer(vb::vbYes);    // slot 3: saved
        msgbox_seam::QueueAnswer(vb::vbCancel); // slot 7: kept
        const bool mayClose = knock(door);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(Prompts(), (QStringList{kExitQuestion, kSaveQuestion, kSaveQuestion}));
        // The Yes saves slot 3 to its named file before that window closes; startsWith allows for
        // a line ending added to the text by the save.
        QVERIFY(prog->readFile(QStringLiteral("doc3.html")).startsWith("three"));
        QVERIFY(!EditorWindows(3));
        QCOMPARE(EditorWindows(7), w7);
        QCOMPARE(EditorSlotFlags[1][7], int16_t(1));
        QCOMPARE(EditorSlotFlags[2][7], int16_t(1));
        QCOMPARE(EditorWindows(9), w9); // after the refusal nothing more is closed
        QCOMPARE(EditorSlotFlags[1][9], int16_t(1));
        // The list counts the kept document: it was rebuilt with its slot taken back.
        QCOMPARE(MainWindow().trwOpenFiles->Node(QStringLiteral("aa"))->text(0),
                 QStringLiteral("Editor Windows ( 2 open)"));
        // Cancel means no write: doc7.html was never created, and the slot stays marked changed.
        QVERIFY(!QFile::exists(prog->filePath(QStringLiteral("doc7.html"))));
        if (door == MainClose) QVERIFY(!mayClose);
        QCOMPARE(ExitConfirmed, int16_t(0));
        QVERIFY(!startup::ProgramEnded());
        QVERIFY(QFile::exists(compilerOutput()));
    }

    // A preset ExitConfirmed of -1 takes the short path: no question, the program ends, and
    // neither the search window nor the changed editor is closed, nor is the output file deleted.
    void confirmedExitEndsWithoutAsking() {
        OpenSearchWindow();
        editorIn(1, QStringLiteral("text"), true, true);
        ExitConfirmed = -1;
        QVERIFY(knock(MainClose));
        QVERIFY(msgbox_seam::History().isEmpty());
        QVERIFY(startup::ProgramEnded());
        QVERIFY(Forms<frmSearch>::holder().isLoaded());
        QVERIFY(EditorWindows(1));
        QVERIFY(QFile::exists(compilerOutput()));
    }

    void closeBoxAnsweredNoKeepsTheWindow() {
        // Goes through the real close event rather than knock: the No keeps the window visible,
        // the Yes lets it hide, and each attempt asks the exit question anew.
        mdiMain& m = MainWindow();
        msgbox_seam::QueueAnswer(vb::vbNo);
        m.close();
        QVERIFY(m.isVisible());
        msgbox_seam::QueueAnswer(vb::vbYes);
        m.close();
        QVERIFY(!m.isVisible());
        QCOMPARE(Prompts(), (QStringList{kExitQuestion, kExitQuestion}));
    }

    void quitThroughTheMenu() {
        // Triggering the menu action itself shows that it reaches the Quit handler; the output
        // file survives, as with the Quit door.
        msgbox_seam::QueueAnswer(vb::vbYes);
        MainWindow().mnuFileQuit->trigger();
        QVERIFY(startup::ProgramEnded());
        QVERIFY(QFile::exists(compilerOutput()));
    }
};

// Creates the QApplication that the window tests need and runs every private slot, with init and
// cleanup around each.
QTEST_MAIN(tst_exit_sequence)
#include "tst_exit_sequence.moc"
