// The document commands of the main window: opening by dialog, drop and command line (the 101st
// document refused, an unreadable file opening no window, keys typed while a document opens), Save, Save
// As and Save All with their questions and dialogs, writes that fail, byte-exact round trips of the
// document encodings and line ends, and the clipboard commands.
#include "editor/document_files.h"
#include "editor_fixture.h"
#include "platform/common_dialog.h"
#include "platform/msgbox.h"
#include "platform/picture_box.h"
#include "platform/vb_events.h"
#include "test_support.h"
#include "typed_keys.h"

#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QMdiArea>
#include <QMimeData>
#include <QPointer>
#include <QScopeGuard>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using namespace editor_fixture;

namespace {

// The four ways a document is opened; openThrough drives each one.
enum class Entry { Dialog, Drop, CommandLine, Toolbar };
enum class Command { Save, SaveAs, SaveAll };
enum class Clip { Cut, Copy, Paste, Clear };
// When keys are typed during an open: all at its first event pass, one at each pass from the first on,
// or while it lingers right before its text.
enum class Typing { AtFirstPass, OnePerPass, BeforeText };

// Windows closed through deleteLater are only destroyed when their deferred deletes are delivered.
// Sending them here lets counts and QPointers see the close before they are checked.
void flushClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens the path the way the entry point does.
void openThrough(Entry entry, const QString& path) {
    // The dialog and toolbar entries queue the file the open dialog will return before the command
    // runs. The drop and the command line pass the path directly and show no dialog.
    switch (entry) {
    case Entry::Dialog:
        dialog_seam::QueueFile(path);
        MainWindow().mnuFileOpen_Click();
        break;
    case Entry::Drop:
        MainWindow().MDIForm_OLEDragDrop({path});
        break;
    case Entry::CommandLine:
        MainWindow().OpenFileInNewEditor(path);
        break;
    case Entry::Toolbar:
        dialog_seam::QueueFile(path);
        MainWindow().picLeft_MouseUp(vb::vbLeftButton, 0, 10.0, 30.0); // the Open cell
        break;
    }
}

void run(Command c) {
    switch (c) {
    case Command::Save:
        MainWindow().mnuFileSave_Click();
        break;
    case Command::SaveAs:
        MainWindow().mnuFileSaveAs_Click();
        break;
    case Command::SaveAll:
        MainWindow().mnuFileSaveAll_Click();
        break;
    }
}

// The prompt of each message box shown since the last reset, in the order shown.
QStringList prompts() {
    QStringList out;
    for (const msgbox_seam::Shown& s : msgbox_seam::History())
        out << s.prompt;
    return out;
}

// The question that Save and closing ask before a document is written.
const QString kQuestion = QStringLiteral("Do you want to save this file?");

} // namespace

// Registering the enums lets them serve as QTest columns and be read with QFETCH.
Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Clip)
Q_DECLARE_METATYPE(Typing)

class tst_documents : public QObject {
    Q_OBJECT

    TempProgramFolder prog;

    // Writes the fixture into the program folder and returns its path. A failed write only warns,
    // so the test then fails on what it reads.
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = prog.filePath(name);
        if (!test_support::WriteFile(path, bytes)) qWarning("could not write the fixture %s", qPrintable(path));
        return path;
    }

private slots:
    // Shown once; every test in the class reuses the same main window.
    void initTestCase() { ShowMainWindow(); }

    // Every test starts with the seams scripted, the shared state reset and an empty clipboard.
    void init() {
        test_support::ScriptAllSeams();
        test_support::ResetSharedState();
        QGuiApplication::clipboard()->clear();
    }

    // Closes every editor so that each test starts with all slots free.
    void cleanup() { DropAllEditors(); }

    // The dialog must be an Open dialog with this title and filter. The file must land in slot 1,
    // active and focused, with its CR LF read as a bare LF.
    void openByDialog() {
        const QString path = file(QStringLiteral("page.html"), "<p>page</p>\r\n");
        dialog_seam::QueueFile(path);
        MainWindow().mnuFileOpen_Click();

        QCOMPARE(dialog_seam::History().size(), 1);
        QCOMPARE(dialog_seam::History().first().kind, dialog_seam::Kind::Open);
        QCOMPARE(dialog_seam::History().first().title, QStringLiteral("Open html file"));
        QCOMPARE(
            dialog_seam::History().first().filter,
            QStringLiteral("*.html|*.html|*.htm|*.htm|*.html and *.htm|*.html;*.htm|*.java|*.java|All files *.*|*.*"));
        frmHTMLChild* w = EditorWindows(1);
        QVERIFY(w);
        QCOMPARE(w->Caption(), path);
        QCOMPARE(w->txthtml->Text(), QStringLiteral("<p>page</p>\n"));
        QCOMPARE(ActiveEditorIndex, int16_t(1));
        // A fresh open sets the slot's flag in the first row and leaves the second row, which the
        // save tests here use as the changed mark, at 0.
        QCOMPARE(EditorSlotFlags[1][1], int16_t(1));
        QCOMPARE(EditorSlotFlags[2][1], int16_t(0));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txthtml));
    }

    // With no file queued, the dialog returns none, so nothing opens and no message is shown.
    void openCancelled() {
        MainWindow().mnuFileOpen_Click(); // the empty answer queue cancels the dialog
        QCOMPARE(dialog_seam::History().size(), 1);
        QCOMPARE(CountOpenEditors(), int16_t(0));
        QCOMPARE(EditorWindows(1), nullptr);
        QVERIFY(msgbox_seam::History().isEmpty());
    }

    // Of three dropped files only the first opens; a drop that carries no file opens nothing and
    // shows nothing.
    void dropOpensOnlyTheFirstFile() {
        const QString a = file(QStringLiteral("a.html"), "a");
        const QString b = file(QStringLiteral("b.html"), "b");
        const QString c = file(QStringLiteral("c.htm"), "c");
        MainWindow().MDIForm_OLEDragDrop({a, b, c});
        QCOMPARE(CountOpenEditors(), int16_t(1));
        QCOMPARE(EditorWindows(1)->Caption(), a);
        QCOMPARE(EditorWindows(1)->txthtml->Text(), QStringLiteral("a"));

        MainWindow().MDIForm_OLEDragDrop({}); // text or other data: no file
        QCOMPARE(CountOpenEditors(), int16_t(1));
        QVERIFY(msgbox_seam::History().isEmpty());
    }

    // A dropped file is only read: the main window answers copy, never move (the source would delete the
    // file), and refuses a drag that offers no copy, opening nothing.
    void dropAnswersCopyOrNothing_data() {
        // offered is a bit set of Qt::DropAction values.
        QTest::addColumn<int>("offered");
        QTest::addColumn<bool>("opens");
        QTest::newRow("copy, move and link") << int(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction) << true;
        QTest::newRow("copy alone") << int(Qt::CopyAction) << true;
        QTest::newRow("move alone") << int(Qt::MoveAction) << false;
        QTest::newRow("link alone") << int(Qt::LinkAction) << false;
        QTest::newRow("move and link") << int(Qt::MoveAction | Qt::LinkAction) << false;
    }

    // Sends enter, move and drop events to the main window by hand, each proposing what a drag
    // source would, and checks what the window accepts and which action it answers with. The file
    // must open exactly when copy is offered, and it stays unchanged on disk in every case.
    void dropAnswersCopyOrNothing() {
        QFETCH(int, offered);
        QFETCH(bool, opens);
        const QString path = file(QStringLiteral("dropped.html"), "<p>dropped</p>");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const auto actions = Qt::DropActions(offered);
        // The proposed action is the one a file manager proposes: move where it is offered.
        const Qt::DropAction proposed =
            (actions & Qt::MoveAction) ? Qt::MoveAction : Qt::DropAction(offered & -offered);
        const Qt::DropAction answer = opens ? Qt::CopyAction : Qt::IgnoreAction;
        mdiMain& m = MainWindow();
        const QPoint at = m.mdiArea->geometry().center();

        QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        enter.setDropAction(proposed);
        QCoreApplication::sendEvent(&m, &enter);
        QCOMPARE(enter.isAccepted(), opens);
        // The answer is only checked on an accepted event; a refused one need not change the
        // proposed action.
        if (opens) QCOMPARE(enter.dropAction(), answer); // the pointer shows a copy

        QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        move.setDropAction(proposed);
        QCoreApplication::sendEvent(&m, &move);
        QCOMPARE(move.isAccepted(), opens);
        if (opens) QCOMPARE(move.dropAction(), answer);

        QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
        drop.setDropAction(proposed);
        QCoreApplication::sendEvent(&m, &drop);
        // The source is told the action of an accepted drop, and none for a refused one.
        const Qt::DropAction told = drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
        QCOMPARE(told, answer);
        QCOMPARE(CountOpenEditors(), int16_t(opens ? 1 : 0));
        if (opens) QCOMPARE(EditorWindows(1)->Caption(), path);
        QCOMPARE(test_support::ReadFile(path), QByteArray("<p>dropped</p>"));
    }

    // The command line's file opens by its path exactly: blanks at its ends are part of the name, and
    // the namesake without them is neither read nor named.
    void commandLineOpensThePathExactly() {
        file(QStringLiteral("cmd.html"), "<p>namesake</p>");
        const QString path = file(QStringLiteral(" cmd.html "), "<b>x</b>");
        MainWindow().OpenFileInNewEditor(path);
        QVERIFY(EditorWindows(1));
        QCOMPARE(EditorWindows(1)->Caption(), path);
        QCOMPARE(EditorWindows(1)->txthtml->Text(), QStringLiteral("<b>x</b>"));
        QCOMPARE(EditorWindows(1)->Tag, QStringLiteral(" 1"));
    }

    // Three kinds of path that cannot be read as a document: a missing file, a folder and a FIFO.
    void unreadableFileOpensNoWindow_data() {
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<QString>("name");
        QTest::newRow("missing, by dialog") << Entry::Dialog << QStringLiteral("gone.html");
        QTest::newRow("a folder, dropped") << Entry::Drop << QStringLiteral("folder.html");
        QTest::newRow("missing, command line") << Entry::CommandLine << QStringLiteral("gone.html");
        QTest::newRow("a FIFO, command line") << Entry::CommandLine << QStringLiteral("fifo.html");
        QTest::newRow("a FIFO, by dialog") << Entry::Dialog << QStringLiteral("fifo.html");
    }

    void unreadableFileOpensNoWindow() {
        QFETCH(Entry, entry);
        QFETCH(QString, name);
        // The folder and the FIFO persist in prog across rows. mkdir's failure on an existing
        // folder is ignored, and mkfifo, which fails on an existing name, only runs when the FIFO
        // is absent.
        QDir(prog.path()).mkdir(QStringLiteral("folder.html"));
        const QString path = prog.filePath(name);
        if (name == QStringLiteral("fifo.html") && !QFile::exists(path))
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        openThrough(entry, path);
        flushClosedWindows();
        // Exactly one message naming the path, no editor, no MDI subwindow left behind, and no
        // active editor.
        QCOMPARE(msgbox_seam::History().size(), 1);
        QVERIFY(msgbox_seam::History().first().prompt.contains(path));
        QCOMPARE(CountOpenEditors(), int16_t(0));
        QCOMPARE(EditorWindows(1), nullptr);
        QVERIFY(MainWindow().mdiArea->subWindowList().isEmpty());
        QCOMPARE(ActiveEditorIndex, int16_t(0));
    }

    // Keys typed while a document opens wait until its text is in, then arrive whole where the caret
    // stands, shortcuts included: typed all at once at the open's first event pass, one at each pass
    // from the first on, or while the open lingers right before its text.
    void keysTypedWhileOpeningArriveWhole_data() {
        // The rows cover every entry point with at least one typing kind, and three of them end in
        // a save.
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<Typing>("typing");
        QTest::addColumn<bool>("save"); // Ctrl+S typed last, the question answered Yes
        QTest::newRow("dialog, at the first pass") << Entry::Dialog << Typing::AtFirstPass << false;
        QTest::newRow("dialog, one per pass") << Entry::Dialog << Typing::OnePerPass << false;
        QTest::newRow("dialog, before the text") << Entry::Dialog << Typing::BeforeText << false;
        QTest::newRow("dialog, before the text, saved") << Entry::Dialog << Typing::BeforeText << true;
        QTest::newRow("drop, one per pass, saved") << Entry::Drop << Typing::OnePerPass << true;
        QTest::newRow("command line, at the first pass") << Entry::CommandLine << Typing::AtFirstPass << false;
        QTest::newRow("command line, before the text") << Entry::CommandLine << Typing::BeforeText << false;
        QTest::newRow("toolbar, one per pass, saved") << Entry::Toolbar << Typing::OnePerPass << true;
    }

    // After the open the caret stands at the start. End moves it behind "<p>one</p>", 10
    // characters, where "x01" goes in, leaving SelStart at 13. With Ctrl+S the file is written
    // back with its CR LF line ends after the one question.
    void keysTypedWhileOpeningArriveWhole() {
        QFETCH(Entry, entry);
        QFETCH(Typing, typing);
        QFETCH(bool, save);
        const QByteArray bytes = "<p>one</p>\r\n<p>two</p>\r\n";
        const QString path = file(QStringLiteral("slow.html"), bytes);
        // Key_End first, then the keys of "x01" from KeysOf.
        QList<QKeyCombination> typed = QList{QKeyCombination(Qt::Key_End)} + KeysOf("x01");
        if (save) {
            typed << QKeyCombination(Qt::ControlModifier, Qt::Key_S);
            msgbox_seam::QueueAnswer(vb::vbYes);
        }
        TypedKeys keys;
        // The hook is cleared even when a check ends the test early, so a later open runs without
        // it.
        const auto unhook = qScopeGuard([] { new_editor_seam::SetBeforeText(nullptr); });
        switch (typing) {
        case Typing::AtFirstPass:
            // One list for the first pass types all keys at once; OnePerPass instead queues one
            // single-key list per pass.
            keys.typeDuringPasses({typed});
            break;
        case Typing::OnePerPass:
            for (const QKeyCombination k : typed)
                keys.typeDuringPasses({{k}});
            break;
        case Typing::BeforeText:
            // The hook runs inside the open just before its text is set, and DoEvents there
            // delivers the keys while the document is still empty.
            new_editor_seam::SetBeforeText([&] {
                keys.type(typed);
                vb::DoEvents();
            });
            break;
        }
        openThrough(entry, path);
        // Waits until the typed-key helper has delivered every key.
        QTRY_COMPARE(keys.waiting(), qsizetype(0));

        frmHTMLChild* w = EditorWindows(1);
        QVERIFY(w);
        QCOMPARE(w->Caption(), path);
        QCOMPARE(w->txthtml->Text(), QStringLiteral("<p>one</p>x01\n<p>two</p>\n"));
        QCOMPARE(w->txthtml->SelStart(), 13);
        QCOMPARE(test_support::ReadFile(path), save ? QByteArray("<p>one</p>x01\r\n<p>two</p>\r\n") : bytes);
        QCOMPARE(prompts(), save ? QStringList{kQuestion} : QStringList());
    }

    // While a document opens, its window's close box is clicked and keys are typed: the keys land in the
    // window that is active after the close, as after any close, and the next document that takes the
    // freed slot starts unchanged (it closes without a question).
    void windowClosedWhileItsDocumentOpens() {
        // a.html fills slot 1. During the open of page.html into slot 2, the hook queues a click
        // that closes slot 2's window and types "zz". The keys land at the caret at the start of
        // a.html, slot 2 ends empty and unchanged, and next.html then takes slot 2 and closes
        // without a question.
        const QString a = file(QStringLiteral("a.html"), "<p>a</p>\r\n");
        const QString page = file(QStringLiteral("page.html"), "<p>page</p>\r\n");
        const QString next = file(QStringLiteral("next.html"), "<p>next</p>\r\n");
        openThrough(Entry::Dialog, a);
        QPointer<frmHTMLChild> first = EditorWindows(1);
        QVERIFY(first);
        TypedKeys input;
        const auto unhook = qScopeGuard([] { new_editor_seam::SetBeforeText(nullptr); });
        new_editor_seam::SetBeforeText([&] {
            // The QPointer is taken when the hook runs; if the window is already gone when the
            // click is delivered, the click does nothing.
            input.click([opening = QPointer(EditorWindows(2))] {
                if (opening) opening->subWindow()->close(); // as the close box does
            });
            input.type(KeysOf("zz"));
            vb::DoEvents();
        });
        openThrough(Entry::Dialog, page);
        // Cleared before the next open so the hook cannot fire again.
        new_editor_seam::SetBeforeText(nullptr);
        QTRY_COMPARE(input.waiting(), qsizetype(0));
        flushClosedWindows();

        QCOMPARE(CountOpenEditors(), int16_t(1));
        QCOMPARE(EditorWindows(2), nullptr);
        QVERIFY(first);
        QCOMPARE(first->txthtml->Text(), QStringLiteral("zz<p>a</p>\n"));
        // Slot 1 is marked changed by "zz"; the freed slot 2 is not.
        QCOMPARE(EditorSlotFlags[2][1], int16_t(1));
        QCOMPARE(EditorSlotFlags[2][2], int16_t(0));
        QCOMPARE(ActiveEditorIndex, int16_t(1));

        openThrough(Entry::Dialog, next);
        frmHTMLChild* w = EditorWindows(2);
        QVERIFY(w);
        QCOMPARE(w->Caption(), next);
        QCOMPARE(EditorSlotFlags[2][2], int16_t(0));
        // Closing through the control menu succeeds without a question, which shows that slot 2's
        // changed mark was not carried over.
        QVERIFY(w->Unload(vbFormControlMenu));
        QCOMPARE(prompts(), QStringList());
        QCOMPARE(test_support::ReadFile(a), QByteArray("<p>a</p>\r\n"));
    }

    void hundredAndFirstDocumentRefused_data() {
        QTest::addColumn<Entry>("entry");
        QTest::newRow("dialog") << Entry::Dialog;
        QTest::newRow("drop") << Entry::Drop;
        QTest::newRow("command line") << Entry::CommandLine;
    }

    // Fills every slot, 100 by the counts checked below, each document holding its own number. The
    // active index is then set to 42 so the refusal can be seen to leave it alone. The 101st open
    // must show one information message and ask for no file.
    void hundredAndFirstDocumentRefused() {
        QFETCH(Entry, entry);
        for (int i = 0; i < kEditorSlotCount; ++i)
            QVERIFY(OpenDocument(QString::number(i + 1)));
        ActiveEditorIndex = 42;
        const QString path = file(QStringLiteral("extra.html"), "extra");
        openThrough(entry, path);

        QCOMPARE(msgbox_seam::History().size(), 1);
        QCOMPARE(msgbox_seam::History().first().prompt, QStringLiteral("All 100 editor windows are in use."));
        QCOMPARE(msgbox_seam::History().first().icon(), int(vb::vbInformation));
        QVERIFY(dialog_seam::History().isEmpty()); // no file is asked for in vain
        QCOMPARE(CountOpenEditors(), int16_t(100));
        QCOMPARE(ActiveEditorIndex, int16_t(42));
        QCOMPARE(EditorWindows(100)->txthtml->Text(), QStringLiteral("100"));
        QCOMPARE(MainWindow().mdiArea->subWindowList().size(), 100);
    }

    void save_data() {
        // named tells whether the document has a path or the unsaved caption; answer replies to
        // the question; dialogOk queues a file for the Save dialog; written is what the file must
        // then hold; nowSaved tells whether the changed mark is cleared.
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("dialogOk");
        QTest::addColumn<QByteArray>("written"); // empty: nothing written
        QTest::addColumn<bool>("nowSaved");

        // A final line end is added as CR LF, and the blanks at both ends are kept.
        QTest::newRow("yes: the text and one line end")
            << true << QStringLiteral("  abc  ") << int(vb::vbYes) << false << QByteArray("  abc  \r\n") << true;
        // The LF already there becomes CR LF, and no second line end is added.
        QTest::newRow("a text ending with a line end gets no other")
            << true << QStringLiteral("<p>\n") << int(vb::vbYes) << false << QByteArray("<p>\r\n") << true;
        QTest::newRow("no: nothing written")
            << true << QStringLiteral("abc") << int(vb::vbNo) << false << QByteArray() << false;
        QTest::newRow("cancel: nothing written")
            << true << QStringLiteral("abc") << int(vb::vbCancel) << false << QByteArray() << false;
        // An unsaved document asks first and then shows the Save dialog; the chosen file gets the
        // text.
        QTest::newRow("unsaved: the chosen file")
            << false << QStringLiteral("\tx") << int(vb::vbYes) << true << QByteArray("\tx\r\n") << true;
        QTest::newRow("unsaved, dialog cancelled: nothing written")
            << false << QStringLiteral("x") << int(vb::vbYes) << false << QByteArray() << false;
    }

    void save() {
        QFETCH(bool, named);
        QFETCH(QString, text);
        QFETCH(int, answer);
        QFETCH(bool, dialogOk);
        QFETCH(QByteArray, written);
        QFETCH(bool, nowSaved);

        // The file is removed first, so any bytes found afterwards were written by this Save.
        const QString path = prog.filePath(QStringLiteral("saved.html"));
        QFile::remove(path);
        frmHTMLChild* w = OpenDocument(text, named ? path : kUnsavedCaption);
        EditorSlotFlags[2][1] = 1;
        msgbox_seam::QueueAnswer(answer);
        if (dialogOk) dialog_seam::QueueFile(path);
        MainWindow().mnuFileSave_Click();

        QCOMPARE(prompts(), QStringList{kQuestion});
        QCOMPARE(msgbox_seam::History().first().title, QStringLiteral("Question"));
        QCOMPARE(test_support::ReadFile(path), written);
        QCOMPARE(EditorSlotFlags[2][1], int16_t(nowSaved ? 0 : 1));
        // A named document keeps its path whatever the answer; an unsaved one takes the path only
        // when it is written.
        QCOMPARE(w->Caption(), named || nowSaved ? path : kUnsavedCaption);
        // Only Yes for an unsaved document leads to the Save dialog.
        if (!named && answer == vb::vbYes) {
            QCOMPARE(dialog_seam::History().size(), 1);
            QCOMPARE(dialog_seam::History().first().title, QStringLiteral("Save html file"));
        }
    }

    // The changed mark is never set, yet Save asks and writes, adding the CR LF line end.
    void saveAsksAlsoWhenUnchanged() {
        const QString path = file(QStringLiteral("same.html"), "old");
        OpenDocument(QStringLiteral("same"), path);
        MainWindow().mnuFileSave_Click(); // the first answer, Yes
        QCOMPARE(prompts(), QStringList{kQuestion});
        QCOMPARE(test_support::ReadFile(path), QByteArray("same\r\n"));
    }

    // preset is the name the Save As dialog must show: empty for an unsaved document, the
    // document's own path otherwise.
    void saveAs_data() {
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("preset"); // the dialog's file name when shown
        QTest::newRow("unsaved: empty file name") << false << QString();
        QTest::newRow("named: its path") << true << QStringLiteral("old.html");
    }

    // cdgFileSave holds "previous.html" from an earlier dialog, and the checks show that Save As
    // replaces it with the preset. Save As asks no question, writes the text as it stands, leaves
    // the old file alone, takes the new path as caption and clears the changed mark.
    void saveAs() {
        QFETCH(bool, named);
        QFETCH(QString, preset);
        const QString oldPath = file(QStringLiteral("old.html"), "old\r\n");
        const QString newPath = prog.filePath(QStringLiteral("new.html"));
        MainWindow().cdgFileSave.FileName = QStringLiteral("previous.html");
        frmHTMLChild* w = OpenDocument(QStringLiteral("  abc  "), named ? oldPath : kUnsavedCaption);
        EditorSlotFlags[2][1] = 1;
        dialog_seam::QueueFile(newPath);
        MainWindow().mnuFileSaveAs_Click();

        QVERIFY(msgbox_seam::History().isEmpty());
        QCOMPARE(dialog_seam::History().size(), 1);
        QCOMPARE(dialog_seam::History().first().fileName, preset.isEmpty() ? preset : prog.filePath(preset));
        QCOMPARE(test_support::ReadFile(newPath), QByteArray("  abc  ")); // nothing removed, nothing added
        QCOMPARE(test_support::ReadFile(oldPath), QByteArray("old\r\n"));
        QCOMPARE(w->Caption(), newPath);
        QCOMPARE(EditorSlotFlags[2][1], int16_t(0));
    }

    // Five documents fill slots 1 to 5: one.html, unsaved "u1", two.java, unsaved "u2" and
    // three.htm, with slots 1, 2 and 4 marked changed. Save All writes each named file with its
    // text as it stands, three.htm included although it was unmarked. It asks only for the two
    // unsaved documents, and the second gets the dialog's file with a CR LF added.
    void saveAll() {
        const QString one = file(QStringLiteral("one.html"), "");
        const QString two = file(QStringLiteral("two.java"), "");
        const QString three = file(QStringLiteral("three.htm"), "");
        const QString chosen = prog.filePath(QStringLiteral("chosen.html"));
        OpenDocument(QStringLiteral("1"), one);
        OpenDocument(QStringLiteral("u1"));
        OpenDocument(QStringLiteral("2"), two);
        frmHTMLChild* second = OpenDocument(QStringLiteral("u2"));
        OpenDocument(QStringLiteral("3"), three);
        for (int slot : {1, 2, 4})
            EditorSlotFlags[2][slot] = 1;

        // First unsaved: Yes, dialog cancelled. Second: Yes and a file.
        msgbox_seam::QueueAnswer(vb::vbYes);
        msgbox_seam::QueueAnswer(vb::vbYes);
        // The first Save dialog, for "u1", is cancelled, so slot 2 stays unsaved and changed.
        dialog_seam::QueueCancel();
        dialog_seam::QueueFile(chosen);
        MainWindow().mnuFileSaveAll_Click();

        QCOMPARE(prompts(), (QStringList{kQuestion, kQuestion}));
        QCOMPARE(dialog_seam::History().size(), 2);
        QCOMPARE(test_support::ReadFile(one), QByteArray("1"));
        QCOMPARE(test_support::ReadFile(two), QByteArray("2"));
        QCOMPARE(test_support::ReadFile(three), QByteArray("3"));
        QCOMPARE(test_support::ReadFile(chosen), QByteArray("u2\r\n"));
        QCOMPARE(EditorWindows(2)->Caption(), kUnsavedCaption);
        QCOMPARE(second->Caption(), chosen);
        const QList<int16_t> changed = {EditorSlotFlags[2][1], EditorSlotFlags[2][2], EditorSlotFlags[2][3],
                                        EditorSlotFlags[2][4], EditorSlotFlags[2][5]};
        // Only slot 2 keeps its mark.
        QCOMPARE(changed, (QList<int16_t>{0, 1, 0, 0, 0}));
        // The left toolbar is enabled once Save All returns.
        QVERIFY(MainWindow().picLeft->isEnabled());
    }

    void failedWriteKeepsEverything_data() {
        QTest::addColumn<Command>("command");
        QTest::addColumn<bool>("named");
        QTest::newRow("save") << Command::Save << true;
        QTest::newRow("save of an unsaved document") << Command::Save << false;
        QTest::newRow("save as") << Command::SaveAs << true;
        QTest::newRow("save all") << Command::SaveAll << true;
    }

    // Writes into the program folder are blocked only while the command runs, and the blocker's
    // scope ends before the file is read back. The file keeps its bytes, the document keeps its
    // mark and caption, and the last message names the path once with an exclamation icon.
    void failedWriteKeepsEverything() {
        QFETCH(Command, command);
        QFETCH(bool, named);
        const QString path = file(QStringLiteral("kept.html"), "kept\r\n");
        frmHTMLChild* w = OpenDocument(QStringLiteral("changed"), named ? path : kUnsavedCaption);
        EditorSlotFlags[2][1] = 1;
        msgbox_seam::QueueAnswer(vb::vbYes);
        // The unsaved document's Save dialog returns the same blocked path.
        dialog_seam::QueueFile(path);
        {
            test_support::WriteBlocker blocked(prog.path());
            run(command);
        }
        QCOMPARE(test_support::ReadFile(path), QByteArray("kept\r\n"));
        QCOMPARE(EditorSlotFlags[2][1], int16_t(1));
        QCOMPARE(w->Caption(), named ? path : kUnsavedCaption);
        QVERIFY(!msgbox_seam::History().isEmpty());
        const msgbox_seam::Shown failure = msgbox_seam::History().last();
        QCOMPARE(failure.prompt.count(path), 1);
        QCOMPARE(failure.icon(), int(vb::vbExclamation));
        // The system's reason (no file may be written at all here: "File too large").
        QVERIFY2(failure.prompt.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(failure.prompt));
    }

    void roundTrip_data() {
        // Five files, each tried with all three commands: UTF-8 and Windows-1252 text, each with
        // CR LF and with LF line ends, and UTF-8 with a byte-order mark.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Command>("command");
        const QByteArray utf8Crlf("<p>gr\xC3\xBC\xC3\x9F</p>\r\n\r\n<i>\xE2\x82\xAC</i>\r\n");
        const QByteArray utf8Lf("<p>gr\xC3\xBC\xC3\x9F</p>\n\n<i>\xE2\x82\xAC</i>\n");
        const QByteArray cp1252Crlf("<p>gr\xFC\xDF \x80 \x81</p>\r\n<i>\x9D</i>\r\n");
        const QByteArray cp1252Lf("<p>gr\xFC\xDF \x80 \x81</p>\n<i>\x9D</i>\n");
        const QByteArray bom("\xEF\xBB\xBF<p>\xC3\xA9</p>\r\n");
        const QList<std::pair<const char*, QByteArray>> files = {{"UTF-8 CR LF", utf8Crlf},
                                                                 {"UTF-8 LF", utf8Lf},
                                                                 {"1252 CR LF", cp1252Crlf},
                                                                 {"1252 LF", cp1252Lf},
                                                                 {"UTF-8 mark", bom}};
        for (const auto& [name, bytes] : files) {
            QTest::addRow("%s, save", name) << bytes << Command::Save;
            QTest::addRow("%s, save as", name) << bytes << Command::SaveAs;
            QTest::addRow("%s, save all", name) << bytes << Command::SaveAll;
        }
    }

    // Opened and saved unchanged, a document's file keeps every byte.
    void roundTrip() {
        QFETCH(QByteArray, bytes);
        QFETCH(Command, command);
        const QString path = file(QStringLiteral("round.html"), bytes);
        openThrough(Entry::Dialog, path);
        QVERIFY(EditorWindows(1));
        // Save's question gets the queued Yes; Save All writes a named document without asking.
        msgbox_seam::QueueAnswer(vb::vbYes);
        dialog_seam::QueueFile(path);
        // Deleted after the open, so any bytes found afterwards came from this save; Save As gets
        // the same path from its dialog.
        QVERIFY(QFile::remove(path));
        run(command);
        QCOMPARE(test_support::ReadFile(path), bytes);
    }

    // Characters that the document's Windows-1252 cannot hold are never saved as "?": the save asks
    // whether to write UTF-8 instead; No writes nothing and leaves the document changed.
    void unencodableCharactersAsk_data() {
        QTest::addColumn<int>("command"); // a Command, or -1: closing the window
        QTest::addColumn<int>("answer");
        // Four actions times two answers give eight rows.
        for (const auto& [name, command] : {std::pair{"save", int(Command::Save)},
                                            {"save as", int(Command::SaveAs)},
                                            {"save all", int(Command::SaveAll)},
                                            {"close", -1}}) {
            QTest::addRow("%s, yes", name) << command << int(vb::vbYes);
            QTest::addRow("%s, no", name) << command << int(vb::vbNo);
        }
    }
    // The file opens as Windows-1252, and two characters that this code page lacks are then typed,
    // marking the document changed. The last message shown must be the encoding question. Yes
    // writes UTF-8, while No writes nothing and keeps both the window and its mark.
    void unencodableCharactersAsk() {
        QFETCH(int, command);
        QFETCH(int, answer);
        const QByteArray old("gr\xFC\xDF\r\n");
        const QString path = file(QStringLiteral("west.html"), old);
        openThrough(Entry::Dialog, path);
        QPointer<frmHTMLChild> w = EditorWindows(1);
        QVERIFY(w);
        QCOMPARE(w->txthtml->Format.encoding, DocumentFormat::Encoding::Windows1252);
        // Typed as a keyboard layout delivers them: characters without a key code of their own.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u0142\u2192"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u0142\u2192"));
        QApplication::sendEvent(w->txthtml, &press);
        QApplication::sendEvent(w->txthtml, &release);
        QCOMPARE(EditorSlotFlags[2][1], int16_t(1));
        // Drops the messages from the open, so History().last() is the encoding question.
        msgbox_seam::Clear();
        // Save and closing ask whether to save first; Save As asks nothing and Save All asks only
        // for unsaved documents, so for those two the encoding question is the first message.
        if (command != int(Command::SaveAs) && command != int(Command::SaveAll))
            msgbox_seam::QueueAnswer(vb::vbYes); // "Do you want to save this file?"
        msgbox_seam::QueueAnswer(answer);
        // Save As needs a file from its dialog; the same path is queued for every row.
        dialog_seam::QueueFile(path);
        if (command < 0)
            w->Unload();
        else
            run(Command(command));
        flushClosedWindows();

        const msgbox_seam::Shown& asked = msgbox_seam::History().last();
        QVERIFY2(asked.prompt.contains(QStringLiteral("\u0142")) && asked.prompt.contains(QStringLiteral("\u2192")),
                 qPrintable(asked.prompt));
        QVERIFY(asked.prompt.contains(QStringLiteral("UTF-8")));
        if (answer == vb::vbYes) {
            // The caret stood at the start after the open, so the typed characters come first, and
            // the whole text, old letters included, is written as UTF-8 with its CR LF kept.
            QCOMPARE(test_support::ReadFile(path), QByteArray("\xC5\x82\xE2\x86\x92gr\xC3\xBC\xC3\x9F\r\n"));
            // Closing with Yes destroys the window, so the mark is only checked while the window
            // still exists.
            if (w) QCOMPARE(EditorSlotFlags[2][1], int16_t(0));
        } else {
            QCOMPARE(test_support::ReadFile(path), old);
            QVERIFY(w); // closing was called off
            QCOMPARE(EditorSlotFlags[2][1], int16_t(1));
        }
    }

    void clipboard_data() {
        QTest::addColumn<Clip>("command");
        // The selection always starts at index 1 of "abcdef"; an empty clipboardBefore means a
        // cleared clipboard.
        QTest::addColumn<int>("selectionLength"); // from index 1 of "abcdef"
        QTest::addColumn<QString>("clipboardBefore");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clipboardAfter");
        QTest::addColumn<bool>("changed");

        QTest::newRow("copy") << Clip::Copy << 2 << "x"
                              << "abcdef"
                              << "bc" << false;
        // Copying or cutting an empty selection leaves the clipboard empty instead of keeping "x".
        QTest::newRow("copy with nothing selected") << Clip::Copy << 0 << "x"
                                                    << "abcdef"
                                                    << "" << false;
        QTest::newRow("cut") << Clip::Cut << 2 << "x"
                             << "adef"
                             << "bc" << true;
        QTest::newRow("cut with nothing selected") << Clip::Cut << 0 << "x"
                                                   << "abcdef"
                                                   << "" << false;
        // The selection "bc" is replaced, so "a" + "XYZ" + "def" gives "aXYZdef".
        QTest::newRow("paste over the selection") << Clip::Paste << 2 << "XYZ"
                                                  << "aXYZdef"
                                                  << "XYZ" << true;
        QTest::newRow("paste at the caret") << Clip::Paste << 0 << "<p>"
                                            << "a<p>bcdef"
                                            << "<p>" << true;
        // An empty clipboard pastes nothing and leaves the document unchanged.
        QTest::newRow("paste with an empty clipboard") << Clip::Paste << 2 << ""
                                                       << "abcdef"
                                                       << "" << false;
        QTest::newRow("clear the clipboard") << Clip::Clear << 2 << "x"
                                             << "abcdef"
                                             << "" << false;
    }

    // Runs one Edit command on "abcdef" and checks the text, the clipboard and the changed mark of
    // slot 1.
    void clipboard() {
        QFETCH(Clip, command);
        QFETCH(int, selectionLength);
        QFETCH(QString, clipboardBefore);
        QFETCH(QString, text);
        QFETCH(QString, clipboardAfter);
        QFETCH(bool, changed);

        frmHTMLChild* w = OpenDocument(QStringLiteral("abcdef"));
        // An empty value clears the clipboard instead of setting an empty text.
        if (clipboardBefore.isEmpty())
            QGuiApplication::clipboard()->clear();
        else
            QGuiApplication::clipboard()->setText(clipboardBefore);
        w->txthtml->setSelStart(1);
        w->txthtml->setSelLength(selectionLength);
        switch (command) {
        case Clip::Cut:
            MainWindow().mnuEditCut_Click();
            break;
        case Clip::Copy:
            MainWindow().mnuEditCopy_Click();
            break;
        case Clip::Paste:
            MainWindow().mnuEditPaste_Click();
            break;
        case Clip::Clear:
            MainWindow().mnuEditClearClipboard_Click();
            break;
        }
        QCOMPARE(w->txthtml->Text(), text);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
        QCOMPARE(EditorSlotFlags[2][1], int16_t(changed ? 1 : 0));
    }

    // With no editor open, cut, copy and paste leave the clipboard as it was and open nothing,
    // while clearing still empties it.
    void clipboardWithoutEditor() {
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        MainWindow().mnuEditCut_Click();
        MainWindow().mnuEditCopy_Click();
        MainWindow().mnuEditPaste_Click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        QCOMPARE(CountOpenEditors(), int16_t(0));
        MainWindow().mnuEditClearClipboard_Click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    }
};

QTEST_MAIN(tst_documents)
#include "tst_documents.moc"
