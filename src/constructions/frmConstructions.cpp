#include "constructions/frmConstructions.h"

#include "constructions/construction_lookup.h"
#include "constructions/construction_record.h"
#include "constructions/construction_trees.h"
#include "constructions/constructions_windows.h"
#include "constructions/frmConstructionsSearch.h"
#include "constructions/frmDatabaseIsLoading.h"
#include "platform/form.h"
#include "platform/record_file.h"
#include "platform/tree_view.h"
#include "platform/units.h"
#include "shell/main_window.h"
#include "shell/mpublic.h"
#include "shell/preferences.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace {

const QString kRootText = QStringLiteral("Standard Constructions - html 4.01");

// The smallest outer size of the window, in twips.
constexpr int kMinWidthTwips = 8115;
constexpr int kMinHeightTwips = 2655;
constexpr int kStatusBarHeight = 17;

QPushButton* button(const QString& caption, const QString& tip, int left, int top, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(left, top, 81, 23);
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

} // namespace

frmConstructions::frmConstructions() {
    setWindowTitle(QStringLiteral("constructions browser window"));
    resize(kDesignedSize);

    trwConstructions = new TreeView(this);
    trwConstructions->setGeometry(2, 2, 587, 455);
    cmdCancel = button(QStringLiteral("Close"), QString(), 598, 432, this);
    cmdOk = button(QStringLiteral("Copy Soure..."),
                   QStringLiteral("Copy Source of the selection to the active editor window"), 598, 5, this);
    cmdFind = button(QStringLiteral("Find ..."), QStringLiteral("Search for any phrase in the constructions list"), 598,
                     70, this);
    cmdMarker = button(QStringLiteral("Marker >>>"),
                       QStringLiteral("Mark this entry also in the main development window"), 598, 37, this);
    stbBottom = new QStatusBar(this);
    stbBottom->setSizeGripEnabled(false);
    stbBottom->setGeometry(0, kDesignedSize.height() - kStatusBarHeight, kDesignedSize.width(), kStatusBarHeight);
    setTabOrder(trwConstructions, cmdCancel);
    setTabOrder(cmdCancel, cmdOk);
    setTabOrder(cmdOk, cmdFind);
    setTabOrder(cmdFind, cmdMarker);

    connect(cmdCancel, &QPushButton::clicked, this, &frmConstructions::cmdCancel_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmConstructions::cmdOk_Click);
    connect(cmdFind, &QPushButton::clicked, this, &frmConstructions::cmdFind_Click);
    connect(cmdMarker, &QPushButton::clicked, this, &frmConstructions::cmdMarker_Click);

    // A child window of the main window's free area, sizable, with a close box only.
    QMdiArea* area = MainWindow().mdiArea;
    sub_ = area->addSubWindow(this, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    sub_->setMinimumSize(units::TwipsToPixels(kMinWidthTwips), units::TwipsToPixels(kMinHeightTwips));
    sub_->installEventFilter(this);
}

frmConstructions::~frmConstructions() {
    // The frame in the free area goes with the window (unless it is the one being destroyed).
    if (QMdiSubWindow* s = qobject_cast<QMdiSubWindow*>(sub_.data())) {
        s->hide();
        s->deleteLater();
    }
}

void frmConstructions::Form_Load() {
    mdiMain& m = MainWindow();
    FormHolder<frmDatabaseIsLoading>& loading = Forms<frmDatabaseIsLoading>::holder();
    if (frmDatabaseIsLoading* w = loading.get()) {
        if (w->parentWidget() != &m) w->setParent(&m, w->windowFlags());
        w->show();
        w->repaint();
    }
    FillConstructionsTree();
    if (frmDatabaseIsLoading* w = loading.ifLoaded()) {
        mPublic::SetTopmost(w, 0);
        w->hide();
    }
    loading.Unload();

    preferences::ReadPreferences();
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(preferences::ListFontSize());
    trwConstructions->setFont(f);
    mPublic::NormalPointer();
}

// The same rule and file as the main window's standard tree, so that a construction has the same node
// number in both trees. The fill lets no events run: the window is still being loaded, and a close that
// came in meanwhile would find it half made.
void frmConstructions::FillConstructionsTree() {
    constructions::FillConstructionTree(trwConstructions, &MainWindow().ImageList1, kRootText,
                                        constructions::StandardFilePath(), false);
}

void frmConstructions::Form_Resize() {
    if (sub_) {
        const QSize outer = sub_->size();
        const QSize least(units::TwipsToPixels(kMinWidthTwips), units::TwipsToPixels(kMinHeightTwips));
        if (outer.height() < least.height() || outer.width() < least.width()) sub_->resize(outer.expandedTo(least));
    }
    const int innerWidth = width();
    const int innerHeight = height();
    stbBottom->setGeometry(0, innerHeight - kStatusBarHeight, innerWidth, kStatusBarHeight);
    const int barWidth = stbBottom->width();
    trwConstructions->setGeometry(2, 2, std::max(0, barWidth - 99), std::max(0, innerHeight - 25));
    cmdOk->move(barWidth - 88, 5);
    cmdFind->move(barWidth - 88, 70);
    cmdMarker->move(barWidth - 88, 37);
    cmdCancel->move(barWidth - 88, innerHeight - 48);
}

void frmConstructions::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Form_Resize();
}

void frmConstructions::keyPressEvent(QKeyEvent* e) {
    // Enter presses "Copy Soure...", Escape presses "Marker >>>".
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (cmdOk->isEnabled()) cmdOk->click();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        if (cmdMarker->isEnabled()) cmdMarker->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool frmConstructions::eventFilter(QObject* watched, QEvent* e) {
    // The frame's close box closes the browser the way "Close" does, once the close event has returned.
    if (watched == sub_ && e->type() == QEvent::Close) {
        e->ignore();
        QTimer::singleShot(0, qApp, [] { constructions::UnloadConstructionsBrowser(); });
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void frmConstructions::cmdOk_Click() {
    const QString key = TrimBlanks(TreeView::NodeTag(trwConstructions->SelectedItem()));
    const std::optional<constructions::Construction> c =
        constructions::FindConstruction(constructions::StandardFilePath(), key);
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(c ? c->Source : QString());
}

void frmConstructions::cmdMarker_Click() {
    const int number = trwConstructions->IndexOf(trwConstructions->SelectedItem());
    // Before the main window's tree is filled it has no such node, and nothing is marked.
    if (TreeNode* node = MainWindow().trwConstructions->NodeAt(number)) MainWindow().trwConstructions->SelectNode(node);
}

void frmConstructions::cmdFind_Click() {
    frmConstructionsSearch* search = Forms<frmConstructionsSearch>::holder().get();
    search->show();
    search->raise();
    search->activateWindow();
}

void frmConstructions::cmdCancel_Click() {
    FormBusy busy(this); // the button that called this still runs: the window goes once it has returned
    constructions::UnloadConstructionsBrowser();
}

namespace constructions {

namespace {

// The free area puts a new child beside the windows already open, even where that leaves most of it,
// its buttons with it, outside the visible part of a small main window: then it opens at the area's top
// left corner, no larger than the area (but not below its smallest size).
void KeepInsideArea(QMdiSubWindow* sub) {
    const QRect room = sub->mdiArea()->viewport()->rect();
    if (room.contains(sub->geometry())) return;
    sub->move(0, 0);
    sub->resize(std::min(sub->width(), room.width()), std::min(sub->height(), room.height()));
}

} // namespace

void ShowConstructionsBrowser() {
    FormHolder<frmConstructions>& holder = Forms<frmConstructions>::holder();
    const bool opening = !holder.isLoaded();
    frmConstructions* w = holder.get();
    if (QMdiSubWindow* sub = w->subWindow()) {
        sub->show();
        if (opening) {
            sub->resize(sub->sizeHint()); // the frame around the designed inner size, not the smallest size
            KeepInsideArea(sub);
        }
        MainWindow().mdiArea->setActiveSubWindow(sub);
    }
    w->show();
}

void OpenConstructionsBrowserFromStrip() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ShowConstructionsBrowser();
    if (frmConstructions* w = Forms<frmConstructions>::holder().ifLoaded()) {
        w->trwConstructions->setFocus(Qt::OtherFocusReason);
        mPublic::SetTopmost(w->subWindow(), -1); // a child window of the main window: only raised
    }
    // An open browser was only brought forward and its load did not run: the pointer comes back here.
    mPublic::NormalPointer();
}

void UnloadConstructionsSearch() {
    Forms<frmConstructionsSearch>::holder().Unload();
}

void UnloadConstructionsBrowser() {
    UnloadConstructionsSearch();
    FormHolder<frmConstructions>& holder = Forms<frmConstructions>::holder();
    // Its frame in the free area disappears with it, also when the window itself goes a moment later.
    if (frmConstructions* w = holder.ifLoaded())
        if (QMdiSubWindow* sub = w->subWindow()) sub->hide();
    holder.Unload();
}

} // namespace constructions
