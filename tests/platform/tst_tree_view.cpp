// Tree nodes with unique keys, numbered from 1 in the order of adding.
#include "platform/tree_view.h"

#include <QHeaderView>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QtTest>
#include <functional>

namespace {

// Reads keys by position from 1 to NodeCount through NodeAt, so the list shows the adding-order
// numbering, not the rows as drawn. With build the result is aa, aaaa, aaaaaa, aabb, bb.
QStringList keysInOrder(const TreeView& t) {
    QStringList out;
    for (int i = 1; i <= t.NodeCount(); ++i)
        out << TreeView::Key(t.NodeAt(i));
    return out;
}

// root "aa" with children "aaaa" (child "aaaaaa") and "aabb"; a second root "bb".
void build(TreeView& t) {
    // Each parent is added before its children, because AddChild looks the parent up by key. A
    // failed QVERIFY here returns only from this helper, but the test is still marked failed.
    QVERIFY(t.AddRoot(QStringLiteral("aa"), QStringLiteral("Root")));
    QVERIFY(t.AddChild(QStringLiteral("aa"), QStringLiteral("aaaa"), QStringLiteral("A")));
    QVERIFY(t.AddChild(QStringLiteral("aaaa"), QStringLiteral("aaaaaa"), QStringLiteral("A1")));
    QVERIFY(t.AddChild(QStringLiteral("aa"), QStringLiteral("aabb"), QStringLiteral("B")));
    QVERIFY(t.AddRoot(QStringLiteral("bb"), QStringLiteral("Second")));
}

// The rows the tree shows, top to bottom: the top level and, below an expanded node, its children.
QList<QTreeWidgetItem*> shownRows(const TreeView& t) {
    QList<QTreeWidgetItem*> rows;
    // The walk is a std::function so the lambda can call itself. Children of a collapsed node are
    // skipped, even when they are expanded themselves, because the tree cannot show them.
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) {
        rows << n;
        if (n->isExpanded())
            for (int i = 0; i < n->childCount(); ++i)
                walk(n->child(i));
    };
    for (int i = 0; i < t.topLevelItemCount(); ++i)
        walk(t.topLevelItem(i));
    return rows;
}

// What a row's label needs at the least: its picture and its whole text.
int labelNeeds(const TreeView& t, const QTreeWidgetItem* n) {
    // The picture is counted at the tree's iconSize width, not the pixmap's own size, and no gap
    // is added between picture and text, so this is a lower bound on the width.
    return (n->icon(0).isNull() ? 0 : t.iconSize().width()) + t.fontMetrics().horizontalAdvance(n->text(0));
}

// Where a row's label begins and ends in the box, and whether that is all in view (or, for a label wider
// than the box, its start).
struct LabelPlace {
    int left = 0;
    int right = 0;
};
LabelPlace labelPlace(const TreeView& t, QTreeWidgetItem* n) {
    // The right edge comes from labelNeeds, not from the rectangle's width, so a rectangle cut
    // short by a narrow column cannot hide a clipped label.
    const QRect r = t.visualItemRect(n);
    return {r.left(), r.left() + labelNeeds(t, n)};
}

QString describe(const TreeView& t, QTreeWidgetItem* n) {
    // Takes null because currentItem can be null when a failure is being described.
    if (!n) return QStringLiteral("no row");
    const QRect r = t.visualItemRect(n);
    return QStringLiteral("%1 at %2,%3 %4x%5 in a box of %6x%7, scrolled %8")
        .arg(n->text(0))
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .arg(t.viewport()->width())
        .arg(t.viewport()->height())
        .arg(t.horizontalScrollBar()->value());
}

// The rule every tree keeps after a key or a click: exactly one row is selected, it is the current row
// and the node the tree reports selected; its label lies in the box (or its start, when the label is
// wider than the box); and every shown row has room for its whole label in the column.
void checkTheRule(const TreeView& t, const QString& step) {
    const QList<QTreeWidgetItem*> selected = t.selectedItems();
    // Ctrl+click and Ctrl+Space on the selected row are among the steps, so this count catches a
    // row that was toggled off as well as extra rows.
    QVERIFY2(selected.size() == 1, qPrintable(step + QStringLiteral(": %1 rows selected").arg(selected.size())));
    // This is reached only when exactly one row is selected, because QVERIFY2 returns on failure,
    // so first() never runs on an empty list.
    QTreeWidgetItem* row = selected.first();
    QVERIFY2(t.currentItem() == row, qPrintable(step + QStringLiteral(": current ") + describe(t, t.currentItem()) +
                                                QStringLiteral(", selected ") + describe(t, row)));
    QVERIFY2(t.SelectedItem() == row, qPrintable(step));
    const QRect r = t.visualItemRect(row);
    // QRect's bottom is top + height - 1, so bottom < height means the whole row is vertically
    // inside the viewport.
    QVERIFY2(r.top() >= 0 && r.bottom() < t.viewport()->height(),
             qPrintable(step + QStringLiteral(": ") + describe(t, row)));
    const LabelPlace label = labelPlace(t, row);
    const int box = t.viewport()->width();
    // The start must be inside the box in every case. The end is checked only when the label fits.
    // For example, in a box 280 wide, a label 400 wide only needs its left edge in 0..279.
    QVERIFY2(label.left >= 0 && label.left < box, qPrintable(step + QStringLiteral(": ") + describe(t, row)));
    if (label.right - label.left <= box)
        QVERIFY2(label.right <= box, qPrintable(step + QStringLiteral(": ") + describe(t, row)));
    // This covers every shown row, including rows scrolled out of view, so the column must be wide
    // enough for all of them, not just the visible ones.
    for (QTreeWidgetItem* n : shownRows(t))
        QVERIFY2(t.visualItemRect(n).width() >= labelNeeds(t, n),
                 qPrintable(step + QStringLiteral(": no room for ") + describe(t, n)));
    // The scroll bar reaches the column's end.
    QVERIFY2(t.horizontalScrollBar()->maximum() + box >= t.header()->length(), qPrintable(step));
}

} // namespace

class tst_tree_view : public QObject {
    Q_OBJECT

private slots:
    // NodeAt and IndexOf are inverses over 1..NodeCount. Position 0 and NodeCount + 1 give null,
    // and a null node gives 0.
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

    // An empty parentKey makes the case add a root instead of a child.
    void refusedNodes_data() {
        QTest::addColumn<QString>("parentKey"); // empty: a root
        QTest::addColumn<QString>("key");
        QTest::newRow("duplicate root key") << ""
                                            << "aa";
        // bb has no child aaaa, yet the key is refused, so keys must be unique across the whole
        // tree, not per parent.
        QTest::newRow("duplicate child key") << "bb"
                                             << "aaaa";
        QTest::newRow("missing parent") << "zz"
                                        << "new";
    }
    // Besides the null result, the test checks that nothing was partly added: the count, the
    // numbering and the top level stay as build left them.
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
        // Removing aaaa also removes its child aaaaaa. Numbering closes up, so bb goes from 5 to
        // 3, and a new node gets the next number, 4.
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
        // After clearing, numbering starts again at 1 and old keys can be reused.
        t.ClearNodes();
        QCOMPARE(t.NodeCount(), 0);
        QCOMPARE(t.topLevelItemCount(), 0);
        QVERIFY(!t.Node(QStringLiteral("aa")));
        QVERIFY(t.AddRoot(QStringLiteral("aa"), QStringLiteral("Root")));
        QCOMPARE(t.IndexOf(t.Node(QStringLiteral("aa"))), 1);
    }

    // Image index 1 gives the one picture in the list, while positions 0 and 2 give null icons, so
    // image indexes start at 1.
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
        // Of the 2002 nodes, only r and after remain. after, added after the 2000 children, is
        // renumbered to 2.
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

    // Keys and clicks on a deep chain, a bushy tree and a tree of long rows, in a box narrower than the
    // deepest and the longest rows; now and then a row's text or the tree's font changes, or events run
    // before the next key. After every step the rule holds, and each key took the row it is meant to.
    void keysAndClicksKeepTheRule_data() {
        // Shape 0, 1 and 2 index names; three shapes with three seeds give nine rows.
        QTest::addColumn<int>("shape");
        QTest::addColumn<quint32>("seed");
        const char* names[] = {"deep chain", "bushy tree", "long rows"};
        for (int shape = 0; shape < 3; ++shape)
            for (quint32 seed : {20250701u, 20250702u, 20250703u})
                QTest::addRow("%s, seed %u", names[shape], seed) << shape << seed;
    }
    void keysAndClicksKeepTheRule() {
        QFETCH(int, shape);
        QFETCH(quint32, seed);
        QRandomGenerator rng(seed);
        ImageList images;
        QPixmap picture(15, 10);
        picture.fill(Qt::darkYellow);
        images.add(QIcon(picture));
        TreeView t;
        t.setImageList(&images);
        // Makes a run of one random letter whose length is between the two bounds, inclusive. For
        // example, (3, 40) draws bounded(38), which is 0..37, so the length is 3..40.
        const auto text = [&rng](int shortest, int longest) {
            return QString(shortest + rng.bounded(longest - shortest + 1), QChar('a' + rng.bounded(26)));
        };
        // Every node gets image 1, so every row carries the 15-pixel picture that labelNeeds
        // counts.
        QVERIFY(t.AddRoot(QStringLiteral("n1"), QStringLiteral("Self Builded Constructions"), 1));
        if (shape == 0) {
            // The chain is n1 to n50, each node the only child of the one before it.
            for (int level = 2; level <= 50; ++level)
                QVERIFY(t.AddChild(QStringLiteral("n%1").arg(level - 1), QStringLiteral("n%1").arg(level),
                                   QStringLiteral("L%1").arg(level), 1));
        } else {
            // key numbers the nodes from n2 up. The bushy tree has 12 sections of 1 + 6 × (1 + 3)
            // nodes, which is 300 nodes plus the root. Long rows has 40 sections of 90 to 200
            // letters directly under the root.
            int key = 1;
            const int sections = shape == 1 ? 12 : 40;
            for (int s = 0; s < sections; ++s) {
                const QString section = QStringLiteral("n%1").arg(++key);
                QVERIFY(t.AddChild(QStringLiteral("n1"), section, shape == 1 ? text(3, 40) : text(90, 200), 1));
                for (int e = 0; shape == 1 && e < 6; ++e) {
                    const QString entry = QStringLiteral("n%1").arg(++key);
                    QVERIFY(t.AddChild(section, entry, text(1, 60), 1));
                    for (int sub = 0; sub < 3; ++sub)
                        QVERIFY(t.AddChild(entry, QStringLiteral("n%1").arg(++key), text(1, 30), 1));
                }
            }
        }
        // The chain and the long rows are fully expanded. In the bushy tree about half the nodes
        // are expanded at random, which hides some subtrees.
        for (int i = 1; i <= t.NodeCount(); ++i)
            if (shape != 1 || rng.bounded(2)) t.NodeAt(i)->setExpanded(true);
        // Opens the root whatever the draw was, so its children are always shown.
        t.NodeAt(1)->setExpanded(true);
        t.resize(300, 220);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        t.setFocus();
        // Something must be selected before the first check, because the rule demands exactly one
        // selected row.
        t.SelectNode(t.NodeAt(1));
        checkTheRule(t, QStringLiteral("start"));

        // The array index equals the action number 0..7. Left and Right set no expected row, so
        // only the rule is checked for them.
        const Qt::Key keys[] = {Qt::Key_Down,     Qt::Key_Up,     Qt::Key_Home, Qt::Key_End,
                                Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Left, Qt::Key_Right};
        for (int step = 1; step <= 250; ++step) {
            // About one step in three lets pending events run first, so other steps act before any
            // delayed layout work.
            if (rng.bounded(3) == 0) QCoreApplication::processEvents();
            // The rows, the position and the page size are taken before the action, so every
            // expected value refers to the tree as it was before the step.
            const QList<QTreeWidgetItem*> rows = shownRows(t);
            const int at = rows.indexOf(t.currentItem());
            const int last = rows.size() - 1;
            // This is the number of rows of the current row's height that fit in the viewport,
            // plus one; max(1, …) avoids division by zero. For example, 220 / 20 + 1 = 12, so
            // PageDown from row at must land in at+1..at+12, clamped to the last row.
            const int pageRows = t.viewport()->height() / std::max(1, t.visualItemRect(t.currentItem()).height()) + 1;
            // Actions 0–7 press a key, 8 clicks a row, 9 Ctrl+clicks the current row, 10 presses
            // Ctrl+Space, 11 renames a row and then presses Down, and 12 changes the font and then
            // presses End.
            const int action = rng.bounded(13);
            QString what;
            QTreeWidgetItem* expected = nullptr;
            int earliest = 0;
            int latest = last;
            if (action < 8) {
                const Qt::Key key = keys[action];
                what = QKeySequence(key).toString();
                QTest::keyClick(&t, key);
                // Down on the last row and Up on the first row stay where they are.
                if (key == Qt::Key_Down) expected = rows[std::min(at + 1, last)];
                if (key == Qt::Key_Up) expected = rows[std::max(at - 1, 0)];
                if (key == Qt::Key_Home) expected = rows.first();
                if (key == Qt::Key_End) expected = rows.last();
                if (key == Qt::Key_PageDown) {
                    earliest = std::min(at + 1, last);
                    latest = std::min(at + pageRows, last);
                }
                if (key == Qt::Key_PageUp) {
                    earliest = std::max(at - pageRows, 0);
                    latest = std::max(at - 1, 0);
                }
            } else if (action < 10) {
                // A click on a row the user has scrolled to; with Ctrl, on the selected row.
                const bool ctrl = action == 9;
                QTreeWidgetItem* row = ctrl ? t.currentItem() : rows[rng.bounded(rows.size())];
                what = QStringLiteral("%1click on %2").arg(ctrl ? "Ctrl+" : "", row->text(0));
                // The row is scrolled into view first, so the point 2 pixels into its label start
                // is inside the viewport.
                t.scrollToItem(row);
                const QPoint p(t.visualItemRect(row).left() + 2, t.visualItemRect(row).center().y());
                QVERIFY2(t.viewport()->rect().contains(p), qPrintable(what + QStringLiteral(": ") + describe(t, row)));
                QTest::mouseClick(t.viewport(), Qt::LeftButton, ctrl ? Qt::ControlModifier : Qt::NoModifier, p);
                expected = row;
            } else if (action == 10) {
                what = QStringLiteral("Ctrl+Space");
                QTest::keyClick(&t, Qt::Key_Space, Qt::ControlModifier);
                // Ctrl+Space on the current row must leave it current, and the rule check then
                // demands that it is still selected.
                expected = rows[at];
            } else if (action == 11) {
                QTreeWidgetItem* row = rows[rng.bounded(rows.size())];
                // A new text of up to 150 letters can widen the column. Row order is unchanged, so
                // Down still expects the next row in the list taken before the step.
                row->setText(0, text(1, 150));
                what = QStringLiteral("new text for row %1").arg(rows.indexOf(row));
                QTest::keyClick(&t, Qt::Key_Down);
                expected = rows[std::min(at + 1, last)];
            } else {
                QFont f = t.font();
                // The point size is drawn from 7 to 14.
                f.setPointSize(7 + rng.bounded(8));
                t.setFont(f);
                what = QStringLiteral("font of %1 points").arg(f.pointSize());
                QTest::keyClick(&t, Qt::Key_End);
                expected = rows.last();
            }
            const QString stepName = QStringLiteral("step %1 (%2)").arg(step).arg(what);
            // expected stays null for Left, Right, PageUp and PageDown. Only the two page keys,
            // actions 4 and 5, get a range check.
            if (expected) {
                QVERIFY2(t.currentItem() == expected,
                         qPrintable(stepName + QStringLiteral(": at ") + describe(t, t.currentItem()) +
                                    QStringLiteral(", expected ") + describe(t, expected)));
            } else if (action == 4 || action == 5) {
                const int now = shownRows(t).indexOf(t.currentItem());
                QVERIFY2(now >= earliest && now <= latest, qPrintable(stepName + QStringLiteral(": row %1").arg(now)));
            }
            checkTheRule(t, stepName);
            // QVERIFY2 inside checkTheRule returns only from that helper, so the test stops here.
            // Otherwise later steps would compute their expectations from a tree already in the
            // wrong state.
            if (QTest::currentTestFailed()) return;
        }
    }

    // The column follows the rows without anybody asking: rows opened, renamed or gone, and a new font,
    // once events have run.
    void columnFollowsTheRows() {
        // The chain r, k1…k30 starts collapsed, so only the root is shown.
        TreeView t;
        QVERIFY(t.AddRoot(QStringLiteral("r"), QStringLiteral("root")));
        QString parent = QStringLiteral("r");
        for (int level = 1; level <= 30; ++level) {
            const QString key = QStringLiteral("k%1").arg(level);
            QVERIFY(t.AddChild(parent, key, QStringLiteral("level %1").arg(level)));
            parent = key;
        }
        t.resize(200, 300);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        const int box = t.viewport()->width();
        QCoreApplication::processEvents();
        // With only the root shown, the column is exactly the viewport's width and there is no
        // horizontal scrolling.
        QCOMPARE(t.header()->sectionSize(0), box);
        QCOMPARE(t.horizontalScrollBar()->maximum(), 0);

        t.expandAll(); // which tells nobody
        QCoreApplication::processEvents();
        // The column grows only because TreeView notices the expanded rows once events have run;
        // the test calls nothing to ask for it.
        const int deep = t.header()->sectionSize(0);
        QTreeWidgetItem* deepest = t.Node(QStringLiteral("k30"));
        QVERIFY(t.visualItemRect(deepest).width() >= labelNeeds(t, deepest));
        QVERIFY(deep > box);
        QVERIFY(t.horizontalScrollBar()->maximum() + t.viewport()->width() >= deep);

        // A run of 80 w's makes the deepest row's label much wider.
        deepest->setText(0, QString(80, QChar('w')));
        QCoreApplication::processEvents();
        QVERIFY(t.visualItemRect(deepest).width() >= labelNeeds(t, deepest));

        QFont f = t.font();
        f.setPointSize(f.pointSize() * 2);
        t.setFont(f);
        QCoreApplication::processEvents();
        QVERIFY(t.visualItemRect(deepest).width() >= labelNeeds(t, deepest));

        // Removing k1 takes k2 to k30 with it, which leaves only the root, so the column falls
        // back to the box width and the scroll range goes back to 0.
        t.RemoveNode(t.Node(QStringLiteral("k1")));
        QCoreApplication::processEvents();
        QCOMPARE(t.header()->sectionSize(0), t.viewport()->width());
        QCOMPARE(t.horizontalScrollBar()->maximum(), 0);
    }
};

QTEST_MAIN(tst_tree_view)
#include "tst_tree_view.moc"
