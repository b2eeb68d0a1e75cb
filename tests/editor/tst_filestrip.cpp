// The file strip of the left bar: which cell a release hits, the cells that need an open editor, the
// Open cell's own sequence, the Save cell's exact path and the Save-all cell's tree upkeep.
#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "editor/frmNewEditorWindow.h"
#include "editor/frmSearch.h"
#include "editor/new_editor_steps.h"
#include "editor/printing.h"
#include "editor_fixture.h"
#include "platform/common_dialog.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/picture_box.h"
#include "platform/rich_text_box.h"
#include "platform/tree_view.h"
#include "shell/main_window.h"
#include "test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QMdiSubWindow>
#include <QtTest>
#include <memory>

namespace {

using editor_fixture::DropAllEditors;
using editor_fixture::NumberRowsOutOfLine;

frmHTMLChild* Document(const QString& text, const QString& caption = kUnsavedCaption) {
    return new_editor::OpenInNewEditor(new_editor::Document{caption, text, NewDocumentFormat()}, false);
}

// Root node keyed aa of the open-files tree, or an empty string if it is absent; tests preset its
// text with SetRootText so that any change shows the tree was rebuilt.
QString RootText() {
    TreeNode* root = MainWindow().trwOpenFiles->Node(QStringLiteral("aa"));
    return root ? root->text(0) : QString();
}

// Does nothing when the root node is missing.
void SetRootText(const QString& text) {
    if (TreeNode* root = MainWindow().trwOpenFiles->Node(QStringLiteral("aa"))) root->setText(0, text);
}

} // namespace

class tst_filestrip : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog;

    // Releases on the left strip at x 10; only y picks the cell, and cellHit shows that buttons 2
    // and 4 act like 1.
    void release(double y, int button = 1) { MainWindow().picLeft_MouseUp(button, 0, 10.0, y); }

private slots:
    void init() {
        QVERIFY(test_support::StartFresh(prog));
        // Printing is recorded for the test, and the clipboard is preset to clip so that a cut or
        // copy shows as a change and a paste has known text.
        print_seam::BeginRecording();
        MainWindow().show();
        QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    }
    void cleanup() {
        print_seam::EndRecording();
        DropAllEditors();
        UnloadNewEditorWindow();
        UnloadSearchWindow();
        UnloadMainWindow();
        prog.reset();
    }

    // What a release at y starts, with one editor open: "new" (new-document window), "open" / "save" /
    // "print" (their dialog or question), "cut" / "copy" / "paste" (the clipboard or the text),
    // "search", or "" for nothing.
    void cellHit_data() {
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("command");
        // A cell is 24 tall and y picks cell floor(y / 24) + 1 while 3 <= y < 240: y 24 gives cell
        // 2 (Open), y 80 cell 4 (Save all), y 239 cell 10 (Preview); y 2 and y 240 hit nothing.
        QTest::newRow("y 2: above the cells") << 2.0 << 1 << "";
        QTest::newRow("y 3: New File") << 3.0 << 1 << "new";
        QTest::newRow("y 24: Open File") << 24.0 << 1 << "open";
        QTest::newRow("y 50: Save File") << 50.0 << 1 << "save";
        QTest::newRow("y 100: Print, right button") << 100.0 << 2 << "print";
        QTest::newRow("y 130: Cut") << 130.0 << 1 << "cut";
        QTest::newRow("y 150: Copy") << 150.0 << 4 << "copy";
        QTest::newRow("y 170: Paste") << 170.0 << 1 << "paste";
        QTest::newRow("y 200: Find Phrase") << 200.0 << 1 << "search";
        QTest::newRow("y 239: Preview") << 239.0 << 1 << "preview";
        QTest::newRow("y 240: below the cells") << 240.0 << 1 << "";
    }
    void cellHit() {
        QFETCH(double, y);
        QFETCH(int, button);
        QFETCH(QString, command);
        // The selection bc (start 1, length 2) in abcdef makes cut, copy and paste visible in both
        // the text and the clipboard.
        frmHTMLChild* w = Document(QStringLiteral("abcdef"));
        w->txthtml->setSelStart(1);
        w->txthtml->setSelLength(2);
        msgbox_seam::QueueAnswer(vb::vbNo); // a save question goes no further
        release(y, button);

        const bool dialogAsked = !dialog_seam::History().isEmpty();
        QCOMPARE(Forms<frmNewEditorWindow>::holder().isLoaded(), command == "new");
        QCOMPARE(dialogAsked && dialog_seam::History()[0].kind == dialog_seam::Kind::Open, command == "open");
        QCOMPARE(dialogAsked && dialog_seam::History()[0].kind == dialog_seam::Kind::Printer, command == "print");
        // The preview of the unsaved document finds no program for its temporary copy and says so.
        const bool previewAsked =
            !msgbox_seam::History().isEmpty() &&
            msgbox_seam::History()[0].prompt.startsWith(QStringLiteral("Could not find any preview"));
        // Only the save and preview cells show a message box: save asks its question, preview
        // reports that no program was found.
        QCOMPARE(!msgbox_seam::History().isEmpty(), command == "save" || command == "preview");
        QCOMPARE(previewAsked, command == "preview");
        QCOMPARE(Forms<frmSearch>::holder().isLoaded(), command == "search");
        const QString clip = QGuiApplication::clipboard()->text();
        QCOMPARE(clip == QLatin1String("bc"), command == "cut" || command == "copy");
        // Cut removes bc, giving adef; paste replaces bc with clip, giving aclipdef; every other
        // cell leaves the text as it was.
        const QString expectedText = command == "cut"     ? QStringLiteral("adef")
                                     : command == "paste" ? QStringLiteral("aclipdef")
                                                          : QStringLiteral("abcdef");
        QCOMPARE(w->txthtml->Text(), expectedText);
        // The strip stays enabled after every cell, including the ones that open a window or
        // dialog.
        QVERIFY(MainWindow().picLeft->isEnabled());
    }

    void editorCellsNeedAnEditor_data() {
        QTest::addColumn<double>("y");
        for (int cell = 3; cell <= 8; ++cell)
            QTest::addRow("cell %d", cell) << (cell - 1) * 24.0 + 5;
    }
    void editorCellsNeedAnEditor() {
        QFETCH(double, y);
        release(y);
        // With no editor open, these six cells return without any dialog, box, clipboard change or
        // new editor.
        QVERIFY(dialog_seam::History().isEmpty());
        QVERIFY(msgbox_seam::History().isEmpty());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("clip"));
        QVERIFY(!AnyEditorOpen());
    }

    void findPhraseNeedsNoEditor() {
        // 215 is the last unit of cell 9, Find Phrase, which opens the search window even with no
        // editor.
        release(9 * 24 - 1);
        QVERIFY(Forms<frmSearch>::holder().isLoaded());
    }

    void openCellLaysTheTextOutByTheWindowsRule() {
        const QString file = prog->filePath(QStringLiteral("page.html"));
        // The file on disk uses CRLF line ends, and the editor must show each one as a single LF.
        QVERIFY(prog->writeFile(QStringLiteral("page.html"), "<p>\r\nhello\r\n"));
        dialog_seam::QueueFile(file);
        release(30);
        frmHTMLChild* w = EditorWindows(1);
        QVERIFY(w);
        QCOMPARE(w->Caption(), file);
        QCOMPARE(w->txthtml->Text(), QStringLiteral("<p>\nhello\n"));
        // The text box sits at x 51, y -1, 50 narrower and 2 taller than the client area; the
        // number column starts at -1 and is 54 wide, so it ends at 52 and overlaps the text by two
        // pixels.
        QCOMPARE(w->txthtml->x(), 51);
        QCOMPARE(w->txthtml->y(), -1);
        QCOMPARE(w->txthtml->width(), w->ScaleWidth() - 50);
        QCOMPARE(w->txthtml->height(), w->ScaleHeight() + 2);
        const QRect column = w->rtfLineNumber->geometry();
        QCOMPARE(column.left(), -1);
        QCOMPARE(column.width(), 54);
        QCOMPARE(NumberRowsOutOfLine(w), QStringList()); // its foot where the text's viewport ends
        // The column holds what LineNumberText builds for 0 and 200 and uses the text's font size,
        // so its rows line up with the text lines.
        QCOMPARE(w->rtfLineNumber->Text(), frmHTMLChild::LineNumberText(0, 200));
        QCOMPARE(w->rtfLineNumber->FontSize(), w->txthtml->FontSize());
        // The opened file takes slot 1, marked as taken and unchanged, and the tree root counts
        // one open editor.
        QCOMPARE(EditorSlotFlags[1][1], int16_t(1));
        QCOMPARE(EditorSlotFlags[2][1], int16_t(0));
        QCOMPARE(RootText(), QStringLiteral("Editor Windows ( 1 open)"));
    }

    void openCellCancelledOrUnreadable_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancelled") << true;
        QTest::newRow("unreadable file") << false;
    }
    void openCellCancelledOrUnreadable() {
        QFETCH(bool, cancel);
        if (cancel)
            dialog_seam::QueueCancel();
        else
            dialog_seam::QueueFile(prog->filePath(QStringLiteral("gone.html")));
        // The preset root text shows that neither case rebuilds the tree.
        SetRootText(QStringLiteral("before"));
        release(30);
        QVERIFY(!AnyEditorOpen());
        QVERIFY(!EditorWindows(1));
        QCOMPARE(RootText(), QStringLiteral("before"));
        QCOMPARE(msgbox_seam::History().size(), cancel ? 0 : 1); // an unreadable file is named
    }

    // The chosen path is used exactly, for the write and for the caption: a blank at its end is part of
    // the file's name, and the namesake without it keeps its bytes.
    void saveCellWritesTheChosenPathExactly() {
        // An unsaved document: the Yes answers the save question, then the dialog returns a path
        // that ends in a blank.
        frmHTMLChild* w = Document(QStringLiteral("abc"));
        QVERIFY(prog->writeFile(QStringLiteral("saved.html"), "namesake"));
        const QString file = prog->filePath(QStringLiteral("saved.html "));
        msgbox_seam::QueueAnswer(vb::vbYes);
        dialog_seam::QueueFile(file);
        // Marking slot 1 changed makes the Save cell ask first; after the write the flag is back
        // to 0.
        EditorSlotFlags[2][1] = 1;
        release(60);
        // The Save cell's write appends CRLF to the text.
        QCOMPARE(prog->readFile(QStringLiteral("saved.html ")), QByteArray("abc\r\n"));
        QCOMPARE(prog->readFile(QStringLiteral("saved.html")), QByteArray("namesake"));
        QCOMPARE(w->Caption(), file);
        QCOMPARE(EditorSlotFlags[2][1], int16_t(0));
    }

    // A named, changed document is saved straight to its caption's path with no question and no
    // dialog, and the file holds exactly x, with no line ending added.
    void saveAllCellKeepsTheTreeForNamedDocuments() {
        const QString file = prog->filePath(QStringLiteral("named.html"));
        frmHTMLChild* w = Document(QStringLiteral("x"), file);
        EditorSlotFlags[2][1] = 1;
        SetRootText(QStringLiteral("before"));
        release(80);
        QCOMPARE(prog->readFile(QStringLiteral("named.html")), QByteArray("x"));
        QCOMPARE(EditorSlotFlags[2][1], int16_t(0));
        QVERIFY(msgbox_seam::History().isEmpty());
        QCOMPARE(RootText(), QStringLiteral("before")); // not rebuilt at the end of the run
        QVERIFY(MainWindow().picLeft->isEnabled());
        QCOMPARE(w->Caption(), file);
    }

    void saveAllCellFollowsEachUnsavedDocument_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("rebuilt");
        // An unsaved document makes Save all ask: Yes saves through the dialog to chosen.html and
        // No skips it, both rebuilding the tree, while Cancel stops without rebuilding.
        QTest::newRow("Yes") << int(vb::vbYes) << true;
        QTest::newRow("No") << int(vb::vbNo) << true;
        QTest::newRow("Cancel") << int(vb::vbCancel) << false;
    }
    void saveAllCellFollowsEachUnsavedDocument() {
        QFETCH(int, answer);
        QFETCH(bool, rebuilt);
        frmHTMLChild* w = Document(QStringLiteral("new"));
        const QString file = prog->filePath(QStringLiteral("chosen.html"));
        // The dialog answer is queued in every row, but only the Yes row writes the file and
        // retitles the editor.
        msgbox_seam::QueueAnswer(answer);
        dialog_seam::QueueFile(file);
        SetRootText(QStringLiteral("before"));
        release(80);
        QCOMPARE(msgbox_seam::History().size(), 1);
        QCOMPARE(RootText() != QLatin1String("before"), rebuilt);
        QCOMPARE(w->Caption(), answer == vb::vbYes ? file : kUnsavedCaption);
        QCOMPARE(QFile::exists(file), answer == vb::vbYes);
        QVERIFY(MainWindow().picLeft->isEnabled());
    }
};

// Creates the QApplication and runs each private slot between init and cleanup.
QTEST_MAIN(tst_filestrip)
#include "tst_filestrip.moc"
