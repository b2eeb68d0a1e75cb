// The open-files tree: its root and groups, where each open document goes, and its two handlers.
#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "editor/open_files_tree.h"
#include "main_window_fixture.h"
#include "platform/tree_view.h"
#include "platform/vb_timer.h"
#include "shell/main_window.h"
#include "test_support.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>
#include <memory>

// One main window serves every test. Each test gets a fresh program folder, and every window
// opened in it is closed again by cleanup.
class tst_open_files_tree : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog;
    // This is set once in initTestCase and used by every helper and test to reach the tree and the
    // sub-window area.
    mdiMain* m = nullptr;

    // An open document in a slot, as the opening commands leave it: in-use flag 1, Tag and caption set,
    // the window framed in the main window's free area.
    frmHTMLChild* open(int slot, const QString& caption) {
        // The window is framed only when it has no sub-window yet. A window that already has one
        // is just shown again.
        frmHTMLChild* w = CreateEditorWindow(static_cast<int16_t>(slot));
        EditorSlotFlags[1][slot] = 1;
        if (!w->subWindow()) {
            QMdiSubWindow* sub = m->mdiArea->addSubWindow(w);
            w->setSubWindow(sub);
        }
        w->subWindow()->show();
        w->setCaption(caption);
        return w;
    }

    // Slots run from 1 through kEditorSlotCount inclusive. A framed window goes with its
    // QMdiSubWindow, which owns it in Qt. An unframed one is deleted directly, and then the
    // registry is reset.
    void closeAll() {
        for (int slot = 1; slot <= kEditorSlotCount; ++slot) {
            if (frmHTMLChild* w = EditorWindows(slot)) {
                if (QMdiSubWindow* sub = w->subWindow())
                    delete sub;
                else
                    delete w;
            }
        }
        ResetEditorRegistry();
    }

    TreeView* tree() const { return m->trwOpenFiles; }

    // Texts of the children of a node, in order.
    QStringList childTexts(const QString& key) const {
        // A key with no node gives an empty list rather than failing.
        QStringList out;
        if (TreeNode* n = tree()->Node(key))
            for (int i = 0; i < n->childCount(); ++i)
                out << n->child(i)->text(0);
        return out;
    }

    // Only the four group keys are summed, so the total counts documents listed anywhere under the
    // root. It never counts the groups themselves.
    int documentCount() const {
        int n = 0;
        for (const char* g : {"aaaa", "aabb", "aacc", "aadd"})
            n += childTexts(QString::fromLatin1(g)).size();
        return n;
    }

private slots:
    void initTestCase() {
        prog = std::make_unique<TempProgramFolder>();
        m = &main_window_fixture::WithoutDatabaseLoad();
        m->show();
        m->activateWindow();
        // The window must be active before any test runs. If it never becomes active, the whole
        // case fails here.
        QVERIFY(QTest::qWaitForWindowActive(m));
    }

    // Each test gets a fresh folder, and the previous one is destroyed as the pointer is replaced.
    void init() { prog = std::make_unique<TempProgramFolder>(); }
    void cleanup() { closeAll(); }
    void cleanupTestCase() { UnloadMainWindow(); }

    void noEditorOpen() {
        RefreshOpenFilesTree();
        // With nothing open, the tree holds only the root "aa" and its four groups.
        QCOMPARE(tree()->NodeCount(), 5);
        TreeNode* root = tree()->Node(QStringLiteral("aa"));
        QVERIFY(root);
        QCOMPARE(root->text(0), QStringLiteral("Editor Windows ( 0 open)"));
        // The root shows picture 3 when no document is open, even though it is expanded. With
        // documents open and the root expanded, it shows 1.
        QCOMPARE(TreeView::NodeImage(root), 3);
        QCOMPARE(childTexts(QStringLiteral("aa")),
                 QStringList({"Markup Documents", "Java Documents", "Unsaved Documents", "Other Documents"}));
        QCOMPARE(TreeView::Key(root->child(0)), QStringLiteral("aaaa"));
        QCOMPARE(TreeView::Key(root->child(3)), QStringLiteral("aadd"));
        QVERIFY(root->isExpanded()); // "Other Documents" was made visible
        QCOMPARE(tree()->SelectedItem(), root);
    }

    // Matching is on the end of the caption, after surrounding blanks are trimmed, and it is
    // case-sensitive. "PAGE.HTML" and ".javax" therefore fall to Other, and an empty caption does
    // too.
    void groupByCaptionEnding_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("group");
        QTest::newRow("html") << "C:\\a\\index.html"
                              << "aaaa";
        QTest::newRow("htm") << "/home/u/page.htm"
                             << "aaaa";
        QTest::newRow("java") << "C:\\b\\Applet.java"
                              << "aabb";
        QTest::newRow("unsaved") << "<unsaved>"
                                 << "aacc";
        QTest::newRow("upper-case HTML") << "C:\\a\\PAGE.HTML"
                                         << "aadd";
        QTest::newRow("text") << "C:\\a\\notes.txt"
                              << "aadd";
        QTest::newRow("javax") << "/x/Thing.javax"
                               << "aadd";
        QTest::newRow("trailing blanks") << "/x/Thing.java   "
                                         << "aabb";
        QTest::newRow("unsaved with blanks") << "  <unsaved> "
                                             << "aacc";
        QTest::newRow("empty caption") << ""
                                       << "aadd";
    }

    void groupByCaptionEnding() {
        QFETCH(QString, caption);
        QFETCH(QString, group);
        open(1, caption);
        RefreshOpenFilesTree();
        // A total of one proves the document appears in no group but its own.
        QCOMPARE(documentCount(), 1);
        // Shown untrimmed, in its group only.
        QCOMPARE(childTexts(group), QStringList{caption});
    }

    // Slot 3 is left empty, so the rebuild must skip gaps rather than stop at the first unused
    // slot.
    void threeEditorsInTheirGroups() {
        open(1, QStringLiteral("C:\\a\\index.html"));
        open(2, QStringLiteral("<unsaved>"));
        open(4, QStringLiteral("C:\\b\\Applet.java"));
        RefreshOpenFilesTree();

        TreeNode* root = tree()->Node(QStringLiteral("aa"));
        QCOMPARE(root->text(0), QStringLiteral("Editor Windows ( 3 open)"));
        QCOMPARE(TreeView::NodeImage(root), 1);
        QCOMPARE(childTexts(QStringLiteral("aaaa")), QStringList{"C:\\a\\index.html"});
        QCOMPARE(childTexts(QStringLiteral("aacc")), QStringList{"<unsaved>"});
        QCOMPARE(childTexts(QStringLiteral("aabb")), QStringList{"C:\\b\\Applet.java"});
        QVERIFY(childTexts(QStringLiteral("aadd")).isEmpty());
        for (const char* g : {"aaaa", "aabb", "aacc", "aadd"}) {
            TreeNode* group = tree()->Node(QString::fromLatin1(g));
            QCOMPARE(TreeView::NodeImage(group), 0);
            // Only the group of the highest slot's document is expanded.
            QCOMPARE(group->isExpanded(), QByteArray(g) == "aabb");
            for (int i = 0; i < group->childCount(); ++i) {
                // Document nodes always use picture 2 and black text, while groups use picture 0.
                QCOMPARE(TreeView::NodeImage(group->child(i)), 2);
                QCOMPARE(group->child(i)->foreground(0).color(), QColor(Qt::black));
            }
        }
        QVERIFY(root->isExpanded());
        QCOMPARE(tree()->SelectedItem(), root);
    }

    // Opened in slot order 7, 3, 5, the documents are listed 3, 5, 7, by slot rather than by
    // opening order or name.
    void documentsInSlotOrder() {
        open(7, QStringLiteral("/w/b.html"));
        open(3, QStringLiteral("/w/c.htm"));
        open(5, QStringLiteral("/w/a.html"));
        RefreshOpenFilesTree();
        QCOMPARE(childTexts(QStringLiteral("aaaa")), QStringList({"/w/c.htm", "/w/a.html", "/w/b.html"}));
    }

    void rebuildAfterClose() {
        open(1, QStringLiteral("/w/a.html"));
        frmHTMLChild* second = open(2, QStringLiteral("/w/B.java"));
        RefreshOpenFilesTree();
        QCOMPARE(tree()->Node(QStringLiteral("aa"))->text(0), QStringLiteral("Editor Windows ( 2 open)"));

        // A close clears the slot's in-use flag and rebuilds; the window object may still exist.
        EditorSlotFlags[1][2] = 0;
        RefreshOpenFilesTree();
        QCOMPARE(tree()->Node(QStringLiteral("aa"))->text(0), QStringLiteral("Editor Windows ( 1 open)"));
        QVERIFY(childTexts(QStringLiteral("aabb")).isEmpty());
        QCOMPARE(documentCount(), 1);
        QVERIFY(second); // its caption no longer counts

        // A caption changed by a save shows at the next rebuild.
        EditorWindows(1)->setCaption(QStringLiteral("/w/a.txt"));
        RefreshOpenFilesTree();
        QCOMPARE(childTexts(QStringLiteral("aadd")), QStringList{"/w/a.txt"});
    }

    // A rebuild that runs inside another's event processing leaves one tree with each document once.
    void rebuildStartedDuringARebuild() {
        open(1, QStringLiteral("/w/a.html"));
        open(2, QStringLiteral("/w/b.java"));
        QMetaObject::invokeMethod(
            this, [] { RefreshOpenFilesTree(); }, Qt::QueuedConnection);
        RefreshOpenFilesTree();
        QCoreApplication::processEvents();
        QCOMPARE(documentCount(), 2);
        // Seven nodes: the root, the four groups and the two documents, each once.
        QCOMPARE(tree()->NodeCount(), 7);
        QCOMPARE(TreeView::NodeImage(tree()->Node(QStringLiteral("aa"))), 1);
    }

    // The click handler sets the root's picture from its expanded state: 3 when collapsed, 1 when
    // expanded.
    void clickKeepsRootPictureInStep() {
        open(1, QStringLiteral("/w/a.html"));
        RefreshOpenFilesTree();
        TreeNode* root = tree()->Node(QStringLiteral("aa"));
        root->setExpanded(false);
        m->trwOpenFiles_Click();
        QCOMPARE(TreeView::NodeImage(root), 3);
        root->setExpanded(true);
        m->trwOpenFiles_Click();
        QCOMPARE(TreeView::NodeImage(root), 1);

        // A real click anywhere in the tree runs the handler.
        root->setExpanded(false);
        // visualItemRect gives viewport coordinates, so the click goes to the viewport at the
        // centre of the root's row.
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(root).center());
        QCOMPARE(TreeView::NodeImage(root), 3);
    }

    void doubleClickBringsDocumentWindowToTop_data() {
        QTest::addColumn<QString>("nodeText");
        // Rows that match no saved document leave the window that was already on top, slot 5,
        // active.
        QTest::addColumn<int>("expectedSlot"); // 5: the window that was on top stays there
        QTest::newRow("same file in two slots: the lower slot") << "/w/same.html" << 2;
        QTest::newRow("another document") << "/w/other.java" << 3;
        QTest::newRow("unsaved document does nothing") << "<unsaved>" << 5;
        QTest::newRow("group does nothing") << "Markup Documents" << 5;
    }

    void doubleClickBringsDocumentWindowToTop() {
        QFETCH(QString, nodeText);
        QFETCH(int, expectedSlot);
        open(1, QStringLiteral("<unsaved>"));
        open(2, QStringLiteral("/w/same.html"));
        open(3, QStringLiteral("/w/other.java"));
        open(5, QStringLiteral("/w/same.html"));
        open(6, QStringLiteral("<unsaved>"));
        RefreshOpenFilesTree();
        // Slot 5 is made active first, so a double-click that does nothing shows up as slot 5
        // still being on top.
        m->mdiArea->setActiveSubWindow(EditorWindows(5)->subWindow());
        QCOMPARE(m->mdiArea->activeSubWindow(), EditorWindows(5)->subWindow());

        // The last node with that text (the higher slot's, for the same file twice).
        const QList<QTreeWidgetItem*> found = tree()->findItems(nodeText, Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY(!found.isEmpty());
        // The double-click handler acts on the selected node. Selecting the higher slot's copy of
        // "/w/same.html" still brings slot 2 forward, so the window is found by caption in slot
        // order.
        tree()->SelectNode(found.last());
        m->trwOpenFiles_DblClick();

        QCOMPARE(m->mdiArea->activeSubWindow(), EditorWindows(expectedSlot)->subWindow());
    }
};

QTEST_MAIN(tst_open_files_tree)
#include "tst_open_files_tree.moc"
