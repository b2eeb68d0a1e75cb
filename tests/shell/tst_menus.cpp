// The menu bar: every caption, separator and shortcut; shortcuts run their commands in the real window,
// also while an editor has the focus; Select All runs nothing and Ctrl+W runs the applet viewer, never
// the child window's close; the View menu's window list.
#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "editor/frmNewEditorWindow.h"
#include "editor/frmSearch.h"
#include "editor/new_editor_steps.h"
#include "imagebrowser/frmImageViewer.h"
#include "imagebrowser/imagebrowser.h"
#include "platform/common_dialog.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/rich_text_box.h"
#include "shell/frmMemoPad.h"
#include "shell/main_window.h"
#include "test_support.h"
#include "editor_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QtTest>
#include <memory>

namespace {

// A menu's entries as "name|caption|shortcut", separators as "name|-|".
QStringList Entries(QMenu* menu) {
    // Window-list entries, marked by the "gwWindowListEntry" property, are skipped, so only the
    // designed entries are compared. A separator's text is replaced by "-". The shortcut is
    // written as PortableText, so it reads like "Ctrl+N" whatever the platform's native key names
    // are.
    QStringList out;
    for (QAction* a : menu->actions()) {
        if (a->property("gwWindowListEntry").toBool()) continue;
        out << QStringLiteral("%1|%2|%3")
                   .arg(a->objectName(), a->isSeparator() ? QStringLiteral("-") : a->text(),
                        a->shortcut().toString(QKeySequence::PortableText));
    }
    return out;
}

// Opens the text as a new editor window with the given caption, in the new-document format, and
// returns that editor.
frmHTMLChild* OpenDocument(const QString& text, const QString& caption) {
    return new_editor::OpenInNewEditor(new_editor::Document{caption, text, NewDocumentFormat()}, false);
}

using editor_fixture::DropAllEditors;

} // namespace

// Each test starts from a fresh program folder. Cleanup unloads every window a shortcut can open,
// so a form left loaded by one row cannot satisfy the next row's ifLoaded check.
class tst_menus : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog;

    // Shows the main window and makes it the active window, so that keys sent to it reach its menu
    // shortcuts. QVERIFY returns from the function it sits in, and shown returns a reference.
    // Inside the lambda a failure is recorded and only the lambda returns.
    mdiMain& shown() {
        mdiMain& m = MainWindow();
        m.show();
        QApplication::setActiveWindow(&m);
        [&m] { QVERIFY(QTest::qWaitForWindowExposed(&m)); }();
        return m;
    }

    // An editor with the focus in its text.
    frmHTMLChild* focusedEditor(const QString& text) {
        // The main window is shown first. The new editor is then made the active sub-window and
        // given the focus in its text, and pending events are processed. This way the key clicks
        // that follow arrive at the editor's text as a user's keys would.
        shown();
        frmHTMLChild* w = OpenDocument(text, kUnsavedCaption);
        MainWindow().mdiArea->setActiveSubWindow(w->subWindow());
        w->txthtml->setFocus();
        QApplication::processEvents();
        return w;
    }

private slots:
    // A failed StartFresh stops the test before its body runs.
    void init() { QVERIFY(test_support::StartFresh(prog)); }
    // Editors and the windows the main window owns are unloaded before the main window itself, and
    // the folder is reset last.
    void cleanup() {
        DropAllEditors();
        UnloadNewEditorWindow();
        UnloadSearchWindow();
        Forms<frmMemoPad>::holder().Unload();
        imagebrowser::UnloadImageBrowser();
        UnloadMainWindow();
        prog.reset();
    }

    // Only visible top-level actions are counted, so hidden menus are left out of the list.
    void menuBarReadsAsDesigned() {
        QStringList titles;
        for (QAction* a : MainWindow().menuBar()->actions())
            if (a->isVisible()) titles << a->text();
        QCOMPARE(titles,
                 (QStringList{"&File", "&Edit", "&View", "&Assistants", "&Java", "&Options", "&Window", "&Info"}));
    }

    // Each row names a menu by its objectName and lists its entries in order. Separators read as
    // "name|-|", for example "mnuFileTrennlinie1|-|". The object names are compared exactly, so
    // spellings such as Horicontally, Vertitally and mnuAssitants must stay as they are.
    void entries_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("File") << "mnuFile"
                              << QStringList{"mnuFileNewFile|&New File|Ctrl+N", "mnuFileOpen|&Open ...|",
                                             "mnuFileTrennlinie1|-|",           "mnuFileSave|&Save|Ctrl+S",
                                             "mnuFileSaveAs|Save  &As ...|",    "mnuFileSaveAll|Save Al&l ...|",
                                             "mnuFileTrennlinie2|-|",           "mnuFileShowPreview|Show &Preview|Ctrl+F2",
                                             "mnuFileTrennlinie3|-|",           "mnuFilePrint|P&rint ...|Ctrl+P",
                                             "mnuFileTrennlinie4|-|",           "mnuFileExport|&Export ...|",
                                             "mnuFileTrennlinie5|-|",           "mnuFileQuit|&Quit|"};
        // The same name mnuFileExport appears as an entry of the File row and as the submenu that
        // findChild finds here.
        QTest::newRow("File > Export")
            << "mnuFileExport" << QStringList{"mnuFileExportSelfBuilded|Export Self &Builded Construction Data ...|"};
        QTest::newRow("Edit") << "mnuEdit"
                              << QStringList{"mnuEditCut|Cu&t|Ctrl+X",
                                             "mnuEditCopy|&Copy|Ctrl+C",
                                             "mnuEditPaste|&Paste|Ctrl+V",
                                             "mnuEditTrennlinie2|-|",
                                             "mnuEditSelectAll|Select &All|Ctrl+A",
                                             "mnuEditTrennlinie3|-|",
                                             "mnuEditClearClipboard|Clear Clip&board|",
                                             "mnuEditTrennlinie4|-|",
                                             "mnuEditSearch|Search ...|F3"};
        QTest::newRow("View") << "mnuView"
                              << QStringList{"mnuViewConstructionsWindow|&Constructions Window|F5",
                                             "mnuViewSelfConstructionsWindow|&Self Building Constructions Window|F6",
                                             "mnuViewImageBrowsingWindow|&Image Browser Window|F7",
                                             "mnuViewTrennlinie1|-|",
                                             "mnuViewMemoPad|Memo &Pad|F8",
                                             "mnuViewTrennlinie2|-|",
                                             "mnuViewQuickBar|&Quickbar|Ctrl+Q",
                                             "mnuViewQuickBarEditor|Quickbar &Editor|Ctrl+E"};
        QTest::newRow("Assistants") << "mnuAssistants"
                                    << QStringList{"mnuAssistantsInsertHyperlink|Hyperl&ink|Ctrl+I",
                                                   "mnuAssistantsInsertImage|Ima&ge|Ctrl+G",
                                                   "mnuAssistantsInsertHorRule|&Horizontal Rule|Ctrl+H",
                                                   "mnuAssistantsInsertList|&List|Ctrl+L",
                                                   "mnuAssistantsInsertTable|Ta&ble|Ctrl+B",
                                                   "mnuAssistantsInsertFrameset|&Frameset|Ctrl+F",
                                                   "mnuAssistantsInsertMetaTag|&Meta Tags|Ctrl+M",
                                                   "mnuAssistantsTrennlinie1|-|",
                                                   "mnuAssistantsColorSelection|C&olor Selection Window|F11",
                                                   "mnuAssistantsTrennlinie2|-|",
                                                   "mnuAssitantsSpecialCharacters|Special &Characters|F9"};
        QTest::newRow("Java") << "mnuJava"
                              << QStringList{"mnuJavaCompile|&Compile|Ctrl+O",
                                             "mnuJavaAppletViewer|&Applet Viewer|Ctrl+W"};
        QTest::newRow("Options") << "mnuOptions" << QStringList{"mnuOptionsPreferences|&Properties|F4"};
        QTest::newRow("Window") << "mnuWindow"
                                << QStringList{"mnuWindowCascade|&Arrange|",
                                               "mnuWindowTileHoricontally|Tile &Horicontally|",
                                               "mnuWindowTileVertitally|Tile &Vertitally|",
                                               "mnuWindowTrennlinie1|-|",
                                               "mnuWindowCloseAll|Close &All|",
                                               "mnuWindowTrennlinie2|-|",
                                               "mnuWindowMinimized|M&inimized|",
                                               "mnuWindowNormalSize|&Normal Size|",
                                               "mnuWindowMaximized|M&aximized|",
                                               "mnuWindowTrennlinie3|-|",
                                               "mnuWindowAllMinimized|A&ll Minimized|"};
        QTest::newRow("Info") << "mnuInfo"
                              << QStringList{"mnuInfoHelpManual|Hel&p Manual|F1", "mnuInfoTrennlinie1|-|",
                                             "mnuInfoAbout|&About glyphweaver ...|F12"};
    }
    // findChild searches the menu bar's descendants recursively, so a submenu such as the Export
    // menu is found as well.
    void entries() {
        QFETCH(QString, menu);
        QFETCH(QStringList, expected);
        QMenu* m = MainWindow().menuBar()->findChild<QMenu*>(menu);
        QVERIFY(m);
        QCOMPARE(Entries(m), expected);
    }

    // The shortcuts that open windows work from the main window and need no editor.
    void shortcutsOpenTheirWindows_data() {
        // A QKeyCombination carries a key and its modifiers; a bare key such as F3 carries no
        // modifiers.
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<QString>("window");
        QTest::newRow("Ctrl+N") << QKeyCombination(Qt::CTRL, Qt::Key_N) << "frmNewEditorWindow";
        QTest::newRow("F3") << QKeyCombination(Qt::Key_F3) << "frmSearch";
        QTest::newRow("F8") << QKeyCombination(Qt::Key_F8) << "frmMemoPad";
        QTest::newRow("F7") << QKeyCombination(Qt::Key_F7) << "frmImageViewer";
    }
    // The key goes to the main window with no editor open. Each holder's ifLoaded yields null for
    // a form that is not loaded, so QVERIFY(opened) fails if the shortcut opened nothing. For the
    // image viewer, the widget checked for visibility is its OuterWindow.
    void shortcutsOpenTheirWindows() {
        QFETCH(QKeyCombination, key);
        QFETCH(QString, window);
        mdiMain& m = shown();
        QTest::keyClick(&m, key.key(), key.keyboardModifiers());
        QWidget* opened = nullptr;
        if (window == QLatin1String("frmNewEditorWindow")) opened = Forms<frmNewEditorWindow>::holder().ifLoaded();
        if (window == QLatin1String("frmSearch")) opened = Forms<frmSearch>::holder().ifLoaded();
        if (window == QLatin1String("frmMemoPad")) opened = Forms<frmMemoPad>::holder().ifLoaded();
        if (window == QLatin1String("frmImageViewer"))
            if (frmImageViewer* browser = Forms<frmImageViewer>::holder().ifLoaded()) opened = browser->OuterWindow();
        QVERIFY(opened);
        QVERIFY(opened->isVisible());
    }

    // The New File window is parented to the main window but is not modal, and no modal widget is
    // active anywhere in the application.
    void newFileWindowIsOwnedButNotModal() {
        mdiMain& m = shown();
        m.mnuFileNewFile->trigger();
        frmNewEditorWindow* w = Forms<frmNewEditorWindow>::holder().ifLoaded();
        QVERIFY(w);
        QCOMPARE(w->parentWidget(), static_cast<QWidget*>(&m));
        QVERIFY(!w->isModal());
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Characters 0 to 5 select "hello". Ctrl+X puts "hello" on the clipboard and leaves " world".
    // With the caret back at 0, Ctrl+V gives "hello world" again.
    void editShortcutsWorkInsideAnEditor() {
        frmHTMLChild* w = focusedEditor(QStringLiteral("hello world"));
        w->txthtml->setSelStart(0);
        w->txthtml->setSelLength(5);
        QTest::keyClick(w->txthtml, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("hello"));
        QCOMPARE(w->txthtml->Text(), QStringLiteral(" world"));

        w->txthtml->setSelStart(0);
        QTest::keyClick(w->txthtml, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w->txthtml->Text(), QStringLiteral("hello world"));
    }

    // The dialog seam records one Printer dialog for Ctrl+P. The queued vbNo answers the save
    // question for Ctrl+S. The unchanged text shows that neither P nor S was typed into the
    // editor.
    void printAndSaveShortcutsInsideAnEditor() {
        frmHTMLChild* w = focusedEditor(QStringLiteral("text"));
        QTest::keyClick(w->txthtml, Qt::Key_P, Qt::ControlModifier); // the print dialog, cancelled
        QCOMPARE(dialog_seam::History().size(), 1);
        QCOMPARE(dialog_seam::History()[0].kind, dialog_seam::Kind::Printer);

        msgbox_seam::QueueAnswer(vb::vbNo);
        QTest::keyClick(w->txthtml, Qt::Key_S, Qt::ControlModifier); // the save question, answered No
        QCOMPARE(msgbox_seam::History().size(), 1);
        QCOMPARE(msgbox_seam::History()[0].prompt, QStringLiteral("Do you want to save this file?"));
        QCOMPARE(w->txthtml->Text(), QStringLiteral("text")); // no key reached the text
    }

    // F3 pressed in the editor's text still loads the search form.
    void searchShortcutInsideAnEditor() {
        frmHTMLChild* w = focusedEditor(QStringLiteral("text"));
        QTest::keyClick(w->txthtml, Qt::Key_F3);
        QVERIFY(Forms<frmSearch>::holder().ifLoaded());
    }

    // With the caret at 2 and nothing selected, both Ctrl+A and the menu action leave the
    // selection length at 0, the caret at 2 and the text as it was.
    void selectAllRunsNothing() {
        frmHTMLChild* w = focusedEditor(QStringLiteral("some text"));
        w->txthtml->setSelStart(2);
        QTest::keyClick(w->txthtml, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(w->txthtml->SelLength(), 0);
        QCOMPARE(w->txthtml->SelStart(), 2);
        MainWindow().mnuEditSelectAll->trigger();
        QCOMPARE(w->txthtml->SelLength(), 0);
        QCOMPARE(w->txthtml->Text(), QStringLiteral("some text"));
    }

    // Two editors are open, so the count would show a closed one. One No answer is queued for each
    // press, so a close would find an answer to its save question. The QPointer becomes null if
    // the sub-window is deleted.
    void ctrlWDoesNotCloseTheEditor() {
        OpenDocument(QStringLiteral("other"), kUnsavedCaption);
        frmHTMLChild* w = focusedEditor(QStringLiteral("kept"));
        QPointer<QMdiSubWindow> sub = w->subWindow();
        // Were a close to run, its save question would be answered No and the window would go.
        msgbox_seam::QueueAnswer(vb::vbNo);
        msgbox_seam::QueueAnswer(vb::vbNo);
        // Ctrl+W is sent both to the text and to the sub-window itself, and neither press may
        // close it.
        QTest::keyClick(w->txthtml, Qt::Key_W, Qt::ControlModifier);
        QTest::keyClick(sub.data(), Qt::Key_W, Qt::ControlModifier);
        QApplication::processEvents();
        QVERIFY(sub);
        QVERIFY(sub->isVisible());
        QCOMPARE(CountOpenEditors(), int16_t(2));
        // Each press ran the applet viewer, which asks for its missing path.
        QCOMPARE(msgbox_seam::History().size(), 2);
        // Only the start of each prompt is compared.
        for (const msgbox_seam::Shown& s : msgbox_seam::History())
            QVERIFY(s.prompt.startsWith(QStringLiteral("No Path for appletviewer found!")));
    }

    // The first caption holds '&', which the list shows doubled so it is not read as a mnemonic.
    // Entries are numbered &1 and &2 in the order the editors were opened, and only the active
    // editor's entry is checked. Emitting aboutToShow builds the list without popping the menu up.
    void viewMenuListsTheOpenWindows() {
        mdiMain& m = shown();
        frmHTMLChild* first = OpenDocument(QString(), QStringLiteral("/tmp/a&b.html"));
        frmHTMLChild* second = OpenDocument(QString(), kUnsavedCaption);
        m.mdiArea->setActiveSubWindow(second->subWindow());
        emit m.mnuView->aboutToShow();

        QList<QAction*> list;
        for (QAction* a : m.mnuView->actions())
            if (a->property("gwWindowListEntry").toBool() && !a->isSeparator()) list << a;
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0]->text(), QStringLiteral("&1 /tmp/a&&b.html"));
        QCOMPARE(list[1]->text(), QStringLiteral("&2 <unsaved>"));
        QVERIFY(!list[0]->isChecked());
        QVERIFY(list[1]->isChecked());
        // The menu's own entries come first (the quickbar editor last), a separator between them and the list.
        const int own = m.mnuView->actions().indexOf(m.mnuViewQuickBarEditor) + 1;
        QVERIFY(own > 0);
        QVERIFY(m.mnuView->actions()[own]->isSeparator());

        // Triggering the first entry activates the first editor's sub-window.
        list[0]->trigger();
        QCOMPARE(m.mdiArea->activeSubWindow(), first->subWindow());

        // Shown again, the list is built anew, not added to.
        emit m.mnuView->aboutToShow();
        // The size own + 3 counts the separator and the two entries once, so the old entries were
        // replaced rather than appended.
        QCOMPARE(m.mnuView->actions().size(), own + 3);
    }

    // With no editor open, neither a separator nor entries follow the quickbar editor entry.
    void viewMenuWithoutWindowsHasNoList() {
        mdiMain& m = shown();
        emit m.mnuView->aboutToShow();
        QCOMPARE(m.mnuView->actions().size(), m.mnuView->actions().indexOf(m.mnuViewQuickBarEditor) + 1);
    }
};

// Runs every private slot, with init before each and cleanup after each, inside the application
// object QTEST_MAIN creates.
QTEST_MAIN(tst_menus)
#include "tst_menus.moc"
