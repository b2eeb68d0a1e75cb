// The folder chooser on a small folder tree of its own: order, hidden folders, the one-level look-ahead,
// and how the chosen folder (or Cancel) reaches the preferences dialog's data and temporary folder boxes.
#include "platform/form.h"
#include "platform/msgbox.h"
#include "shell/frmPathSelect.h"
#include "shell/frmPreferences.h"
#include "test_support.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QtTest>
#include <memory>

namespace {
// Put in both preferences boxes before each test, so a test can tell which box the chooser wrote
// or emptied.
const QString kOldData = QStringLiteral("/old/data");
const QString kOldTemp = QStringLiteral("/old/temp");

// Column-0 texts of the node's direct children in display order, so comparisons also check the
// sorting.
QStringList childTexts(const TreeNode* node) {
    QStringList texts;
    for (int i = 0; i < node->childCount(); ++i)
        texts << node->child(i)->text(0);
    return texts;
}
} // namespace

// The program folder and the tree folder are made again in each init and dropped in cleanup, so
// every test gets new folders.
class tst_frmPathSelect : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog;
    // Holds beta (with the file readme), Alpha/one/deep, gamma, Delta, .hidden/inside, and
    // zfile.txt at the top; the files must never show as nodes.
    std::unique_ptr<QTemporaryDir> folders;
    QString root; // the tree's root folder, with its trailing "/"
    frmPreferences* prefs = nullptr;
    frmPathSelect* chooser = nullptr;

    // Nodes are looked up by their full path with a trailing slash, e.g. root + "Alpha/one/".
    TreeNode* node(const QString& relative) const { return chooser->trwPaths->Node(root + relative); }

private slots:
    // Both forms are loaded and the boxes filled before InitDirectoryTree points the tree at the
    // temporary folder instead of the file-system root.
    void init() {
        prog = std::make_unique<TempProgramFolder>();
        folders = std::make_unique<QTemporaryDir>();
        QVERIFY(prog->isValid() && folders->isValid());
        test_support::ScriptAllSeams();
        test_support::ResetSharedState();
        const QDir d(folders->path());
        for (const char* sub : {"beta", "Alpha/one/deep", "gamma", "Delta", ".hidden/inside"})
            QVERIFY(d.mkpath(QString::fromLatin1(sub)));
        QVERIFY(test_support::WriteFile(d.filePath("zfile.txt"), "x"));
        QVERIFY(test_support::WriteFile(d.filePath("beta/readme"), "x"));
        root = folders->path() + u'/';

        prefs = Forms<frmPreferences>::holder().get();
        prefs->txtOtherConstructionsPath->setText(kOldData);
        prefs->txtOtherTemporaryPath->setText(kOldTemp);
        chooser = Forms<frmPathSelect>::holder().get();
        chooser->InitDirectoryTree(folders->path());
    }
    // Unloads both forms before their folders are deleted.
    void cleanup() {
        Forms<frmPathSelect>::holder().Unload();
        Forms<frmPreferences>::holder().Unload();
        folders.reset();
        prog.reset();
    }

    // Reloading without InitDirectoryTree shows the default: one expanded top node "/" at position
    // 1, and the current folder left as it was.
    void opensOnTheFileSystemRootWithoutChangingFolder() {
        Forms<frmPathSelect>::holder().Unload();
        const QString before = QDir::currentPath();
        chooser = Forms<frmPathSelect>::holder().get();
        QCOMPARE(chooser->drvDrive->itemText(0), QStringLiteral("/"));
        QCOMPARE(chooser->drvDrive->currentIndex(), 0);
        const TreeNode* top = chooser->trwPaths->NodeAt(1);
        QVERIFY(top);
        QCOMPARE(TreeView::Key(top), QStringLiteral("/"));
        QCOMPARE(chooser->trwPaths->topLevelItemCount(), 1);
        QVERIFY(top->isExpanded());
        QCOMPARE(QDir::currentPath(), before);
    }

    // After InitDirectoryTree the temporary root is node 1. .hidden must be listed, but its
    // position is not checked; the other folders must follow case-blind order.
    void listsFoldersOnlySortedWithoutRegardToCase() {
        const TreeNode* top = chooser->trwPaths->NodeAt(1);
        QCOMPARE(TreeView::Key(top), root);
        QStringList visible = childTexts(top);
        QVERIFY(visible.contains(QStringLiteral(".hidden")));
        visible.removeAll(QStringLiteral(".hidden"));
        QCOMPARE(visible, (QStringList{"Alpha", "beta", "Delta", "gamma"}));
        QCOMPARE(TreeView::Key(node("Alpha/")), root + QStringLiteral("Alpha/"));
    }

    void subfoldersAreListedOneLevelAhead() {
        // Below the root, every folder already knows its own subfolders, so only those with subfolders
        // can be expanded; deeper levels wait until their parent is opened.
        QCOMPARE(childTexts(node("Alpha/")), QStringList{"one"});
        QCOMPARE(childTexts(node(".hidden/")), QStringList{"inside"});
        QCOMPARE(node("beta/")->childCount(), 0);
        QCOMPARE(node("Alpha/one/")->childCount(), 0);

        TreeNode* alpha = node("Alpha/");
        alpha->setExpanded(true);
        QCOMPARE(childTexts(node("Alpha/one/")), QStringList{"deep"});
        // Collapsing and then expanding again must not add duplicate children at either level.
        alpha->setExpanded(false);
        alpha->setExpanded(true);
        QCOMPARE(childTexts(alpha), QStringList{"one"});
        QCOMPARE(childTexts(node("Alpha/one/")), QStringList{"deep"});
    }

    // Tab 5 holds the data box and tab 6 the temporary box. On another tab nothing is written, but
    // the chooser still closes. Selecting the root, or nothing, is refused with a message, and the
    // chooser stays shown.
    void selectWritesTheBoxOfTheSelectedTab_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("selected"); // below the root; "/" = the root itself, "" = nothing selected
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("temp");
        QTest::addColumn<bool>("refused");
        QTest::newRow("data folder") << 5 << "Alpha/"
                                     << "@Alpha" << kOldTemp << false;
        QTest::newRow("temporary folder") << 6 << "Alpha/one/" << kOldData << "@Alpha/one" << false;
        QTest::newRow("another tab") << 2 << "beta/" << kOldData << kOldTemp << false;
        QTest::newRow("the root") << 5 << "/" << kOldData << kOldTemp << true;
        QTest::newRow("nothing selected") << 6 << "" << kOldData << kOldTemp << true;
    }
    void selectWritesTheBoxOfTheSelectedTab() {
        QFETCH(int, tab);
        QFETCH(QString, selected);
        QFETCH(QString, data);
        QFETCH(QString, temp);
        QFETCH(bool, refused);
        // "@" marks an expected path below root, written without a trailing slash.
        const auto resolve = [this](QString s) { return s.startsWith(u'@') ? root + s.mid(1) : s; };
        prefs->SelectTab(tab);
        chooser->show();
        if (selected == QLatin1String("/"))
            chooser->trwPaths->SelectNode(chooser->trwPaths->NodeAt(1));
        else if (!selected.isEmpty())
            chooser->trwPaths->SelectNode(node(selected));
        else
            chooser->trwPaths->setCurrentItem(nullptr);

        // Calls the button's handler directly, with no click.
        chooser->cmdSelectThisPath_Click();

        QCOMPARE(prefs->txtOtherConstructionsPath->text(), resolve(data));
        QCOMPARE(prefs->txtOtherTemporaryPath->text(), resolve(temp));
        QCOMPARE(chooser->isVisible(), refused);
        QCOMPARE(msgbox_seam::History().size(), refused ? 1 : 0);
        if (refused) {
            const msgbox_seam::Shown& m = msgbox_seam::History().last();
            QCOMPARE(m.prompt, QStringLiteral("Please select a valid path!"));
            QCOMPARE(m.title, QStringLiteral("Path Selection Alert!"));
            QCOMPARE(m.icon(), int(vb::vbInformation));
        }
    }

    // Cancel empties only the box of the selected tab; on tab 7 both boxes keep their old text.
    void cancelEmptiesTheBoxOfTheSelectedTab_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("temp");
        QTest::newRow("data folder tab") << 5 << QString() << kOldTemp;
        QTest::newRow("temporary folder tab") << 6 << kOldData << QString();
        QTest::newRow("another tab") << 7 << kOldData << kOldTemp;
    }
    void cancelEmptiesTheBoxOfTheSelectedTab() {
        QFETCH(int, tab);
        QFETCH(QString, data);
        QFETCH(QString, temp);
        prefs->SelectTab(tab);
        chooser->show();
        chooser->trwPaths->SelectNode(node("gamma/"));
        chooser->cmdCancel_Click();
        QCOMPARE(prefs->txtOtherConstructionsPath->text(), data);
        QCOMPARE(prefs->txtOtherTemporaryPath->text(), temp);
        QVERIFY(!chooser->isVisible());
        QVERIFY(msgbox_seam::History().isEmpty());
    }

    // The close box, unlike Cancel, leaves the data box unchanged, even on tab 5.
    void closeBoxWritesNothing() {
        prefs->SelectTab(5);
        chooser->show();
        chooser->trwPaths->SelectNode(node("gamma/"));
        chooser->close();
        QVERIFY(!chooser->isVisible());
        QCOMPARE(prefs->txtOtherConstructionsPath->text(), kOldData);
    }
};

QTEST_MAIN(tst_frmPathSelect)
#include "tst_frmPathSelect.moc"
