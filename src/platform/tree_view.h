#pragma once
// A tree whose nodes carry a unique key, a text, a Tag and a picture number of an image list,
// numbered from 1 in the order of adding, root first.
//
// As the platform's tree does, it scrolls sideways when a row is wider than the box, so that every row,
// however deep, can be seen and clicked; and a key that moves to a row selects that row, so that the row
// shown selected is always the one the window's commands act on.
#include <QHash>
#include <QIcon>
#include <QList>
#include <QPersistentModelIndex>
#include <QSet>
#include <QString>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <optional>
#include <vector>

// Pictures numbered from 1.
class ImageList {
public:
    void add(const QIcon& icon) { icons_.append(icon); }
    QIcon icon(int number) const { return number >= 1 && number <= icons_.size() ? icons_[number - 1] : QIcon(); }
    int count() const { return icons_.size(); }
    void clear() { icons_.clear(); }

private:
    QList<QIcon> icons_;
};

using TreeNode = QTreeWidgetItem;

class TreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TreeView(QWidget* parent = nullptr);

    QString Tag;
    void setImageList(const ImageList* list) { images_ = list; }

    // Adds a top-level node; nullptr when the key is already used.
    TreeNode* AddRoot(const QString& key, const QString& text, int image = 0);
    // Adds a child as the last child of the node with parentKey; nullptr when the parent does not
    // exist or the key is already used (the platform's "key is not unique" failure).
    TreeNode* AddChild(const QString& parentKey, const QString& key, const QString& text, int image = 0);
    TreeNode* AddChild(TreeNode* parent, const QString& key, const QString& text, int image = 0);

    void ClearNodes();
    int NodeCount() const { return static_cast<int>(order_.size()); }
    TreeNode* Node(const QString& key) const { return byKey_.value(key, nullptr); }
    // 1-based, in the order of adding.
    TreeNode* NodeAt(int index) const;
    int IndexOf(const TreeNode* node) const;
    // A removed node's subtree leaves the key index too.
    void RemoveNode(TreeNode* node);

    static QString Key(const TreeNode* node);
    static QString NodeTag(const TreeNode* node);
    static void setNodeTag(TreeNode* node, const QString& tag);
    void setNodeImage(TreeNode* node, int image);
    static int NodeImage(const TreeNode* node);

    // The node shown selected; nullptr when none is (a current node that is not selected does not count).
    TreeNode* SelectedItem() const;
    void SelectNode(TreeNode* node);

    // Brings the row into view, also sideways: its picture and text, and its expand button where they fit
    // together.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // The same for a node (QTreeWidget's own would bring only its line into view).
    void scrollToItem(const QTreeWidgetItem* node, ScrollHint hint = EnsureVisible);

signals:
    void nodeClick(TreeNode* node);
    void expanded(TreeNode* node);
    void collapsed(TreeNode* node);
    void mouseDown(int button, int shift, double x, double y);
    void mouseMove(int buttons, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);
    void clicked();
    void doubleClicked();
    void keyUp(int keyCode, int shift);
    void gotFocus();
    void lostFocus();

protected:
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent*) override;
    void updateGeometries() override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    TreeNode* make(const QString& key, const QString& text, int image);
    void forget(TreeNode* node, QSet<const TreeNode*>& gone);
    // The column is as wide as the widest shown row (indentation, picture and text), and at least as wide
    // as the box. The rows are measured once per batch of changes: before the tree paints, or before a key,
    // a click or a scroll needs a row's place.
    void rowsChanged();
    void fitColumnNow();
    void applyColumnWidth();
    int widestRow() const;
    int labelWidth(QTreeWidgetItem* node, std::optional<QStyleOptionViewItem>& option) const;
    const ImageList* images_ = nullptr;
    QHash<QString, TreeNode*> byKey_;
    std::vector<TreeNode*> order_;
    bool pressed_ = false;
    bool fitPending_ = false;
    bool applying_ = false;
    int rowsWidth_ = 0;
    // Raised when what a label's width depends on changes for every row (font, style, picture size).
    int measureGeneration_ = 1;
    // The row the key being handled moves to.
    QPersistentModelIndex moveTarget_;
};
