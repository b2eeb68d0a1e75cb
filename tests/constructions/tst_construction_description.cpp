// The construction trees of the main window: the description pane, insertion by the right or middle
// button, and the large description window.
#include "construction_files.h"
#include "constructions/construction_trees.h"
#include "constructions/frmTagDescription.h"
#include "editor_fixture.h"
#include "main_window_fixture.h"
#include "platform/form.h"
#include "platform/picture_box.h"
#include "platform/rich_text_box.h"
#include "platform/vb_label.h"
#include "platform/vb_timer.h"
#include "shell/preferences.h"
#include "test_support.h"

#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <QtTest>
#include <memory>

using construction_files::Record;

// Drives the shown main window through its two construction trees. Each test starts from
// construction files freshly written into a new folder, while the window itself is kept from
// initTestCase to cleanupTestCase.
class tst_construction_description : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog;
    // Not owned here; the same window is used by every test, and cleanupTestCase unloads it.
    mdiMain* m = nullptr;

    // Standard: a section with two entries; the second entry's source has a line end and padding.
    void writeFiles() {
        // The standard file forms the tree aa > aaaa (Text) > aaaaaa (Bold), aaaabb (List); the
        // self-built file holds one entry, aaaa, directly under the root.
        QVERIFY(prog->writeFile(QStringLiteral("htCon0001.htf"),
                                Record("Text", "", "aa", "aaaa", "Text blocks", "Paragraphs and more") +
                                    Record("Bold", "<b></b>", "aaaa", "aaaaaa", "Bold text", "Makes text <b>bold</b>") +
                                    Record("List", "  <ul>\r\n<li>  ", "aaaa", "aaaabb", "A list", "Bullets")));
        QVERIFY(prog->writeFile(QStringLiteral("htCon0002.htf"),
                                Record("Mine", "<p>mine</p>", "aa", "aaaa", "My own", "My paragraph")));
        // The flags choose which trees are reloaded from the files; both are reloaded here.
        bool standard = true, selfBuilt = true;
        LoadConstructionDatabases(standard, selfBuilt);
    }

    // Selects through the tree's own API rather than by a click, and fails the test when the key
    // names no node.
    void select(TreeView* tree, const QString& key) {
        tree->SelectNode(tree->Node(key));
        QVERIFY(tree->SelectedItem());
    }

    // Shows the tree (the two share one place in the pane) and presses a button over a node.
    void pressOver(TreeView* tree, const QString& key, Qt::MouseButton button) {
        // Only the tree under test is left visible, as the window shows one of them at a time.
        m->trwConstructions->setVisible(tree == m->trwConstructions);
        m->trwSelfBuildedConstructions->setVisible(tree == m->trwSelfBuildedConstructions);
        TreeNode* node = tree->Node(key);
        QVERIFY(node);
        // Scrolling first makes visualItemRect give the node's on-screen rectangle, so the press
        // lands on that node.
        tree->scrollToItem(node);
        const QPoint at = tree->visualItemRect(node).center();
        // Press and release go to the viewport, the widget that receives the tree's mouse events.
        QTest::mousePress(tree->viewport(), button, {}, at);
        QTest::mouseRelease(tree->viewport(), button, {}, at);
    }

private slots:
    // The window is shown once, without any construction files loaded; init loads them for each
    // test.
    void initTestCase() {
        prog = std::make_unique<TempProgramFolder>();
        m = &main_window_fixture::ShownWithoutDatabaseLoad();
    }

    void init() {
        // A new temporary program folder for every test, so files written by one test never reach
        // the next.
        prog = std::make_unique<TempProgramFolder>();
        preferences::ResetForTests();
        writeFiles();
        // Tag of the self-built tree marks the tree used last, "1" for self-built and "0" for
        // standard, as the checks below read it; clearing it gives every test the same start.
        m->trwSelfBuildedConstructions->Tag.clear();
        // picTagDescription's Tag chooses what the pane shows: "1" the help text, "2" the source,
        // as the data rows pair them.
        m->picTagDescription->Tag = QStringLiteral("1");
        m->lblTagDescription->clear();
        // Expanded trees give every node a visible rectangle for pressOver to aim at.
        m->trwConstructions->expandAll();
        m->trwSelfBuildedConstructions->expandAll();
    }

    // Editors opened by the insertion tests are closed, so every test starts with none open.
    void cleanup() { editor_fixture::DropAllEditors(); }

    void cleanupTestCase() { UnloadMainWindow(); }

    // Each row pairs a node and a pane tab with the text the label must show; the section aaaa has
    // no source, and the root aa has no record and so no description.
    void descriptionOfTheSelectedNode_data() {
        QTest::addColumn<bool>("selfBuilt");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("shown");
        QTest::newRow("help text") << false << "aaaaaa" << 1 << "Makes text <b>bold</b>";
        QTest::newRow("source") << false << "aaaaaa" << 2 << "<b></b>";
        // The stored source "  <ul>\r\n<li>  " is expected trimmed, with its CR LF shown as one
        // line end.
        QTest::newRow("source trimmed") << false << "aaaabb" << 2 << "<ul>\n<li>";
        QTest::newRow("section's source") << false << "aaaa" << 2 << "";
        QTest::newRow("root") << false << "aa" << 1 << "";
        QTest::newRow("self-built help text") << true << "aaaa" << 1 << "My paragraph";
        QTest::newRow("self-built source") << true << "aaaa" << 2 << "<p>mine</p>";
    }
    void descriptionOfTheSelectedNode() {
        QFETCH(bool, selfBuilt);
        QFETCH(QString, key);
        QFETCH(int, tab);
        QFETCH(QString, shown);
        // Stale text is put in first, so an empty expected value proves the label was rewritten
        // and not left alone.
        m->lblTagDescription->setText(QStringLiteral("left from before"));
        m->picTagDescription->Tag = QString::number(tab);
        TreeView* tree = selfBuilt ? m->trwSelfBuildedConstructions : m->trwConstructions;
        select(tree, key);
        pressOver(tree, key, Qt::LeftButton);
        // A left press also records the tree used: "1" for the self-built tree, "0" for the
        // standard one.
        QCOMPARE(m->trwSelfBuildedConstructions->Tag, selfBuilt ? QStringLiteral("1") : QStringLiteral("0"));
        // The label holds the text with one line end for a stored CR LF; it is never rendered.
        QCOMPARE(m->lblTagDescription->text(), shown);
        QCOMPARE(m->lblTagDescription->textFormat(), Qt::PlainText);
    }

    // Moving the selection by key must refresh the pane too: Down from aaaaaa reaches its sibling
    // aaaabb, and tab "1" from init shows that node's help text "Bullets".
    void keyReleaseShowsTheNodeTheKeyMovedTo() {
        select(m->trwConstructions, "aaaaaa");
        m->trwConstructions->setVisible(true);
        m->trwConstructions->setFocus();
        QTest::keyClick(m->trwConstructions, Qt::Key_Down);
        QCOMPARE(TreeView::Key(m->trwConstructions->SelectedItem()), QStringLiteral("aaaabb"));
        QCOMPARE(m->lblTagDescription->text(), QStringLiteral("Bullets"));
        QCOMPARE(m->trwSelfBuildedConstructions->Tag, QStringLiteral("0"));
    }

    // Right and middle presses insert the selected node's source in front of the selection; the selection
    // does not move to the node under the pointer, and the caret ends after the inserted text.
    void insertionByRightOrMiddleButton_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("changed");
        // Caret positions count characters: the 7-character "<b></b>" inserted at 6 in "hello
        // world" gives "hello <b></b>world" with the caret at 6 + 7 = 13; a selected "world" is
        // kept and follows the insertion.
        QTest::newRow("right, at the caret")
            << int(Qt::RightButton) << "aaaaaa" << 6 << 0 << "hello <b></b>world" << 13 << true;
        QTest::newRow("middle, before a selection")
            << int(Qt::MiddleButton) << "aaaaaa" << 6 << 5 << "hello <b></b>world" << 13 << true;
        // The line end of the source is one character in the document.
        QTest::newRow("line end") << int(Qt::RightButton) << "aaaabb" << 0 << 0 << "<ul>\n<li>hello world" << 9 << true;
        // A section has no source, so nothing is inserted, the selection stays and the document is
        // not marked as changed.
        QTest::newRow("section") << int(Qt::RightButton) << "aaaa" << 6 << 5 << "hello world" << 6 << false;
        // A left press only selects; the 5-character selection survives untouched.
        QTest::newRow("left never inserts") << int(Qt::LeftButton) << "aaaaaa" << 6 << 5 << "hello world" << 6 << false;
    }
    void insertionByRightOrMiddleButton() {
        QFETCH(int, button);
        QFETCH(QString, key);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(bool, changed);
        // An editor holding "hello world" receives the inserted source.
        frmHTMLChild* w = editor_fixture::OpenDocument(QStringLiteral("hello world"));
        QVERIFY(w);
        w->txthtml->setSelStart(selStart);
        w->txthtml->setSelLength(selLength);
        select(m->trwConstructions, key);
        // A right or middle press over another node: the selected one counts and stays selected.
        const bool left = button == Qt::LeftButton;
        // Right and middle presses are aimed at the other node of the pair aaaaaa and aaaabb,
        // which proves that the selected node's source is used, not the source of the node under
        // the pointer; a left press is aimed at the selected node itself.
        pressOver(m->trwConstructions, left ? key : (key == "aaaaaa" ? "aaaabb" : "aaaaaa"), Qt::MouseButton(button));
        QCOMPARE(TreeView::Key(m->trwConstructions->SelectedItem()), key);
        QCOMPARE(w->txthtml->Text(), text);
        QCOMPARE(w->txthtml->SelStart(), caret);
        // An insertion collapses the selection to a caret; a left press leaves the selection
        // length as it was.
        QCOMPARE(w->txthtml->SelLength(), left ? selLength : 0);
        // The entry of EditorSlotFlags[2] for the editor's slot must be non-zero exactly in the
        // rows where the document changed.
        QCOMPARE(EditorSlotFlags[2][w->Slot()] != 0, changed);
        // Inserting from the standard tree leaves the last-used marker at "0".
        QCOMPARE(m->trwSelfBuildedConstructions->Tag, QStringLiteral("0"));
    }

    // With no editor open, a right press over the self-built tree inserts nowhere but still marks
    // that tree as the one used last.
    void withoutAnEditorOnlyTheSourceIsNoted() {
        select(m->trwSelfBuildedConstructions, "aaaa");
        pressOver(m->trwSelfBuildedConstructions, "aaaa", Qt::RightButton);
        QCOMPARE(m->trwSelfBuildedConstructions->Tag, QStringLiteral("1"));
        QVERIFY(!AnyEditorOpen());
    }

    // A self-built file of one record: its root inserts nothing, its entry inserts its own source.
    void selfBuiltTreeInsertsTheNodesOwnSource_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("root") << "aa"
                              << "x";
        QTest::newRow("entry") << "aaaa"
                               << "<p>mine</p>x";
    }
    void selfBuiltTreeInsertsTheNodesOwnSource() {
        QFETCH(QString, key);
        QFETCH(QString, text);
        // The document "x" with the caret at 0 shows where the insertion goes: in front of the
        // existing text.
        frmHTMLChild* w = editor_fixture::OpenDocument(QStringLiteral("x"));
        QVERIFY(w);
        w->txthtml->setSelStart(0);
        select(m->trwSelfBuildedConstructions, key);
        pressOver(m->trwSelfBuildedConstructions, key, Qt::RightButton);
        QCOMPARE(w->txthtml->Text(), text);
        QCOMPARE(m->trwSelfBuildedConstructions->Tag, QStringLiteral("1"));
    }

    // "large" shows the construction of the tree that was used last, its texts as plain text.
    void largeWindow_data() {
        QTest::addColumn<bool>("selfBuilt");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("description");
        // Names are expected with one leading blank before the caption.
        QTest::newRow("standard") << false << "aaaaaa"
                                  << " Bold text"
                                  << "<b></b>"
                                  << "Makes text <b>bold</b>";
        QTest::newRow("self-built") << true << "aaaa"
                                    << " My own"
                                    << "<p>mine</p>"
                                    << "My paragraph";
        QTest::newRow("source with a line end") << false << "aaaabb"
                                                << " A list"
                                                << "<ul>\n<li>"
                                                << "Bullets";
        // The root has no record, so the window is expected to show "No Entry Selected" and empty
        // fields.
        QTest::newRow("root") << false << "aa"
                              << "No Entry Selected"
                              << ""
                              << "";
    }
    void largeWindow() {
        QFETCH(bool, selfBuilt);
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QString, source);
        QFETCH(QString, description);
        // A custom list font size with index 2 is stored in preferences.dat; the large window is
        // expected to use 12 point for the name and the source.
        PreferencesRecord r = preferences::InstalledDefaults();
        r.UseCustomListFontSize = vbTrue;
        r.ListFontSizeIndex = 2;
        QVERIFY(prog->writeFile(QStringLiteral("preferences.dat"), r.encode()));
        TreeView* tree = selfBuilt ? m->trwSelfBuildedConstructions : m->trwConstructions;
        select(tree, key);
        // The left press selects the node and sets the last-used tree, which the large window
        // reads.
        pressOver(tree, key, Qt::LeftButton);

        // Read while the window is shown, compared after it has closed (a failed check must not leave it open).
        bool seen = false, modal = false, plain = false;
        QString shownName, shownSource, shownDescription;
        int nameSize = 0, sourceSize = 0;
        // The window is modal, so the click below blocks in the window's own event loop; this
        // zero-delay timer runs inside that loop, reads the window and closes it with Escape.
        QTimer::singleShot(0, this, [&] {
            // With no window loaded the lambda returns at once, every flag stays false and the
            // checks after the click fail.
            frmTagDescription* w = Forms<frmTagDescription>::holder().ifLoaded();
            if (!w) return;
            seen = w->isVisible();
            modal = w->isModal();
            shownName = w->lblTagName->text();
            shownSource = w->rtfTagSource->Text();
            shownDescription = w->lblTagDescription->text();
            plain = w->lblTagDescription->textFormat() == Qt::PlainText && w->lblTagName->textFormat() == Qt::PlainText;
            nameSize = w->lblTagName->font().pointSize();
            sourceSize = w->rtfTagSource->font().pointSize();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        // Returns only after the modal window has closed.
        m->cmdTagDescriptionLarge->click();
        QVERIFY(seen);
        QVERIFY(modal);
        QVERIFY(plain);
        QCOMPARE(shownName, name);
        QCOMPARE(shownSource, source);
        QCOMPARE(shownDescription, description);
        QCOMPARE(nameSize, 12);
        QCOMPARE(sourceSize, 12);
        // Closing must also unload the form, not just hide it.
        QVERIFY(!Forms<frmTagDescription>::holder().isLoaded());
    }

    // Enter presses "Close..." as Escape does, wherever the window's focus starts; the source stays as it was.
    void largeWindowEnterPressesClose() {
        select(m->trwConstructions, QStringLiteral("aaaaaa"));
        pressOver(m->trwConstructions, QStringLiteral("aaaaaa"), Qt::LeftButton);
        bool seen = false, closedByEnter = false;
        QString focusedAt, sourceAfter;
        // As in largeWindow, the timer fires inside the window's modal loop.
        QTimer::singleShot(0, this, [&] {
            frmTagDescription* w = Forms<frmTagDescription>::holder().ifLoaded();
            if (!w) return;
            seen = w->isVisible();
            QWidget* focus = w->focusWidget();
            focusedAt = focus ? focus->metaObject()->className() : QStringLiteral("nothing");
            // Return goes to the widget holding focus, or to the window itself when nothing has
            // focus.
            QTest::keyClick(focus ? focus : w, Qt::Key_Return);
            closedByEnter = !w->isVisible();
            sourceAfter = w->rtfTagSource->Text();
            // Escape is a fallback, so that a Return which failed to close the window cannot leave
            // the modal loop running and the test hung.
            if (!closedByEnter) QTest::keyClick(w, Qt::Key_Escape);
        });
        m->cmdTagDescriptionLarge->click();
        QVERIFY(seen);
        // Focus is expected to start on a push button, so that Enter reaches it.
        QCOMPARE(focusedAt, QStringLiteral("QPushButton"));
        QVERIFY(closedByEnter);
        // Return must not have typed a line end into the source field.
        QCOMPARE(sourceAfter, QStringLiteral("<b></b>"));
        QVERIFY(!Forms<frmTagDescription>::holder().isLoaded());
    }

    // Every caption of the large window is whole and clear of the fields, which stay inside the frame.
    void largeWindowCaptionsAreWhole() {
        // Built directly and never shown; only its layout is checked.
        frmTagDescription w;
        const QList<QWidget*> fields = {w.lblTagName, w.rtfTagSource, w.lblTagDescription};
        int captions = 0;
        // Every label in Frame1 other than the three value fields counts as a caption.
        for (QLabel* l : w.Frame1->findChildren<QLabel*>()) {
            if (fields.contains(l)) continue;
            ++captions;
            // A caption is whole when the pixel width of its text fits within the label's width.
            QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(), qPrintable(l->text()));
            for (QWidget* f : fields)
                QVERIFY2(!l->geometry().intersects(f->geometry()), qPrintable(l->text()));
        }
        // Exactly three captions are expected, so a caption that is added or removed also fails
        // the test.
        QCOMPARE(captions, 3);
        for (QWidget* f : fields)
            QVERIFY(w.Frame1->rect().contains(f->geometry()));
    }

    void largeOpensNothingForATreeOfTheRootAlone() {
        // An empty self-built file leaves that tree holding only its root.
        QVERIFY(prog->writeFile(QStringLiteral("htCon0002.htf"), QByteArray()));
        bool standard = false, selfBuilt = true;
        LoadConstructionDatabases(standard, selfBuilt);
        // Marks the self-built tree as used last, so the button looks at a tree with no entry to
        // show.
        m->trwSelfBuildedConstructions->Tag = QStringLiteral("1");
        bool opened = false;
        // If a window opens anyway, the timer closes it, so the test can go on and report the
        // failure.
        QTimer::singleShot(0, this, [&] {
            if (frmTagDescription* w = Forms<frmTagDescription>::holder().ifLoaded()) {
                opened = true;
                w->cmdClose->click();
            }
        });
        m->cmdTagDescriptionLarge->click();
        // Gives the timer its chance to run, since no modal loop was started.
        QCoreApplication::processEvents();
        QVERIFY(!opened);
        QVERIFY(!Forms<frmTagDescription>::holder().isLoaded());
    }
};

QTEST_MAIN(tst_construction_description)
#include "tst_construction_description.moc"
