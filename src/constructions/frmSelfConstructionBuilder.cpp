#include "constructions/frmSelfConstructionBuilder.h"

#include "constructions/construction_lookup.h"
#include "constructions/construction_record.h"
#include "constructions/construction_store.h"
#include "constructions/construction_trees.h"
#include "constructions/field_limit.h"
#include "constructions/frmDatabaseIsLoading.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/plain_text_box.h"
#include "platform/record_file.h"
#include "platform/twips_rect.h"
#include "platform/units.h"
#include "platform/vb_events.h"
#include "shell/main_window.h"
#include "shell/mpublic.h"
#include "shell/preferences.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

using units::TwipsToPixels;
using vb::DoEvents;

constexpr int kDesignWidthTwips = 12000;
constexpr int kDesignHeightTwips = 8625;
constexpr int kMinWidthTwips = 12000;
constexpr int kMinHeightTwips = 9000;
// The layout's outer size is the inside plus the frame the window was designed with (its frame box is the
// outer width less 250 and the outer height less 1050 twips: 11835 x 8070 around an inside of 12000 x 8625),
// not the frame this window manager draws: the inside then looks as designed under any window manager, and
// nothing resizes the window before the window manager has told its frame.
constexpr int kDesignFrameWidthTwips = 90;
constexpr int kDesignFrameHeightTwips = 495;
// Records added to the tree between two runs of pending events.
constexpr qint64 kFillBatch = 64;

const QString kRootText = QStringLiteral("Self Builded Constructions");
const QString kMessageTitle = QStringLiteral("Self Construction Builder Message");

int px(int twips) {
    return TwipsToPixels(twips);
}

// Places a control by its design rectangle in twips.
void placeTwips(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(units::TwipsRect(left, top, width, height));
}

QFont fontOf(const char* family, double points) {
    QFont f(QString::fromLatin1(family));
    // A design font this system lacks would fall to the general sans-serif face, far wider than the
    // captions' designed room; Liberation Sans keeps close to the design's widths.
    if (!QFontDatabase::hasFamily(f.family())) f.setFamilies({f.family(), QStringLiteral("Liberation Sans")});
    f.setPointSizeF(points);
    return f;
}

QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, int height) {
    auto* l = new QLabel(text, parent);
    l->setFont(fontOf("MS Sans Serif", 8.25));
    placeTwips(l, left, top, width, height);
    // A caption that needs a few pixels more than designed is not cut off.
    l->resize(std::max(l->width(), l->fontMetrics().horizontalAdvance(text) + 1), l->height());
    return l;
}

QPushButton* button(QWidget* parent, const QString& text, int left, int top, int width, int height) {
    auto* b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    b->setFont(fontOf("MS Sans Serif", 8.25));
    placeTwips(b, left, top, width, height);
    return b;
}

} // namespace

frmSelfConstructionBuilder::frmSelfConstructionBuilder() : QDialog(nullptr) {
    setObjectName(QStringLiteral("frmSelfConstructionBuilder"));
    setWindowTitle(QStringLiteral("Self Constructions Generation Window"));
    // A sizable tool window without minimize and maximize boxes.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setSizeGripEnabled(false);
    buildControls();
    resize(px(kDesignWidthTwips), px(kDesignHeightTwips));
}

frmSelfConstructionBuilder::~frmSelfConstructionBuilder() = default;

void frmSelfConstructionBuilder::buildControls() {
    // Controls on the window itself are placed in pixels, those inside the frame in twips.
    fraMain = new QGroupBox(this);
    fraMain->setFont(fontOf("Arial", 8.25));
    placeTwips(fraMain, 90, -15, 11835, 8070);

    Label3 = label(fraMain, QStringLiteral("Self Builded Constructions:"), 225, 315, 2865, 240);
    picOpenFirst = new QWidget(fraMain);
    placeTwips(picOpenFirst, 3465, 195, 2100, 480);
    Label6 = label(picOpenFirst, QStringLiteral("Open first"), 15, 120, 675, 195);
    cboHirarchieSteps = new QComboBox(picOpenFirst);
    cboHirarchieSteps->setFont(fontOf("MS Sans Serif", 8.25));
    placeTwips(cboHirarchieSteps, 765, 60, 750, 315);
    Label7 = label(picOpenFirst, QStringLiteral("entries"), 1560, 120, 465, 195);

    trwConstructions = new TreeView(fraMain);
    trwConstructions->setHeaderHidden(true);
    placeTwips(trwConstructions, 195, 705, 5340, 6735);

    const char* captions[] = {"Header:", "Source:", "Caption:", "Help:"};
    const int tops[] = {300, 705, 3390, 3810};
    for (int i = 0; i < 4; ++i)
        lblLabel[i] = label(fraMain, QString::fromLatin1(captions[i]), 5580, tops[i], 675, 240);

    txtHeader = new QLineEdit(fraMain);
    txtHeader->setFont(fontOf("MS Sans Serif", 8.25));
    placeTwips(txtHeader, 6270, 240, 5340, 360);
    txthtmlSource = new PlainTextBox(fraMain);
    txthtmlSource->setFont(fontOf("Courier", 9.75));
    txthtmlSource->setLineWrapMode(QPlainTextEdit::NoWrap);
    txthtmlSource->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txthtmlSource->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    placeTwips(txthtmlSource, 6270, 690, 5340, 2535);
    txtTextCaption = new QLineEdit(fraMain);
    txtTextCaption->setFont(fontOf("MS Sans Serif", 8.25));
    placeTwips(txtTextCaption, 6270, 3315, 5340, 360);
    txtDescription = new PlainTextBox(fraMain);
    txtDescription->setFont(fontOf("MS Sans Serif", 8.25));
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    placeTwips(txtDescription, 6270, 3795, 5340, 3630);

    // The boxes hold what their record fields hold, in Windows-1252 bytes.
    headerLimit_ = new constructions::FieldLimit(txtHeader, 100, kMessageTitle);
    sourceLimit_ = new constructions::FieldLimit(txthtmlSource, 1500, kMessageTitle);
    captionLimit_ = new constructions::FieldLimit(txtTextCaption, 100, kMessageTitle);
    descriptionLimit_ = new constructions::FieldLimit(txtDescription, 750, kMessageTitle);

    cmdDelete = button(fraMain, QStringLiteral("Delete Selected Construction"), 210, 7590, 2600, 315);
    cmdAddtoQuick = button(fraMain, QStringLiteral("Add Selected Entry to Quick Bar"), 2940, 7590, 2600, 315);
    cmdSave = button(fraMain, QStringLiteral("Generate New Construction"), 6285, 7590, 2600, 315);
    cmdOverwriteSelection = button(fraMain, QStringLiteral("Overwrite Selected Construction"), 9015, 7590, 2600, 315);

    lblNote = new QLabel(QStringLiteral("NOTE: Source Data of self builded constructions You can add into an editor "
                                        "window by right click of the construction at the left side ordered self "
                                        "builded constructions window in the main development window."),
                         this);
    lblNote->setFont(fontOf("MS Sans Serif", 8.25));
    lblNote->setWordWrap(true);
    placeTwips(lblNote, 90, 8130, 9450, 495);
    cmdOk = button(this, QStringLiteral("&Apply and Exit"), 10065, 8175, 1635, 345);

    connect(trwConstructions, &TreeView::clicked, this, [this] { trwConstructions_Click(); });
    trwConstructions->installEventFilter(this);
    connect(cboHirarchieSteps, &QComboBox::activated, this, [this] { cboHirarchieSteps_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdOverwriteSelection, &QPushButton::clicked, this, [this] { cmdOverwriteSelection_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdAddtoQuick, &QPushButton::clicked, this, [this] { cmdAddtoQuick_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
}

int frmSelfConstructionBuilder::WidthTwips() const {
    return static_cast<int>(units::PixelsToTwips(width())) + kDesignFrameWidthTwips;
}

int frmSelfConstructionBuilder::HeightTwips() const {
    return static_cast<int>(units::PixelsToTwips(height())) + kDesignFrameHeightTwips;
}

void frmSelfConstructionBuilder::setSizeTwips(int width, int height) {
    resize(qMax(0, px(width - kDesignFrameWidthTwips)), qMax(0, px(height - kDesignFrameHeightTwips)));
}

void frmSelfConstructionBuilder::Form_Load() {
    // 15 twips from the screen's corner is the place of the outer window, title bar included. Moved before
    // the window exists, Qt hands the place to the window manager as the frame's; a resize before the window
    // manager has told its frame would make it the inside's place and put the title bar above the screen.
    move(px(15), px(15));
    cmdDelete->setToolTip(QStringLiteral("Delete the tree selected in the list up"));
    cmdSave->setToolTip(QStringLiteral("Generate this new sub tree or entry in the selected tree item"));

    preferences::ReadPreferences();
    const int points = preferences::ListFontSize();
    for (QWidget* w :
         std::initializer_list<QWidget*>{trwConstructions, txtDescription, txtHeader, txthtmlSource, txtTextCaption}) {
        QFont f = w->font();
        f.setPointSize(points);
        w->setFont(f);
    }

    FormBusy busy(this);
    FormHolder<frmDatabaseIsLoading>& loading = Forms<frmDatabaseIsLoading>::holder();
    MainWindow(); // the loading window's owner
    if (frmDatabaseIsLoading* w = loading.get()) {
        w->show();
        w->repaint();
    }
    DoEvents();
    if (!busy.unloaded()) {
        const bool freeze = Prefs.LockTreeRedraw != 0;
        if (freeze) setUpdatesEnabled(false);
        FillSelfConstructionsTree(true);
        if (freeze && !busy.unloaded()) setUpdatesEnabled(true);
    }

    // The loading window goes also when the builder was closed meanwhile.
    if (frmDatabaseIsLoading* w = loading.ifLoaded()) {
        mPublic::SetTopmost(w, 0);
        w->hide();
    }
    loading.Unload();
    if (busy.unloaded()) return;

    mPublic::NormalPointer();
    constructions::ReportUnusableConstructionFiles();
}

int32_t frmSelfConstructionBuilder::FillSelfConstructionsTree(bool noneWhenEmpty) {
    FormBusy busy(this);
    // A file that cannot be read holds no records here: the tree keeps its root alone.
    const QString path = constructions::SelfBuiltFilePath();
    const qint64 n = constructions::FillConstructionTree(trwConstructions, &MainWindow().ImageList1, kRootText, path,
                                                         [&busy](qint64 record) {
                                                             if (record % kFillBatch != 1) return true;
                                                             DoEvents();
                                                             return !busy.unloaded();
                                                         });
    if (busy.unloaded()) return static_cast<int32_t>(n);
    DoEvents();
    if (busy.unloaded()) return static_cast<int32_t>(n);

    // The count is taken again: the list follows the file as it is now.
    const qint64 now = RecordCount(QFileInfo(path).size(), ConstructionRecord::kLength);
    fillHierarchySteps(now, noneWhenEmpty);
    // Behind the loading window the load says it, once that window has gone.
    if (!Forms<frmDatabaseIsLoading>::holder().ifLoaded()) constructions::ReportUnusableConstructionFiles();
    return static_cast<int32_t>(n);
}

void frmSelfConstructionBuilder::showAppended(const ConstructionRecord& record, qint64 count) {
    // The record is the file's last, so a refill would add its node last, as the last child of its parent:
    // the one node is added in its place and every other node keeps its position. A tree that does not
    // match the file that way (no parent node, or the key already there) is refilled.
    if (!constructions::AddConstructionNode(trwConstructions, TrimBlanks(record.ParentKey), TrimBlanks(record.NodeKey),
                                            TrimBlanks(record.Header), !TrimBlanks(record.Source).isEmpty())) {
        FillSelfConstructionsTree();
        return;
    }
    const int items = cboHirarchieSteps->count();
    if (count >= 1 && items == count - 1 && (items == 0 || cboHirarchieSteps->itemText(items - 1).toInt() == items)) {
        cboHirarchieSteps->addItem(QString::number(count));
        cboHirarchieSteps->setCurrentIndex(0);
        cboHirarchieSteps_Click();
    } else {
        fillHierarchySteps(count, false);
    }
}

void frmSelfConstructionBuilder::fillHierarchySteps(qint64 count, bool noneWhenEmpty) {
    cboHirarchieSteps->clear();
    if (count < 1) {
        if (noneWhenEmpty) {
            cboHirarchieSteps->addItem(QStringLiteral("none"));
            cboHirarchieSteps->setCurrentIndex(-1);
        }
        return;
    }
    QStringList items;
    items.reserve(count);
    for (qint64 i = 1; i <= count; ++i)
        items << QString::number(i);
    cboHirarchieSteps->addItems(items);
    cboHirarchieSteps->setCurrentIndex(0);
    cboHirarchieSteps_Click();
}

void frmSelfConstructionBuilder::cboHirarchieSteps_Click() {
    bool ok = false;
    const int n = cboHirarchieSteps->currentText().toInt(&ok);
    if (!ok) return; // "none"
    const int last = qMin(n, trwConstructions->NodeCount());
    for (int i = 1; i <= last; ++i)
        if (TreeNode* node = trwConstructions->NodeAt(i)) node->setExpanded(true);
}

QString frmSelfConstructionBuilder::SelectedKey() const {
    return TrimBlanks(TreeView::NodeTag(trwConstructions->SelectedItem()));
}

void frmSelfConstructionBuilder::showBoxes(const QString& header, const QString& source, const QString& caption,
                                           const QString& description) {
    descriptionLimit_->load(constructions::ToBoxText(description));
    headerLimit_->load(constructions::ToBoxText(header));
    sourceLimit_->load(constructions::ToBoxText(source));
    captionLimit_->load(constructions::ToBoxText(caption));
}

void frmSelfConstructionBuilder::trwConstructions_Click() {
    TreeNode* node = trwConstructions->SelectedItem();
    if (!node) return;
    const QString key = TrimBlanks(TreeView::NodeTag(node));
    // Where several records share the key, the first one is the construction, as everywhere else.
    if (const std::optional<constructions::Construction> c =
            constructions::FindConstruction(constructions::SelfBuiltFilePath(), key))
        showBoxes(c->Header, c->Source, c->Caption, c->Description);
    trwConstructions->Tag = QString::number(trwConstructions->IndexOf(node));
}

void frmSelfConstructionBuilder::trwConstructions_KeyDown() {
    trwConstructions_Click();
}

bool frmSelfConstructionBuilder::eventFilter(QObject* watched, QEvent* e) {
    // The selection moves only after the tree has handled the key, so the boxes are loaded afterwards,
    // from the node that is selected then.
    if (watched == trwConstructions && e->type() == QEvent::KeyPress)
        QMetaObject::invokeMethod(
            this, [this] { trwConstructions_KeyDown(); }, Qt::QueuedConnection);
    return QDialog::eventFilter(watched, e);
}

void frmSelfConstructionBuilder::setOperationsEnabled(bool on) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdSave, cmdOverwriteSelection, cmdDelete, cmdAddtoQuick, trwConstructions})
        w->setEnabled(on);
}

void frmSelfConstructionBuilder::reselect(int position) {
    TreeNode* node = trwConstructions->NodeAt(position);
    if (!node) return;
    node->setExpanded(true);
    trwConstructions->SelectNode(node);
}

void frmSelfConstructionBuilder::leave() {
    if (left_) return;
    left_ = true;
    hide();
    bool standard = false;
    bool selfBuilt = true;
    LoadConstructionDatabases(standard, selfBuilt);
}

void frmSelfConstructionBuilder::cmdOk_Click() {
    leave();
    done(QDialog::Accepted);
}

void frmSelfConstructionBuilder::Form_QueryUnload(int& /*cancel*/, int /*unloadMode*/) {
    leave();
}

void frmSelfConstructionBuilder::closeEvent(QCloseEvent* e) {
    int cancel = 0;
    Form_QueryUnload(cancel, 0);
    if (cancel) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void frmSelfConstructionBuilder::reject() {
    // Escape is no button of this window: only a close that has left (hidden and reloaded) ends it.
    if (left_) QDialog::reject();
}

void frmSelfConstructionBuilder::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Form_Resize();
}

void frmSelfConstructionBuilder::Form_Resize() {
    int w = WidthTwips();
    int h = HeightTwips();
    if (!isMinimized() && !isMaximized()) {
        if (w < kMinWidthTwips || h < kMinHeightTwips) {
            w = qMax(w, kMinWidthTwips);
            h = qMax(h, kMinHeightTwips);
            setSizeTwips(w, h);
        }
    }
    fraMain->resize(qMax(0, (w - 250) / 15), qMax(0, (h - 1050) / 15));
    const int frameTwips = fraMain->width() * 15;
    const int treeWidth = qMax(0, (frameTwips - 1155) / 2);
    const int treeLeft = trwConstructions->x() * 15;
    trwConstructions->resize(px(treeWidth), qMax(0, px(h - 2300)));
    picOpenFirst->move(px(treeLeft + treeWidth) - picOpenFirst->width(), picOpenFirst->y());
    for (QWidget* box : std::initializer_list<QWidget*>{txtHeader, txthtmlSource, txtTextCaption, txtDescription})
        box->setGeometry(px(treeLeft + treeWidth + 835), box->y(), px(treeWidth), box->height());
    for (QLabel* l : lblLabel)
        l->move(txtHeader->x() - px(690), l->y());
    cmdOverwriteSelection->move(txtHeader->x(), cmdOverwriteSelection->y());
    cmdSave->move(cmdOverwriteSelection->x() + cmdOverwriteSelection->width() + px(130), cmdSave->y());
    cmdOk->move(w / 15 - cmdOk->width() - 12, cmdOk->y());
    const int buttonsTop = trwConstructions->y() + trwConstructions->height() + px(150);
    for (QPushButton* b : {cmdDelete, cmdAddtoQuick, cmdOverwriteSelection, cmdSave})
        b->move(b->x(), buttonsTop);
    const int belowFrame = fraMain->y() + fraMain->height() + 5;
    lblNote->move(lblNote->x(), belowFrame);
    cmdOk->move(cmdOk->x(), belowFrame);
}
