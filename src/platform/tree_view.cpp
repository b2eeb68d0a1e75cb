#include "platform/tree_view.h"

#include "platform/form.h"
#include "platform/vb_events.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <optional>
#include <utility>

namespace {
constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kTagRole = Qt::UserRole + 2;
constexpr int kIndexRole = Qt::UserRole + 3;
constexpr int kImageRole = Qt::UserRole + 4;

// A node that keeps the width of its label (picture and text) once measured, until what it shows changes:
// fitting the column to its rows then costs a measurement only for the rows that are new or changed.
class MeasuredNode : public QTreeWidgetItem {
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 1;
    explicit MeasuredNode(const QString& text) : QTreeWidgetItem(QStringList{text}, kType) {}

    void setData(int column, int role, const QVariant& value) override {
        if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::DecorationRole || role == Qt::FontRole ||
            role == Qt::SizeHintRole)
            measuredIn = 0;
        QTreeWidgetItem::setData(column, role, value);
    }

    int measuredIn = 0; // the measuring generation of width; 0 when not measured
    int width = 0;
};
} // namespace

TreeView::TreeView(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setMouseTracking(true);
    setIconSize(QSize(15, 10));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // One column as wide as its widest row, with a scroll bar sideways when that is wider than the box.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Fixed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* i) {
        rowsChanged();
        emit expanded(i);
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* i) {
        rowsChanged();
        emit collapsed(i);
    });
    QAbstractItemModel* rows = model();
    connect(rows, &QAbstractItemModel::rowsInserted, this, &TreeView::rowsChanged);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &TreeView::rowsChanged);
    connect(rows, &QAbstractItemModel::dataChanged, this, &TreeView::rowsChanged);
    connect(rows, &QAbstractItemModel::layoutChanged, this, &TreeView::rowsChanged);
    connect(rows, &QAbstractItemModel::modelReset, this, &TreeView::rowsChanged);
    connect(this, &QAbstractItemView::iconSizeChanged, this, [this] {
        ++measureGeneration_;
        rowsChanged();
    });
}

TreeNode* TreeView::make(const QString& key, const QString& text, int image) {
    if (!key.isEmpty() && byKey_.contains(key)) return nullptr;
    auto* n = new MeasuredNode(text);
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

TreeNode* TreeView::SelectedItem() const {
    QTreeWidgetItem* current = currentItem();
    if (current && current->isSelected()) return current;
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void TreeView::SelectNode(TreeNode* node) {
    if (node) setCurrentItem(node);
}

void TreeView::rowsChanged() {
    // Measured when the rows are painted next, or at once where a row's place is needed before that: a fill
    // that lets events run after every node pays nothing per node.
    fitPending_ = true;
}

void TreeView::paintEvent(QPaintEvent* e) {
    if (fitPending_) {
        executeDelayedItemsLayout();
        fitColumnNow();
    }
    QTreeWidget::paintEvent(e);
}

void TreeView::fitColumnNow() {
    fitPending_ = false;
    rowsWidth_ = widestRow();
    applyColumnWidth();
}

void TreeView::applyColumnWidth() {
    // At least the box's width, so that a click anywhere beside a row still takes that row.
    const int width = std::max(rowsWidth_, viewport()->width());
    if (header()->sectionSize(0) == width) return;
    applying_ = true;
    header()->resizeSection(0, width);
    // The tree would set its scroll bars to the new width only when events run: a row scrolled into view
    // before that needs them now.
    updateGeometries();
    applying_ = false;
}

void TreeView::updateGeometries() {
    QTreeWidget::updateGeometries();
    // Whatever laid the rows out anew (expandAll among them, which tells nobody) may have changed the
    // widest shown row.
    if (!applying_) rowsChanged();
}

int TreeView::labelWidth(QTreeWidgetItem* node, std::optional<QStyleOptionViewItem>& option) const {
    MeasuredNode* known = node->type() == MeasuredNode::kType ? static_cast<MeasuredNode*>(node) : nullptr;
    if (known && known->measuredIn == measureGeneration_) return known->width;
    if (!option) initViewItemOption(&option.emplace()); // made once per walk, and only when a row is new
    const QModelIndex index = indexFromItem(node, 0);
    const int width = itemDelegateForIndex(index)->sizeHint(*option, index).width();
    if (known) {
        known->width = width;
        known->measuredIn = measureGeneration_;
    }
    return width;
}

int TreeView::widestRow() const {
    // Every shown row: the rows of the top level and, below an expanded node, its children. A row's width
    // is its indentation and its label, as the tree draws it.
    std::optional<QStyleOptionViewItem> option;
    const int step = indentation();
    const int firstLevel = rootIsDecorated() ? 1 : 0;
    int widest = 0;
    std::vector<std::pair<QTreeWidgetItem*, int>> pending;
    for (int i = 0; i < topLevelItemCount(); ++i)
        pending.emplace_back(topLevelItem(i), firstLevel);
    while (!pending.empty()) {
        const auto [node, level] = pending.back();
        pending.pop_back();
        if (node->isHidden()) continue;
        widest = std::max(widest, level * step + labelWidth(node, option));
        if (node->childCount() > 0 && node->isExpanded())
            for (int i = 0; i < node->childCount(); ++i)
                pending.emplace_back(node->child(i), level + 1);
    }
    return widest;
}

void TreeView::scrollToItem(const QTreeWidgetItem* node, ScrollHint hint) {
    if (node) scrollTo(indexFromItem(node), hint);
}

void TreeView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // The tree's own scrolling shows the row's line, and sideways the column's start, which for a column
    // wider than the box is the start of the top level: a deep row would stay out of sight.
    QScrollBar* sideways = horizontalScrollBar();
    const int before = sideways->value();
    QTreeWidget::scrollTo(index, hint);
    if (!index.isValid()) return;
    if (fitPending_) fitColumnNow(); // its parents may have opened just now
    sideways->setValue(before);
    const int from = sideways->value(); // less than before where the column has become narrower
    const QRect row = visualRect(index);
    if (row.height() <= 0) return;
    std::optional<QStyleOptionViewItem> option;
    const int left = row.left();
    const int right = left + labelWidth(itemFromIndex(index), option);
    const int box = viewport()->width();
    // The expand button with the label where both fit, else the label; its start where not even that fits.
    const int start = right - (left - indentation()) <= box ? left - indentation() : left;
    int shift = 0;
    if (right > box) shift = right - box;
    if (start - shift < 0) shift = start;
    if (shift != 0) sideways->setValue(from + shift);
}

void TreeView::mousePressEvent(QMouseEvent* e) {
    HandlerScope running(this);
    // Qt finds the row under the pointer by the column's width, which must count every row shown.
    if (fitPending_) fitColumnNow();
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

QModelIndex TreeView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex to = QTreeWidget::moveCursor(action, modifiers);
    moveTarget_ = to;
    return to;
}

QItemSelectionModel::SelectionFlags TreeView::selectionCommand(const QModelIndex& index, const QEvent* event) const {
    // One node is selected, and only another node takes its place: a Ctrl click or Ctrl+Space on the
    // selected node does not leave the tree without one.
    const QItemSelectionModel::SelectionFlags command = QTreeWidget::selectionCommand(index, event);
    return command.testFlag(QItemSelectionModel::Deselect) ? QItemSelectionModel::NoUpdate : command;
}

void TreeView::keyPressEvent(QKeyEvent* e) {
    HandlerScope running(this);
    // Qt selects the row a key moves to by the row's place; that place must count every row shown.
    if (fitPending_) fitColumnNow();
    moveTarget_ = QPersistentModelIndex();
    QTreeWidget::keyPressEvent(e);
    // A key that moves to a row selects it: the current row is always the one shown selected.
    const QModelIndex to = std::exchange(moveTarget_, QPersistentModelIndex());
    if (!to.isValid() || !HandlerScope::MayRun(this)) return;
    if (currentIndex() != to || !selectionModel()->isSelected(to)) setCurrentIndex(to);
    // Also where Qt only scrolled (Right on a row without children): the row stays in view.
    scrollTo(to);
}

void TreeView::resizeEvent(QResizeEvent* e) {
    QTreeWidget::resizeEvent(e);
    applyColumnWidth();
    // Room taken at the bottom (the sideways scroll bar coming up, the box made lower) does not hide the
    // current row where it was in view.
    const QModelIndex current = currentIndex();
    if (!current.isValid() || e->size().height() >= e->oldSize().height()) return;
    const QRect row = visualRect(current);
    if (row.top() >= 0 && row.bottom() < e->oldSize().height() && row.bottom() >= e->size().height()) scrollTo(current);
}

void TreeView::changeEvent(QEvent* e) {
    QTreeWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
        ++measureGeneration_;
        rowsChanged();
    }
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
