#include "platform/tree_view.h"

#include "platform/form.h"
#include "platform/vb_events.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {
constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kTagRole = Qt::UserRole + 2;
constexpr int kIndexRole = Qt::UserRole + 3;
constexpr int kImageRole = Qt::UserRole + 4;
} // namespace

TreeView::TreeView(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setMouseTracking(true);
    setIconSize(QSize(15, 10));
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* i) { emit expanded(i); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* i) { emit collapsed(i); });
}

TreeNode* TreeView::make(const QString& key, const QString& text, int image) {
    if (!key.isEmpty() && byKey_.contains(key)) return nullptr;
    auto* n = new QTreeWidgetItem(QStringList{text});
    n->setData(0, kKeyRole, key);
    n->setData(0, kIndexRole, static_cast<int>(order_.size()) + 1);
    if (image > 0) setNodeImage(n, image);
    if (!key.isEmpty()) byKey_.insert(key, n);
    order_.push_back(n);
    return n;
}

TreeNode* TreeView::AddRoot(const QString& key, const QString& text, int image) {
    TreeNode* n = make(key, text, image);
    if (n) addTopLevelItem(n);
    return n;
}

TreeNode* TreeView::AddChild(const QString& parentKey, const QString& key, const QString& text, int image) {
    TreeNode* parent = Node(parentKey);
    if (!parent) return nullptr;
    return AddChild(parent, key, text, image);
}

TreeNode* TreeView::AddChild(TreeNode* parent, const QString& key, const QString& text, int image) {
    if (!parent) return nullptr;
    TreeNode* n = make(key, text, image);
    if (n) parent->addChild(n);
    return n;
}

void TreeView::ClearNodes() {
    clear();
    byKey_.clear();
    order_.clear();
}

TreeNode* TreeView::NodeAt(int index) const {
    if (index < 1 || index > static_cast<int>(order_.size())) return nullptr;
    return order_[index - 1];
}

int TreeView::IndexOf(const TreeNode* node) const {
    return node ? node->data(0, kIndexRole).toInt() : 0;
}

void TreeView::forget(TreeNode* node, QSet<const TreeNode*>& gone) {
    for (int i = 0; i < node->childCount(); ++i)
        forget(node->child(i), gone);
    byKey_.remove(Key(node));
    gone.insert(node);
}

void TreeView::RemoveNode(TreeNode* node) {
    if (!node) return;
    QSet<const TreeNode*> gone;
    forget(node, gone);
    // One pass over the adding order, so that removing a large branch stays linear.
    std::erase_if(order_, [&gone](const TreeNode* n) { return gone.contains(n); });
    // Later nodes move up, as the platform renumbers them.
    for (size_t i = 0; i < order_.size(); ++i)
        order_[i]->setData(0, kIndexRole, static_cast<int>(i) + 1);
    delete node;
}

QString TreeView::Key(const TreeNode* node) {
    return node ? node->data(0, kKeyRole).toString() : QString();
}
QString TreeView::NodeTag(const TreeNode* node) {
    return node ? node->data(0, kTagRole).toString() : QString();
}
void TreeView::setNodeTag(TreeNode* node, const QString& tag) {
    if (node) node->setData(0, kTagRole, tag);
}

void TreeView::setNodeImage(TreeNode* node, int image) {
    if (!node) return;
    node->setData(0, kImageRole, image);
    node->setIcon(0, images_ ? images_->icon(image) : QIcon());
}

int TreeView::NodeImage(const TreeNode* node) {
    return node ? node->data(0, kImageRole).toInt() : 0;
}

void TreeView::SelectNode(TreeNode* node) {
    if (node) setCurrentItem(node);
}

void TreeView::mousePressEvent(QMouseEvent* e) {
    HandlerScope running(this);
    // Only the left button moves the selection: a right or middle press acts on the node that is
    // already selected, whichever node lies under the pointer.
    if (e->button() == Qt::LeftButton) {
        QTreeWidget::mousePressEvent(e);
    } else {
        setFocus(Qt::MouseFocusReason);
        e->accept();
    }
    pressed_ = true;
    emit mouseDown(vb::ButtonCode(e->button()), vb::ShiftCodeOf(e->modifiers()), e->position().x(), e->position().y());
}

void TreeView::mouseMoveEvent(QMouseEvent* e) {
    QTreeWidget::mouseMoveEvent(e);
    emit mouseMove(vb::ButtonsCode(e->buttons()), vb::ShiftCodeOf(e->modifiers()), e->position().x(),
                   e->position().y());
}

void TreeView::mouseReleaseEvent(QMouseEvent* e) {
    HandlerScope running(this);
    if (e->button() == Qt::LeftButton)
        QTreeWidget::mouseReleaseEvent(e);
    else
        e->accept();
    // The platform reports a node click (on the node under the pointer) before the plain click.
    if (pressed_) {
        if (QTreeWidgetItem* it = itemAt(e->position().toPoint())) {
            if (e->button() == Qt::LeftButton) emit nodeClick(it);
        }
        emit clicked();
    }
    pressed_ = false;
    emit mouseUp(vb::ButtonCode(e->button()), vb::ShiftCodeOf(e->modifiers()), e->position().x(), e->position().y());
}

void TreeView::mouseDoubleClickEvent(QMouseEvent* e) {
    HandlerScope running(this);
    QTreeWidget::mouseDoubleClickEvent(e);
    emit doubleClicked();
}

void TreeView::keyReleaseEvent(QKeyEvent* e) {
    HandlerScope running(this);
    QTreeWidget::keyReleaseEvent(e);
    emit keyUp(vb::KeyCodeOf(e), vb::ShiftCodeOf(e->modifiers()));
}

void TreeView::focusInEvent(QFocusEvent* e) {
    QTreeWidget::focusInEvent(e);
    emit gotFocus();
}

void TreeView::focusOutEvent(QFocusEvent* e) {
    QTreeWidget::focusOutEvent(e);
    emit lostFocus();
}
