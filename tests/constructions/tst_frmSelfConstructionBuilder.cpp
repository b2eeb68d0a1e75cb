// The builder of self-built constructions: its tree, the selection, Generate, Overwrite, Delete, Add to
// Quick Bar, the refusals and failures, leaving it, and the main window's ways in.
#include "constructions/builder_windows.h"
#include "constructions/construction_lookup.h"
#include "constructions/construction_record.h"
#include "constructions/construction_store.h"
#include "constructions/construction_trees.h"
#include "constructions/constructions_windows.h"
#include "constructions/frmDatabaseIsLoading.h"
#include "constructions/frmQuickBar.h"
#include "constructions/frmSelfConstructionBuilder.h"
#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "main_window_fixture.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/record_file.h"
#include "platform/tree_view.h"
#include "platform/vb_timer.h"
#include "shell/main_window.h"
#include "shell/preferences.h"
#include "test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

QByteArray con(const QString& header, const QString& source, const QString& parent, const QString& key,
               const QString& caption = QString(), const QString& description = QString()) {
    ConstructionRecord r;
    r.Header = header;
    r.Source = source;
    r.Caption = caption.isNull() ? QStringLiteral("C ") + header : caption;
    r.Description = description.isNull() ? QStringLiteral("D ") + header : description;
    r.ParentKey = parent;
    r.NodeKey = key;
    return r.encode();
}

QByteArray qb(const QString& key) {
    return QuickbarKeyRecord{key}.encode();
}

// A small library: two sections with entries, and a key that differs from aabb's subtree only in case.
QByteArray library() {
    return con("Text", "", "aa", "aaaa") + con("Bold", "<b></b>", "aaaa", "aaaaaa") + con("Lists", "", "aa", "aabb") +
           con("Item", "<li>", "aabb", "aabbaa") + con("Odd case", "<x>", "aabb", "AABBbb") +
           con("Rule", "<hr>", "aa", "aacc");
}

// A chain of self-built constructions as Generate makes it by clicking the newest and generating again:
// "L2" under the root, each next one under the one before, down to "L<deepest>".
QByteArray chain(int deepest) {
    QByteArray bytes;
    for (int level = 2; level <= deepest; ++level) {
        const QString key = QStringLiteral("aa").repeated(level);
        bytes += con(QStringLiteral("L%1").arg(level), QStringLiteral("<p>%1</p>").arg(level), key.left(key.size() - 2),
                     key);
    }
    return bytes;
}

QString chainKey(int level) {
    return QStringLiteral("aa").repeated(level);
}

// Counts the showings of the loading window: one per fill behind it.
class LoadingWindowCounter : public QObject {
public:
    LoadingWindowCounter() { qApp->installEventFilter(this); }
    ~LoadingWindowCounter() override { qApp->removeEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && dynamic_cast<frmDatabaseIsLoading*>(o)) ++shows;
        return false;
    }
};

// Runs a piece of code the first time pending events are processed.
void onNextEvents(std::function<void()> f) {
    QTimer::singleShot(0, qApp, std::move(f));
}

QStringList texts(const QList<msgbox_seam::Shown>& shown) {
    QStringList out;
    for (const auto& s : shown)
        out << s.prompt;
    return out;
}

} // namespace

class tst_frmSelfConstructionBuilder : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog;
    mdiMain* m = nullptr;

    QString path(const char* name) const { return prog->filePath(QString::fromLatin1(name)); }
    QByteArray selfBuilt() const { return prog->readFile(QStringLiteral("htCon0002.htf")); }
    QByteArray quickbar() const { return prog->readFile(QStringLiteral("htCon0003.htf")); }
    void writeSelfBuilt(const QByteArray& b) { QVERIFY(prog->writeFile(QStringLiteral("htCon0002.htf"), b)); }
    void writeQuickbar(const QByteArray& b) { QVERIFY(prog->writeFile(QStringLiteral("htCon0003.htf"), b)); }

    QStringList keysOfFile() const {
        QStringList keys;
        for (const QByteArray& r : RecordFile::readAll(path("htCon0002.htf"), ConstructionRecord::kLength))
            keys << TrimBlanks(ConstructionRecord::decode(r).NodeKey);
        return keys;
    }
    QStringList quickbarKeys() const {
        QStringList keys;
        for (const QByteArray& r : RecordFile::readAll(path("htCon0003.htf"), QuickbarKeyRecord::kLength))
            keys << TrimBlanks(QuickbarKeyRecord::decode(r).NodeKey);
        return keys;
    }

    frmSelfConstructionBuilder* load() { return Forms<frmSelfConstructionBuilder>::holder().get(); }

    // Selects the node by a click, as the user does.
    static void click(frmSelfConstructionBuilder* b, const QString& key) {
        TreeView* tree = b->trwConstructions;
        TreeNode* node = tree->Node(key);
        QVERIFY2(node, qPrintable(key));
        for (TreeNode* p = node->parent(); p; p = p->parent())
            p->setExpanded(true);
        tree->scrollToItem(node);
        const QRect rect = tree->visualItemRect(node);
        const QPoint onLabel(rect.left() + 2, rect.center().y());
        if (tree->isVisible()) {
            // However deep the row, it has been scrolled into view, sideways too.
            QVERIFY2(tree->viewport()->rect().contains(onLabel), qPrintable(key));
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, onLabel);
        } else if (tree->viewport()->rect().contains(onLabel)) {
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, onLabel);
        } else { // a window never shown has laid out no room for its rows
            tree->SelectNode(node);
            b->trwConstructions_Click();
        }
        QCOMPARE(tree->currentItem(), node);
        QCOMPARE(tree->SelectedItem(), node);
    }

    static void fillBoxes(frmSelfConstructionBuilder* b, const QString& header, const QString& source,
                          const QString& caption, const QString& description) {
        b->txtHeader->setText(header);
        b->txthtmlSource->setPlainText(source);
        b->txtTextCaption->setText(caption);
        b->txtDescription->setPlainText(description);
    }

    static QStringList boxes(frmSelfConstructionBuilder* b) {
        return {b->txtHeader->text(), b->txthtmlSource->toPlainText(), b->txtTextCaption->text(),
                b->txtDescription->toPlainText()};
    }

    static bool operationsEnabled(frmSelfConstructionBuilder* b) {
        return b->cmdSave->isEnabled() && b->cmdOverwriteSelection->isEnabled() && b->cmdDelete->isEnabled() &&
               b->cmdAddtoQuick->isEnabled() && b->trwConstructions->isEnabled();
    }

private slots:
    void initTestCase() {
        prog = std::make_unique<TempProgramFolder>();
        m = &main_window_fixture::WithoutDatabaseLoad();
        m->show();
    }

    void init() {
        main_window_fixture::FreshProgramFolder(prog);
        m->timloadConstructions->setEnabled(false);
    }

    void cleanup() { Forms<frmSelfConstructionBuilder>::holder().Unload(); }

    void cleanupTestCase() { UnloadMainWindow(); }

    // No caption of the window is cut off: every button's text and every one-line label fits its control.
    void captionsAreWhole() {
        frmSelfConstructionBuilder w;
        for (QPushButton* b : w.findChildren<QPushButton*>())
            QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(b->text()));
        for (QLabel* l : w.findChildren<QLabel*>())
            if (!l->wordWrap())
                QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(), qPrintable(l->text()));
        // The "open first" line keeps its list between its two words.
        QVERIFY(w.Label6->geometry().right() < w.cboHirarchieSteps->x());
        QVERIFY(w.cboHirarchieSteps->geometry().right() < w.Label7->x());
        QVERIFY(w.Label7->geometry().right() < w.picOpenFirst->width());
    }

    void loadFillsTreeAndList_data() {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("nodes");
        QTest::addColumn<QStringList>("items");
        ConstructionRecord blank;
        QTest::newRow("records, one blanked")
            << true << con("A", "", "aa", "aaaa") + blank.encode() + con("B", "<b>", "aaaa", "aaaaaa")
            << QStringList{"aa", "aaaa", "aaaaaa"} << QStringList{"1", "2", "3"};
        QTest::newRow("missing file") << false << QByteArray() << QStringList{"aa"} << QStringList{"none"};
    }
    void loadFillsTreeAndList() {
        QFETCH(bool, present);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, nodes);
        QFETCH(QStringList, items);
        if (present) writeSelfBuilt(bytes);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        frmSelfConstructionBuilder* b = load();

        QCOMPARE(b->windowTitle(), QStringLiteral("Self Constructions Generation Window"));
        QStringList got;
        for (int i = 1; i <= b->trwConstructions->NodeCount(); ++i)
            got << TreeView::Key(b->trwConstructions->NodeAt(i));
        QCOMPARE(got, nodes);
        TreeNode* root = b->trwConstructions->NodeAt(1);
        QCOMPARE(root->text(0), QStringLiteral("Self Builded Constructions"));
        QCOMPARE(TreeView::NodeImage(root), 4);
        if (nodes.size() > 2) {
            QCOMPARE(TreeView::NodeImage(b->trwConstructions->Node("aaaa")), 4);
            QCOMPARE(TreeView::NodeImage(b->trwConstructions->Node("aaaaaa")), 2);
        }
        QStringList listed;
        for (int i = 0; i < b->cboHirarchieSteps->count(); ++i)
            listed << b->cboHirarchieSteps->itemText(i);
        QCOMPARE(listed, items);
        // "1" is chosen and expands the root; "none" is not chosen.
        QCOMPARE(b->cboHirarchieSteps->currentIndex(), present ? 0 : -1);
        QCOMPARE(root->isExpanded(), present);
        QVERIFY(!Forms<frmDatabaseIsLoading>::holder().isLoaded());
        QVERIFY(!QApplication::overrideCursor()); // the busy pointer is gone
    }

    void openFirstEntries() {
        writeSelfBuilt(library());
        frmSelfConstructionBuilder* b = load();
        b->cboHirarchieSteps->setCurrentIndex(1); // "2": the root and the first section
        b->cboHirarchieSteps_Click();
        QVERIFY(b->trwConstructions->Node("aaaa")->isExpanded());
        QVERIFY(!b->trwConstructions->Node("aabb")->isExpanded());
        b->cboHirarchieSteps->setCurrentIndex(5); // "6", more than there are nodes: all expanded
        b->cboHirarchieSteps_Click();
        QVERIFY(b->trwConstructions->Node("aabb")->isExpanded());
    }

    // Where several records share a key the first is the construction: shown, and overwritten.
    void selectionShowsTheFirstRecordOfItsKey() {
        writeSelfBuilt(con("First", "<p>\r\none</p>", "aa", "aaaa", "Cap 1", "Help 1") +
                       con("Second", "<p>", "aa", "aaaa", "Cap 2", "Help 2"));
        frmSelfConstructionBuilder* b = load();
        click(b, "aaaa");
        QCOMPARE(boxes(b), (QStringList{"First", "<p>\none</p>", "Cap 1", "Help 1"}));
        QCOMPARE(b->trwConstructions->Tag, QStringLiteral("2"));

        // The root has no record: the boxes keep their text, the Tag names position 1.
        click(b, "aa");
        QCOMPARE(boxes(b).first(), QStringLiteral("First"));
        QCOMPARE(b->trwConstructions->Tag, QStringLiteral("1"));

        click(b, "aaaa");
        fillBoxes(b, "New", "<i>", "Cap", "Help");
        msgbox_seam::QueueAnswer(vb::vbYes);
        b->cmdOverwriteSelection_Click();
        const QList<QByteArray> records = RecordFile::readAll(path("htCon0002.htf"), ConstructionRecord::kLength);
        QCOMPARE(TrimBlanks(ConstructionRecord::decode(records[0]).Header), QStringLiteral("New"));
        QCOMPARE(TrimBlanks(ConstructionRecord::decode(records[1]).Header), QStringLiteral("Second"));
    }

    // A key that moves the selection loads the node it moves to.
    void keyLoadsTheNodeSelectedAfterIt() {
        writeSelfBuilt(library());
        frmSelfConstructionBuilder* b = load();
        click(b, "aaaaaa");
        b->trwConstructions->setFocus();
        QTest::keyClick(b->trwConstructions, Qt::Key_Down);
        QCoreApplication::processEvents();
        QCOMPARE(TreeView::Key(b->trwConstructions->currentItem()), QStringLiteral("aabb"));
        QCOMPARE(b->txtHeader->text(), QStringLiteral("Lists"));
        QCOMPARE(b->trwConstructions->Tag, QStringLiteral("4"));
    }

    void generate_data() {
        QTest::addColumn<QString>("selected"); // empty: no node selected
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("key");
        QTest::newRow("under the selected section") << "aabb"
                                                    << "aabb"
                                                    << "aabbaa";
        QTest::newRow("under an entry") << "aacc"
                                        << "aacc"
                                        << "aaccaa";
        QTest::newRow("no node selected: under the root") << ""
                                                          << "aa"
                                                          << "aadd";
        QTest::newRow("the root selected") << "aa"
                                           << "aa"
                                           << "aadd";
    }
    void generate() {
        QFETCH(QString, selected);
        QFETCH(QString, parent);
        QFETCH(QString, key);
        // aabbaa is free again after a delete: "Item" was deleted, only the odd-case key is left.
        writeSelfBuilt(con("Text", "", "aa", "aaaa") + con("Lists", "", "aa", "aabb") +
                       con("Odd case", "<x>", "aabb", "AABBaa") + con("Rule", "<hr>", "aa", "aacc"));
        frmSelfConstructionBuilder* b = load();
        if (!selected.isEmpty())
            click(b, selected);
        else
            b->trwConstructions->clearSelection();
        const QString tag = b->trwConstructions->Tag;
        fillBoxes(b, "  New one  ", "<p>\nline two</p>", "Caption", "Help\ntext");
        b->cmdSave_Click();

        QVERIFY2(msgbox_seam::History().isEmpty(), qPrintable(texts(msgbox_seam::History()).join('|')));
        const QList<QByteArray> records = RecordFile::readAll(path("htCon0002.htf"), ConstructionRecord::kLength);
        QCOMPARE(records.size(), 5);
        const ConstructionRecord added = ConstructionRecord::decode(records.last());
        QCOMPARE(TrimBlanks(added.Header), QStringLiteral("New one"));
        QCOMPARE(TrimBlanks(added.Source), QStringLiteral("<p>\r\nline two</p>")); // line ends as CR LF
        QCOMPARE(TrimBlanks(added.Caption), QStringLiteral("Caption"));
        QCOMPARE(TrimBlanks(added.Description), QStringLiteral("Help\r\ntext"));
        QCOMPARE(TrimBlanks(added.ParentKey), parent);
        QCOMPARE(TrimBlanks(added.NodeKey), key);

        // The boxes are emptied, the tree shows the new node, and the node last clicked is selected again.
        QCOMPARE(boxes(b), QStringList(4, QString()));
        TreeNode* node = b->trwConstructions->Node(key);
        QVERIFY(node);
        QCOMPARE(TreeView::Key(node->parent()), parent);
        QCOMPARE(TreeView::NodeImage(node), 2);
        if (!tag.isEmpty()) {
            TreeNode* again = b->trwConstructions->NodeAt(tag.toInt());
            QCOMPARE(b->trwConstructions->currentItem(), again);
            QVERIFY(again->isExpanded());
        }
        QVERIFY(operationsEnabled(b));
    }

    // Generate shows the one new construction in the tree as it stands: every other node stays the node it
    // was, with its expansion, where a refill would rebuild all of them; the "open first" list grows by one.
    // A record that a crash cut short at the file's end is replaced by the new one and never shown.
    void generateAddsOneNode_data() {
        QTest::addColumn<int>("tail"); // bytes of a cut-short record after the library
        QTest::newRow("whole records") << 0;
        QTest::newRow("a record cut short, counted") << 2000;
        QTest::newRow("a record cut short inside its key") << 2553;
    }
    void generateAddsOneNode() {
        QFETCH(int, tail);
        writeSelfBuilt(library() + con("Cut", "<c>", "aabb", "aabbcc").left(tail));
        frmSelfConstructionBuilder* b = load();
        b->show();
        TreeView* tree = b->trwConstructions;
        QCOMPARE(tree->NodeCount(), 7);
        TreeNode* text = tree->Node("aaaa");
        TreeNode* lists = tree->Node("aabb");
        text->setExpanded(true); // the user opened a section that a refill would close again
        const int itemsBefore = b->cboHirarchieSteps->count();
        click(b, "aabb");
        fillBoxes(b, "Second item", "<li>2", "", "");
        b->cmdSave_Click();

        QVERIFY2(msgbox_seam::History().isEmpty(), qPrintable(texts(msgbox_seam::History()).join('|')));
        QCOMPARE(selfBuilt().size(), (6 + 1) * ConstructionRecord::kLength);
        // aabbbb is free: the odd-case key is another one, and the cut-short record takes no key.
        QCOMPARE(keysOfFile(), (QStringList{"aaaa", "aaaaaa", "aabb", "aabbaa", "AABBbb", "aacc", "aabbbb"}));
        QCOMPARE(tree->NodeCount(), 8);
        QCOMPARE(tree->Node("aaaa"), text);
        QCOMPARE(tree->Node("aabb"), lists);
        QVERIFY(text->isExpanded());
        TreeNode* added = tree->NodeAt(8);
        QCOMPARE(TreeView::Key(added), QStringLiteral("aabbbb"));
        QCOMPARE(added->parent(), lists);
        QCOMPARE(lists->child(lists->childCount() - 1), added);
        QCOMPARE(added->text(0), QStringLiteral("Second item"));
        QCOMPARE(TreeView::NodeTag(added), QStringLiteral("aabbbb"));
        QCOMPARE(tree->currentItem(), lists);
        QVERIFY(lists->isExpanded());
        // The list follows the file: a counted record cut short was one of its items already.
        const int itemsNow = b->cboHirarchieSteps->count();
        QCOMPARE(itemsNow, 7);
        QCOMPARE(itemsNow - itemsBefore, tail >= ConstructionRecord::kLength / 2 ? 0 : 1);
        QCOMPARE(b->cboHirarchieSteps->itemText(itemsNow - 1), QStringLiteral("7"));
        QCOMPARE(b->cboHirarchieSteps->currentIndex(), 0);

        // What the tree shows is what a fresh load of the file shows.
        QStringList shown;
        for (int i = 1; i <= tree->NodeCount(); ++i)
            shown << TreeView::Key(tree->NodeAt(i)) + "<" + TreeView::Key(tree->NodeAt(i)->parent());
        Forms<frmSelfConstructionBuilder>::holder().Unload();
        b = load();
        QStringList fresh;
        for (int i = 1; i <= b->trwConstructions->NodeCount(); ++i)
            fresh << TreeView::Key(b->trwConstructions->NodeAt(i)) + "<" +
                         TreeView::Key(b->trwConstructions->NodeAt(i)->parent());
        QCOMPARE(shown, fresh);
    }

    // A construction appended by Generate is changed, put on the quickbar and deleted like any other, also
    // when it took the place of a record cut short.
    void generatedConstructionIsChangedAndDeleted() {
        writeSelfBuilt(library() + con("Cut", "<c>", "aa", "aadd").left(2000));
        frmSelfConstructionBuilder* b = load();
        click(b, "aacc");
        fillBoxes(b, "Child", "<child>", "", "");
        b->cmdSave_Click();
        QCOMPARE(keysOfFile().last(), QStringLiteral("aaccaa"));

        click(b, "aaccaa");
        fillBoxes(b, "Child changed", "", "cap", "help");
        msgbox_seam::QueueAnswer(vb::vbYes);
        b->cmdOverwriteSelection_Click();
        const ConstructionRecord changed = ConstructionRecord::decode(selfBuilt().right(ConstructionRecord::kLength));
        QCOMPARE(TrimBlanks(changed.Header), QStringLiteral("Child changed"));
        QCOMPARE(TrimBlanks(changed.ParentKey), QStringLiteral("aacc"));
        QCOMPARE(TreeView::NodeImage(b->trwConstructions->Node("aaccaa")), 4);
        b->cmdAddtoQuick_Click();
        QCOMPARE(quickbarKeys(), QStringList{"aaccaa"});

        click(b, "aacc");
        msgbox_seam::QueueAnswer(vb::vbYes);
        b->cmdDelete_Click();
        QCOMPARE(selfBuilt(), library().left(5 * ConstructionRecord::kLength));
        QVERIFY(quickbarKeys().isEmpty());
        QVERIFY(!b->trwConstructions->Node("aaccaa"));
        QVERIFY(operationsEnabled(b));
    }

    // The builder opens with its designed inside of 12000 x 8625 twips, and its frame box and the controls
    // below it as designed, whatever frame the window manager gives it: the Help box ends above the buttons.
    void opensAtItsDesignedInside() {
        writeSelfBuilt(library());
        frmSelfConstructionBuilder* b = load();
        b->show();
        QVERIFY(QTest::qWaitForWindowExposed(b));
        QCOMPARE(b->size(), QSize(800, 575));
        QCOMPARE(b->fraMain->size(), QSize(11835 / 15, 8070 / 15));
        QVERIFY(b->txtDescription->geometry().bottom() < b->cmdSave->y());
        QVERIFY(b->cmdOk->geometry().bottom() < b->height());
        QVERIFY(b->lblNote->y() > b->fraMain->geometry().bottom());
    }

    // A self-built file that cannot be used is said once, when the builder has opened, not at every refill.
    void unusableFileIsSaidOnce() {
        constructions::ResetUnusableConstructionFileReports();
        writeSelfBuilt(QByteArray(3 * ConstructionRecord::kLength, '\xA7')); // noise: no record fits the tree
        frmSelfConstructionBuilder* b = load();
        QCOMPARE(msgbox_seam::History().size(), 1);
        QVERIFY(msgbox_seam::History().first().prompt.contains(path("htCon0002.htf")));
        QVERIFY(!Forms<frmDatabaseIsLoading>::holder().isLoaded());
        QCOMPARE(b->trwConstructions->NodeCount(), 1);
        b->FillSelfConstructionsTree();
        QCOMPARE(msgbox_seam::History().size(), 1);
    }

    // Refusals write nothing, keep the boxes' text and leave the operations usable.
    void generateRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("message");
        const QString full =
            QStringLiteral("The entry you have selected is full and could not take any more sub-entries!\r\n"
                           "Please select another top-entry and try again.");
        QByteArray fullParent = con("Full", "", "aa", "aaaa");
        for (char c = 'a'; c <= 'z'; ++c)
            fullParent += con(QStringLiteral("Child %1").arg(c), "<x>", "aaaa", QStringLiteral("aaaa%1%1").arg(c));
        // A chain 50 keys deep: its last key fills the 100-character field.
        QByteArray chain;
        QString k = QStringLiteral("aa");
        for (int level = 1; level < 50; ++level) {
            chain += con(QStringLiteral("Level %1").arg(level), "", k, k + "bb");
            k += "bb";
        }
        QTest::newRow("blank header") << library() << "aaaa"
                                      << "   "
                                      << "You must enter an entry header before you can generate an entry!";
        QTest::newRow("26 children") << fullParent << "aaaa"
                                     << "Header" << full;
        QTest::newRow("key would pass 100 characters") << chain << k << "Header" << full;
    }
    void generateRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, selected);
        QFETCH(QString, header);
        QFETCH(QString, message);
        writeSelfBuilt(bytes);
        frmSelfConstructionBuilder* b = load();
        b->cboHirarchieSteps->setCurrentIndex(b->cboHirarchieSteps->count() - 1);
        b->cboHirarchieSteps_Click();
        click(b, selected);
        fillBoxes(b, header, "<src>", "cap", "help");
        b->cmdSave_Click();
        QCOMPARE(texts(msgbox_seam::History()), QStringList{message});
        QCOMPARE(msgbox_seam::History().first().title, QStringLiteral("Self Construction Builder Message"));
        QCOMPARE(msgbox_seam::History().first().icon(), int(vb::vbInformation));
        QCOMPARE(selfBuilt(), bytes);
        QCOMPARE(boxes(b), (QStringList{header, "<src>", "cap", "help"}));
        QVERIFY(operationsEnabled(b));
    }

    // At 50,000 records, the most a reader takes, Generate refuses with a message and leaves the file as it
    // is; with one fewer the new construction is the 50,000th and the file still reads.
    void generateAtTheMostRecords_data() {
        QTest::addColumn<qint64>("records");
        QTest::newRow("49,999: the last one goes in") << qint64(49999);
        QTest::newRow("50,000: refused") << qint64(50000);
    }
    void generateAtTheMostRecords() {
        QFETCH(qint64, records);
        writeSelfBuilt(library());
        frmSelfConstructionBuilder* b = load();
        click(b, QStringLiteral("aacc"));
        // Filled up behind the window's back, sparse: the records past the library hold nothing.
        QFile f(path("htCon0002.htf"));
        QVERIFY(f.resize(records * ConstructionRecord::kLength));
        f.close();
        fillBoxes(b, "Header", "<src>", "cap", "help");
        b->cmdSave_Click();
        QVERIFY(operationsEnabled(b));
        if (records < 50000) {
            QCOMPARE(texts(msgbox_seam::History()), QStringList{});
            QStringList keys;
            QVERIFY(constructions::VisitRecords(path("htCon0002.htf"), ConstructionRecord::kLength, nullptr, nullptr,
                                                [&](qint64 n, const QByteArray& r) {
                                                    if (n == 50000)
                                                        keys << TrimBlanks(ConstructionRecord::decode(r).NodeKey);
                                                    return true;
                                                }));
            QCOMPARE(keys, QStringList{"aaccaa"});
            return;
        }
        QCOMPARE(texts(msgbox_seam::History()),
                 QStringList{"The self-built constructions could only contain 50000 entries and you have reached the "
                             "margin!\r\nPlease delete entries you do not need and try again."});
        QCOMPARE(msgbox_seam::History().first().title, QStringLiteral("Self Construction Builder Message"));
        QCOMPARE(msgbox_seam::History().first().icon(), int(vb::vbInformation));
        QCOMPARE(QFileInfo(path("htCon0002.htf")).size(), records * ConstructionRecord::kLength);
        QCOMPARE(selfBuilt().left(library().size()), library());
        QCOMPARE(boxes(b), (QStringList{"Header", "<src>", "cap", "help"}));
    }

    void overwriteChangesOnlyTheTextFields() {
        writeSelfBuilt(library());
        frmSelfConstructionBuilder* b = load();
        click(b, "aacc");
        fillBoxes(b, "Section now", "", "New caption", "New help");
        msgbox_seam::QueueAnswer(vb::vbYes);
        b->cmdOverwriteSelection_Click();

        QCOMPARE(msgbox_seam::History().size(), 1);
        QCOMPARE(msgbox_seam::History().first().prompt, QStringLiteral("Do you want to overwrite the selected entry?"));
        QCOMPARE(msgbox_seam::History().first().title, QStringLiteral("Self Construction Builder Overwrite ReQuest"));
        QCOMPARE(msgbox_seam::History().first().buttons(), int(vb::vbYesNo));
        const QList<QByteArray> records = RecordFile::readAll(path("htCon0002.htf"), ConstructionRecord::kLength);
        QCOMPARE(records.size(), 6);
        const ConstructionRecord r = ConstructionRecord::decode(records[5]);
        QCOMPARE(TrimBlanks(r.Header), QStringLiteral("Section now"));
        QCOMPARE(TrimBlanks(r.Source), QString());
        QCOMPARE(TrimBlanks(r.Caption), QStringLiteral("New caption"));
        QCOMPARE(TrimBlanks(r.Description), QStringLiteral("New help"));
        QCOMPARE(TrimBlanks(r.ParentKey), QStringLiteral("aa"));
        QCOMPARE(TrimBlanks(r.NodeKey), QStringLiteral("aacc"));
        QCOMPARE(library().left(5 * ConstructionRecord::kLength), selfBuilt().left(5 * ConstructionRecord::kLength));

        TreeNode* node = b->trwConstructions->Node("aacc");
        QCOMPARE(node->text(0), QStringLiteral("Section now"));
        QCOMPARE(TreeView::NodeImage(node), 4); // a section now
        QCOMPARE(b->trwConstructions->currentItem(), node);
        QCOMPARE(b->txtHeader->text(), QStringLiteral("Section now")); // the boxes keep their text
        QVERIFY(operationsEnabled(b));
    }

    void overwriteWritesNothingOnNoOrForTheRoot_data() {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("answer");
        QTest::newRow("No") << "aaaa" << int(vb::vbNo);
        QTest::newRow("root") << "aa" << int(vb::vbYes);
    }
    void overwriteWritesNothingOnNoOrForTheRoot() {
        QFETCH(QString, selected);
        QFETCH(int, answer);
        writeSelfBuilt(library());
        frmSelfConstructionBuilder* b = load();
        click(b, selected);
        fillBoxes(b, "X", "Y", "Z", "W");
        msgbox_seam::QueueAnswer(answer);
        b->cmdOverwriteSelection_Click();
        QCOMPARE(selfBuilt(), library());
    }

    // The construction and everything whose key begins with its key, letter case ignored, with their
    // quickbar keys; the node added just before it is selected afterwards.
    void deleteRemovesTheSubtree_data() {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("keptQuickbar");
        QTest::addColumn<QString>("reselected");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("named"); // by the question, as the row reads
        // The quickbar key "aa" names no record: every compaction drops it.
        QTest::newRow("a section") << "aabb" << QStringList{"aaaa", "aaaaaa", "aacc"} << QStringList{"aacc", "aaaaaa"}
                                   << "aaaaaa" << QStringList{"1", "2", "3"} << "Lists";
        QTest::newRow("an entry") << "aaaaaa" << QStringList{"aaaa", "aabb", "aabbaa", "AABBbb", "aacc"}
                                  << QStringList{"aabbaa", "AABBbb", "aacc"} << "aaaa"
                                  << QStringList{"1", "2", "3", "4", "5"} << "Bold";
        QTest::newRow("the root: everything")
            << "aa" << QStringList{} << QStringList{} << "" << QStringList{"none"} << "Self Builded Constructions";
    }
    void deleteRemovesTheSubtree() {
        QFETCH(QString, selected);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, keptQuickbar);
        QFETCH(QString, reselected);
        QFETCH(QStringList, items);
        QFETCH(QString, named);
        writeSelfBuilt(library());
        writeQuickbar(qb("aabbaa") + qb("AABBbb") + qb("aacc") + qb("aaaaaa") + qb("aa"));
        frmSelfConstructionBuilder* b = load();
        click(b, selected);
        const QStringList before = boxes(b);
        msgbox_seam::QueueAnswer(vb::vbYes);
        b->cmdDelete_Click();

        QCOMPARE(texts(msgbox_seam::History()),
                 QStringList{"Do you want to delete this entry an all of its sub entries?\r\n\r\n" + named});
        QCOMPARE(msgbox_seam::History().first().title, QStringLiteral("Self Construction Builder Delete ReQuest"));
        QCOMPARE(keysOfFile(), kept);
        QCOMPARE(quickbarKeys(), keptQuickbar);
        QCOMPARE(b->trwConstructions->NodeCount(), kept.size() + 1);
        if (reselected.isEmpty())
            QVERIFY(!b->trwConstructions->currentItem());
        else
            QCOMPARE(TreeView::Key(b->trwConstructions->currentItem()), reselected);
        QStringList listed;
        for (int i = 0; i < b->cboHirarchieSteps->count(); ++i)
            listed << b->cboHirarchieSteps->itemText(i);
        QCOMPARE(listed, items);
        QCOMPARE(boxes(b), before);
        QVERIFY(operationsEnabled(b));
    }

    // The whole chain of 49 opened, the root clicked, Down 18 times: L19 is the row selected and shown, the
    // boxes show it, and Delete takes L19 with everything below it and keeps L2 to L18, after a question
    // that names L19.
    void deleteInADeepChainTakesTheSelectedRow() {
        writeSelfBuilt(chain(50));
        frmSelfConstructionBuilder* b = load();
        b->show();
        QVERIFY(QTest::qWaitForWindowExposed(b));
        TreeView* tree = b->trwConstructions;
        b->cboHirarchieSteps->setCurrentIndex(b->cboHirarchieSteps->count() - 1);
        QCOMPARE(b->cboHirarchieSteps->currentText(), QStringLiteral("49"));
        b->cboHirarchieSteps_Click();
        QCoreApplication::processEvents();
        QVERIFY(tree->Node(chainKey(49))->isExpanded());
        // The deepest rows are indented beyond the box's width.
        QVERIFY(49 * tree->indentation() > tree->viewport()->width());

        click(b, "aa");
        tree->setFocus();
        for (int i = 1; i <= 18; ++i) {
            QTest::keyClick(tree, Qt::Key_Down);
            QCoreApplication::processEvents();
            const QString key = chainKey(i + 1);
            QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem*>{tree->Node(key)});
            QCOMPARE(tree->currentItem(), tree->Node(key));
            QCOMPARE(b->SelectedKey(), key);
            QCOMPARE(b->txtHeader->text(), QStringLiteral("L%1").arg(i + 1));
            // Its row is in view, sideways too.
            const QRect row = tree->visualItemRect(tree->Node(key));
            QVERIFY2(row.left() >= 0 && row.left() < tree->viewport()->width(), qPrintable(key));
        }
        QCOMPARE(b->trwConstructions->Tag, QStringLiteral("19"));

        msgbox_seam::QueueAnswer(vb::vbYes);
        QTest::mouseClick(b->cmdDelete, Qt::LeftButton);
        QCOMPARE(texts(msgbox_seam::History()),
                 QStringList{"Do you want to delete this entry an all of its sub entries?\r\n\r\nL19"});
        QStringList kept;
        for (int level = 2; level <= 18; ++level)
            kept << chainKey(level);
        QCOMPARE(keysOfFile(), kept);
        QCOMPARE(tree->NodeCount(), 18);
        QCOMPARE(tree->SelectedItem(), tree->Node(chainKey(18)));
    }

    // Random keys and clicks in a deep chain beside a bushy section, then Delete: after every step one row is
    // selected, it is the current row, the boxes show its construction (the root has none: they keep what
    // they showed) and the tree's Tag names its position; Delete removes that construction and everything
    // below it, and nothing else.
    void keysAndClicksSelectWhatTheBoxesShowAndDeleteTakes_data() {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {7u, 1913u, 20250704u, 424242u})
            QTest::addRow("seed %u", seed) << seed;
    }
    void keysAndClicksSelectWhatTheBoxesShowAndDeleteTakes() {
        QFETCH(quint32, seed);
        QRandomGenerator rng(seed);
        QByteArray bytes = chain(40);
        QStringList keys;
        for (int level = 2; level <= 40; ++level)
            keys << chainKey(level);
        for (int s = 0; s < 5; ++s) {
            const QString section = QStringLiteral("aa") + QString(2, QChar('b' + s));
            bytes +=
                con(QStringLiteral("Section %1 ").arg(s) + QString(rng.bounded(60), QChar('x')), "", "aa", section);
            keys << section;
            for (int e = 0; e < 4; ++e) {
                const QString entry = section + QString(2, QChar('a' + e));
                bytes += con(QStringLiteral("Entry %1.%2").arg(s).arg(e), "<e>", section, entry);
                keys << entry;
            }
        }
        writeSelfBuilt(bytes);
        frmSelfConstructionBuilder* b = load();
        b->show();
        QVERIFY(QTest::qWaitForWindowExposed(b));
        TreeView* tree = b->trwConstructions;
        b->cboHirarchieSteps->setCurrentIndex(static_cast<int>(rng.bounded(b->cboHirarchieSteps->count())));
        b->cboHirarchieSteps_Click();
        click(b, "aa");
        tree->setFocus();
        QStringList shown = boxes(b);
        const Qt::Key moves[] = {Qt::Key_Down,     Qt::Key_Up,     Qt::Key_Home, Qt::Key_End,
                                 Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Right};
        for (int step = 1; step <= 60; ++step) {
            QString what;
            if (rng.bounded(6) == 0) {
                QList<QTreeWidgetItem*> rows;
                for (int i = 1; i <= tree->NodeCount(); ++i)
                    if (!tree->visualItemRect(tree->NodeAt(i)).isEmpty()) rows << tree->NodeAt(i);
                const QString key = TreeView::Key(rows[rng.bounded(rows.size())]);
                what = QStringLiteral("click on ") + key;
                click(b, key);
            } else {
                const Qt::Key key = moves[rng.bounded(7)];
                what = QKeySequence(key).toString();
                QTest::keyClick(tree, key);
            }
            QCoreApplication::processEvents();
            const QString stepName = QStringLiteral("step %1 (%2)").arg(step).arg(what);
            const QList<QTreeWidgetItem*> selected = tree->selectedItems();
            QVERIFY2(selected.size() == 1, qPrintable(stepName));
            QVERIFY2(tree->currentItem() == selected.first(), qPrintable(stepName));
            const QString key = TreeView::Key(selected.first());
            QCOMPARE(b->SelectedKey(), key);
            QCOMPARE(tree->Tag, QString::number(tree->IndexOf(selected.first())));
            if (key != QLatin1String("aa")) {
                const std::optional<constructions::Construction> c =
                    constructions::FindConstruction(path("htCon0002.htf"), key);
                QVERIFY(c);
                shown = QStringList{c->Header, c->Source, c->Caption, c->Description};
            }
            QVERIFY2(boxes(b) == shown, qPrintable(stepName + QStringLiteral(": ") + boxes(b).join('|')));
        }

        const QString doomed = b->SelectedKey();
        msgbox_seam::QueueAnswer(vb::vbYes);
        QTest::mouseClick(b->cmdDelete, Qt::LeftButton);
        QCOMPARE(msgbox_seam::History().size(), 1);
        QVERIFY(msgbox_seam::History().first().prompt.startsWith(
            QStringLiteral("Do you want to delete this entry an all of its sub entries?")));
        QStringList kept;
        for (const QString& key : keys)
            if (!key.startsWith(doomed, Qt::CaseInsensitive)) kept << key;
        QCOMPARE(keysOfFile(), kept);
    }

    void deleteOnNoWritesNothing() {
        writeSelfBuilt(library());
        frmSelfConstructionBuilder* b = load();
        click(b, "aabb");
        msgbox_seam::QueueAnswer(vb::vbNo);
        b->cmdDelete_Click();
        QCOMPARE(selfBuilt(), library());
    }

    void addToQuickbar_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QByteArray>("after");
        QByteArray hundred;
        for (int i = 0; i < 100; ++i)
            hundred += qb(i == 50 ? QStringLiteral("aacc") : QStringLiteral("zz%1").arg(i));
        QTest::newRow("missing file") << QByteArray() << "aacc" << QStringList{} << qb("aacc");
        QTest::newRow("appended") << qb("aaaa") << "aacc" << QStringList{} << qb("aaaa") + qb("aacc");
        QTest::newRow("the root") << QByteArray() << "aa" << QStringList{} << qb("aa");
        QTest::newRow("already there") << qb("aacc") << "aacc"
                                       << QStringList{"The Selected Entry is still in the Quickbar!"} << qb("aacc");
        QTest::newRow("100 keys, the key among them")
            << hundred << "aacc"
            << QStringList{"Quickbar could only contains 100 entries and you have reached the margin!"} << hundred;
    }
    void addToQuickbar() {
        QFETCH(QByteArray, stored);
        QFETCH(QString, selected);
        QFETCH(QStringList, messages);
        QFETCH(QByteArray, after);
        writeSelfBuilt(library());
        if (!stored.isEmpty()) writeQuickbar(stored);
        frmSelfConstructionBuilder* b = load();
        click(b, selected);
        b->cmdAddtoQuick_Click();
        QCOMPARE(texts(msgbox_seam::History()), messages);
        QCOMPARE(quickbar(), after);
        QCOMPARE(b->trwConstructions->currentItem(), b->trwConstructions->Node(selected));
        QVERIFY(operationsEnabled(b));
    }

    // Without a selected node the key would be empty, and an empty key begins every key.
    void noSelectedNodeDoesNothing_data() {
        QTest::addColumn<int>("operation");
        QTest::newRow("Delete") << 0;
        QTest::newRow("Overwrite") << 1;
        QTest::newRow("Add to Quick Bar") << 2;
    }
    void noSelectedNodeDoesNothing() {
        QFETCH(int, operation);
        writeSelfBuilt(library());
        writeQuickbar(qb("aacc"));
        frmSelfConstructionBuilder* b = load();
        click(b, "aacc");
        b->trwConstructions->clearSelection();
        msgbox_seam::QueueAnswer(vb::vbYes);
        if (operation == 0) b->cmdDelete_Click();
        if (operation == 1) b->cmdOverwriteSelection_Click();
        if (operation == 2) b->cmdAddtoQuick_Click();
        QVERIFY(msgbox_seam::History().isEmpty());
        QCOMPARE(selfBuilt(), library());
        QCOMPARE(quickbar(), qb("aacc"));
    }

    // A folder that cannot be written: one message naming the file and the reason, the boxes keep their
    // text, the files stay as they were and the operations are usable again.
    void writeBlockedFolder_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("file");
        QTest::newRow("Generate") << 0 << "htCon0002.htf";
        QTest::newRow("Overwrite") << 1 << "htCon0002.htf";
        QTest::newRow("Delete") << 2 << "htCon0002.htf";
        QTest::newRow("Add to Quick Bar") << 3 << "htCon0003.htf";
    }
    void writeBlockedFolder() {
        QFETCH(int, operation);
        QFETCH(QString, file);
        writeSelfBuilt(library());
        writeQuickbar(qb("aaaa"));
        frmSelfConstructionBuilder* b = load();
        click(b, "aabb");
        fillBoxes(b, "Kept", "<kept>", "kept caption", "kept help");
        {
            test_support::WriteBlocker blocked(prog->path());
            msgbox_seam::QueueAnswer(vb::vbYes);
            if (operation == 0) b->cmdSave_Click();
            if (operation == 1) b->cmdOverwriteSelection_Click();
            if (operation == 2) b->cmdDelete_Click();
            if (operation == 3) b->cmdAddtoQuick_Click();
        }
        QList<msgbox_seam::Shown> shown = msgbox_seam::History();
        if (operation == 1 || operation == 2) shown.removeFirst(); // the question
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().prompt.contains(prog->filePath(file)), qPrintable(shown.first().prompt));
        QCOMPARE(shown.first().icon(), int(vb::vbExclamation));
        QCOMPARE(boxes(b), (QStringList{"Kept", "<kept>", "kept caption", "kept help"}));
        QCOMPARE(selfBuilt(), library());
        QCOMPARE(quickbar(), qb("aaaa"));
        QVERIFY(operationsEnabled(b));
    }

    // The boxes take no more than their record fields hold, counted in Windows-1252 bytes with a line
    // end counting 2, and no character that the code page cannot hold.
    void boxesKeepToTheirFields_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("named"); // in the message
        const QString header99(99, 'h');
        QTest::newRow("header to 100") << 0 << header99 << "x" << true << "";
        QTest::newRow("header past 100") << 0 << header99 << "xy" << false << "100";
        QTest::newRow("source to 1500 with a line end") << 1 << QString(1497, 's') << "\nx" << true << "";
        QTest::newRow("source line end counts 2") << 1 << QString(1498, 's') << "\nx" << false << "1500";
        QTest::newRow("help line end counts 2") << 3 << QString(748, 'd') << "\n\n" << false << "750";
        QTest::newRow("caption with code-page characters") << 2 << ""
                                                           << "\u20AC \u00E9 \u2122" << true << "";
        QTest::newRow("unstorable in the caption") << 2 << "ok"
                                                   << "\u4E2D and \u0416" << false << "\u4E2D";
        QTest::newRow("unstorable in the source") << 1 << ""
                                                  << "<p>\u2713</p>" << false << "\u2713";
    }
    void boxesKeepToTheirFields() {
        QFETCH(int, box);
        QFETCH(QString, before);
        QFETCH(QString, insert);
        QFETCH(bool, taken);
        QFETCH(QString, named);
        writeSelfBuilt(library());
        frmSelfConstructionBuilder* b = load();
        QWidget* widgets[] = {b->txtHeader, b->txthtmlSource, b->txtTextCaption, b->txtDescription};
        const auto text = [&] {
            if (auto* l = qobject_cast<QLineEdit*>(widgets[box])) return l->text();
            return static_cast<QPlainTextEdit*>(widgets[box])->toPlainText();
        };
        if (auto* l = qobject_cast<QLineEdit*>(widgets[box])) {
            l->setText(before);
            l->end(false);
            l->insert(insert); // as a paste does
        } else {
            auto* p = static_cast<QPlainTextEdit*>(widgets[box]);
            p->setPlainText(before);
            p->moveCursor(QTextCursor::End);
            p->insertPlainText(insert);
        }
        QCoreApplication::processEvents(); // a one-line box tells once the edit is done
        QCOMPARE(text(), taken ? before + insert : before);
        if (taken) {
            QVERIFY(msgbox_seam::History().isEmpty());
        } else {
            QCOMPARE(msgbox_seam::History().size(), 1);
            QVERIFY2(msgbox_seam::History().first().prompt.contains(named),
                     qPrintable(msgbox_seam::History().first().prompt));
        }
    }

    // The window keeps at least 12000 x 9000 twips; more room widens the tree and the four boxes equally
    // and lengthens the tree, the boxes keep their heights, and the buttons follow the tree's bottom.
    void layoutFollowsTheWindowSize() {
        frmSelfConstructionBuilder* b = load();
        b->show();
        const int sourceHeight = b->txthtmlSource->height();
        b->setSizeTwips(6000, 4000);
        QCOMPARE(b->WidthTwips(), 12000);
        QCOMPARE(b->HeightTwips(), 9000);

        b->setSizeTwips(12000, 9000);
        const int treeWidth = b->trwConstructions->width();
        const int treeHeight = b->trwConstructions->height();
        b->setSizeTwips(15000, 10500);
        const int grown = b->trwConstructions->width() - treeWidth;
        QCOMPARE(grown, 100); // half of the 200 pixels more: one half to the tree, one to the boxes
        QCOMPARE(b->txtHeader->width(), b->trwConstructions->width());
        QCOMPARE(b->txthtmlSource->width(), b->trwConstructions->width());
        QCOMPARE(b->txthtmlSource->height(), sourceHeight);
        QCOMPARE(b->trwConstructions->height(), treeHeight + 100);
        QCOMPARE(b->cmdDelete->y(), b->trwConstructions->geometry().bottom() + 1 + 10);
        QCOMPARE(b->cmdSave->x(), b->cmdOverwriteSelection->geometry().right() + 1 + 9);
        QCOMPARE(b->cmdOk->geometry().right() + 1, 1000 - 12);
    }

    // Closing by "Apply and Exit" or by the close box reloads the main window's self-built tree once.
    void leavingReloadsTheMainTreeOnce_data() {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("Apply and Exit") << true;
        QTest::newRow("close box") << false;
    }
    void leavingReloadsTheMainTreeOnce() {
        QFETCH(bool, byButton);
        writeSelfBuilt(library());
        bool standard = false, selfBuilt = true;
        LoadConstructionDatabases(standard, selfBuilt);
        frmSelfConstructionBuilder* b = load();
        b->show();
        b->trwConstructions->clearSelection();
        fillBoxes(b, "Added", "<a>", "", "");
        b->cmdSave_Click();
        QVERIFY(!m->trwSelfBuildedConstructions->Node("aadd")); // not before leaving

        LoadingWindowCounter counter;
        if (byButton)
            b->cmdOk_Click();
        else
            b->close();
        QVERIFY(!b->isVisible());
        QCOMPARE(counter.shows, 1);
        QVERIFY(m->trwSelfBuildedConstructions->Node("aadd"));
        b->close(); // a further close request does not reload again
        QCOMPARE(counter.shows, 1);
    }

    // Leaving the program closes an open builder through its own close handling, which reloads the main
    // window's self-built tree.
    void exitSequenceClosesTheBuilder() {
        writeSelfBuilt(library());
        frmSelfConstructionBuilder* b = load();
        b->trwConstructions->clearSelection();
        fillBoxes(b, "Added", "<a>", "", "");
        b->cmdSave_Click();
        msgbox_seam::QueueAnswer(vb::vbYes); // "Do you want to exit?"
        const bool closed = m->MDIForm_QueryUnload(vbFormControlMenu);
        ExitConfirmed = 0;
        QVERIFY(closed);
        QVERIFY(!Forms<frmSelfConstructionBuilder>::holder().isLoaded());
        QVERIFY(m->trwSelfBuildedConstructions->Node("aadd"));
    }

    // The View menu's F6 loads the builder, which shows itself modally; the call returns once it is
    // closed and unloaded. The window strip's cell does the same and then shows the self-built tree.
    void mainWindowWaysIn_data() {
        QTest::addColumn<bool>("strip");
        QTest::newRow("View menu") << false;
        QTest::newRow("window strip") << true;
    }
    void mainWindowWaysIn() {
        QFETCH(bool, strip);
        writeSelfBuilt(library());
        QCOMPARE(m->mnuViewSelfConstructionsWindow->text(), QStringLiteral("&Self Building Constructions Window"));
        QCOMPARE(m->mnuViewSelfConstructionsWindow->shortcut(), QKeySequence(Qt::Key_F6));
        m->trwConstructions->show();
        m->trwSelfBuildedConstructions->hide();
        constructions::ShowQuickBar();
        QVERIFY(Forms<frmQuickBar>::holder().isLoaded());
        bool wasModal = false;
        // Closes the builder once it shows itself.
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            frmSelfConstructionBuilder* b = Forms<frmSelfConstructionBuilder>::holder().ifLoaded();
            if (!b || !b->isVisible()) return;
            poll.stop();
            wasModal = b->isModal() && QApplication::activeModalWidget() == b;
            b->close();
        });
        poll.start(5);
        if (strip)
            m->picRight_MouseUp(1, 0, 5, 10);
        else
            m->mnuViewSelfConstructionsWindow->trigger();
        QVERIFY(wasModal);
        QVERIFY(!Forms<frmSelfConstructionBuilder>::holder().isLoaded());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(m->trwSelfBuildedConstructions->Node("aacc")); // reloaded on leaving
        QCOMPARE(m->trwSelfBuildedConstructions->isVisibleTo(m), strip);
        QCOMPARE(m->trwConstructions->isVisibleTo(m), !strip);
        QCOMPARE(Forms<frmQuickBar>::holder().isLoaded(), !strip); // the strip closes an open quickbar
        constructions::UnloadQuickBar();
    }

    // A close while the opening fill lets events run: the builder goes, and so does the loading window.
    void closeDuringTheLoad() {
        writeSelfBuilt(library());
        onNextEvents([] { constructions::UnloadSelfConstructionBuilder(); });
        constructions::ShowSelfConstructionBuilder(); // would wait in its modal loop if it showed itself
        QVERIFY(!Forms<frmSelfConstructionBuilder>::holder().isLoaded());
        QVERIFY(!Forms<frmDatabaseIsLoading>::holder().isLoaded());
        QVERIFY(!QApplication::overrideCursor());
    }

    // A close while an operation lets events run (here: a refill after Generate) never frees the window
    // under its own handler.
    void unloadDuringARefill() {
        QByteArray many;
        for (int i = 0; i < 300; ++i)
            many += con(QStringLiteral("E%1").arg(i), "<e>", "aa", QStringLiteral("zz%1").arg(i, 4, 10, QChar('0')));
        writeSelfBuilt(many);
        frmSelfConstructionBuilder* b = load();
        b->trwConstructions->clearSelection();
        fillBoxes(b, "Added", "<a>", "", "");
        onNextEvents([] { constructions::UnloadSelfConstructionBuilder(); });
        b->cmdSave_Click();
        QCoreApplication::processEvents();
        QVERIFY(!Forms<frmSelfConstructionBuilder>::holder().isLoaded());
        QCOMPARE(keysOfFile().size(), 301);
    }
};

QTEST_MAIN(tst_frmSelfConstructionBuilder)
#include "tst_frmSelfConstructionBuilder.moc"
