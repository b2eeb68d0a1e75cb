// Tree nodes with unique keys, numbered from 1 in the order of adding.
#include "platform/tree_view.h"

#include <QtTest>

namespace {

QStringList keysInOrder(const TreeView& t) {
    QStringList out;
    for (int i = 1; i <= t.NodeCount(); ++i)
        out << TreeView::Key(t.NodeAt(i));
    return out;
}

// root "aa" with children "aaaa" (child "aaaaaa") and "aabb"; a second root "bb".
void build(TreeView& t) {
    QVERIFY(t.AddRoot(QStringLiteral("aa"), QStringLiteral("Root")));
    QVERIFY(t.AddChild(QStringLiteral("aa"), QStringLiteral("aaaa"), QStringLiteral("A")));
    QVERIFY(t.AddChild(QStringLiteral("aaaa"), QStringLiteral("aaaaaa"), QStringLiteral("A1")));
    QVERIFY(t.AddChild(QStringLiteral("aa"), QStringLiteral("aabb"), QStringLiteral("B")));
    QVERIFY(t.AddRoot(QStringLiteral("bb"), QStringLiteral("Second")));
}

} // namespace

class tst_tree_view : public QObject {
    Q_OBJECT

private slots:
    void keysAndNumbering() {
        TreeView t;
        build(t);
        QCOMPARE(t.NodeCount(), 5);
        QCOMPARE(keysInOrder(t), (QStringList{"aa", "aaaa", "aaaaaa", "aabb", "bb"}));
        TreeNode* b = t.Node(QStringLiteral("aabb"));
        QVERIFY(b);
        QCOMPARE(b->text(0), QStringLiteral("B"));
        QCOMPARE(b->parent(), t.Node(QStringLiteral("aa")));
        QCOMPARE(t.IndexOf(b), 4);
        QCOMPARE(t.NodeAt(t.IndexOf(b)), b);
        QVERIFY(!t.NodeAt(0));
        QVERIFY(!t.NodeAt(6));
        QCOMPARE(t.IndexOf(nullptr), 0);
        QVERIFY(!t.Node(QStringLiteral("zz")));
    }

    void refusedNodes_data() {
        QTest::addColumn<QString>("parentKey"); // empty: a root
        QTest::addColumn<QString>("key");
        QTest::newRow("duplicate root key") << ""
                                            << "aa";
        QTest::newRow("duplicate child key") << "bb"
                                             << "aaaa";
        QTest::newRow("missing parent") << "zz"
                                        << "new";
    }
    void refusedNodes() {
        QFETCH(QString, parentKey);
        QFETCH(QString, key);
        TreeView t;
        build(t);
        TreeNode* n =
            parentKey.isEmpty() ? t.AddRoot(key, QStringLiteral("x")) : t.AddChild(parentKey, key, QStringLiteral("x"));
        QVERIFY(!n);
        QCOMPARE(t.NodeCount(), 5);
        QCOMPARE(keysInOrder(t), (QStringList{"aa", "aaaa", "aaaaaa", "aabb", "bb"}));
        QCOMPARE(t.topLevelItemCount(), 2);
    }

    void removeNodeDropsItsBranch() {
        TreeView t;
        build(t);
        t.RemoveNode(t.Node(QStringLiteral("aaaa")));
        QCOMPARE(keysInOrder(t), (QStringList{"aa", "aabb", "bb"}));
        QVERIFY(!t.Node(QStringLiteral("aaaa")));
        QVERIFY(!t.Node(QStringLiteral("aaaaaa")));
        QCOMPARE(t.IndexOf(t.Node(QStringLiteral("bb"))), 3);
        QCOMPARE(t.Node(QStringLiteral("aa"))->childCount(), 1);
        // The keys of the removed branch are free again.
        QVERIFY(t.AddChild(QStringLiteral("bb"), QStringLiteral("aaaaaa"), QStringLiteral("again")));
        QCOMPARE(t.IndexOf(t.Node(QStringLiteral("aaaaaa"))), 4);
    }

    void clearNodes() {
        TreeView t;
        build(t);
        t.ClearNodes();
        QCOMPARE(t.NodeCount(), 0);
        QCOMPARE(t.topLevelItemCount(), 0);
        QVERIFY(!t.Node(QStringLiteral("aa")));
        QVERIFY(t.AddRoot(QStringLiteral("aa"), QStringLiteral("Root")));
        QCOMPARE(t.IndexOf(t.Node(QStringLiteral("aa"))), 1);
    }

    void tagsAndImages() {
        ImageList images;
        QPixmap pm(4, 4);
        pm.fill(Qt::red);
        images.add(QIcon(pm));
        TreeView t;
        t.setImageList(&images);
        TreeNode* n = t.AddRoot(QStringLiteral("aa"), QStringLiteral("Root"), 1);
        QCOMPARE(TreeView::NodeImage(n), 1);
        QVERIFY(!n->icon(0).isNull());
        TreeView::setNodeTag(n, QStringLiteral("tag"));
        QCOMPARE(TreeView::NodeTag(n), QStringLiteral("tag"));
        QVERIFY(images.icon(0).isNull());
        QVERIFY(images.icon(2).isNull());
    }

    // A large branch goes in one step; the adding order of what is left stays intact.
    void removingALargeBranch() {
        TreeView t;
        QVERIFY(t.AddRoot(QStringLiteral("r"), QStringLiteral("r")));
        QVERIFY(t.AddChild(QStringLiteral("r"), QStringLiteral("big"), QStringLiteral("big")));
        for (int i = 0; i < 2000; ++i)
            QVERIFY(t.AddChild(QStringLiteral("big"), QStringLiteral("k%1").arg(i), QString()));
        QVERIFY(t.AddChild(QStringLiteral("r"), QStringLiteral("after"), QStringLiteral("after")));
        t.RemoveNode(t.Node(QStringLiteral("big")));
        QCOMPARE(keysInOrder(t), (QStringList{"r", "after"}));
        QVERIFY(!t.Node(QStringLiteral("k1999")));
    }
};

QTEST_MAIN(tst_tree_view)
#include "tst_tree_view.moc"
