#include "imagebrowser/frmImageViewer.h"

#include "imagebrowser/frmImageSinglePreview.h"
#include "imagebrowser/imagebrowser.h"
#include "imagebrowser/thumbnail_decode.h"
#include "imagebrowser/two_tab_strip.h"
#include "platform/exact_text.h"
#include "platform/folder_tree.h"
#include "platform/folders.h"
#include "platform/form.h"
#include "platform/picture_box.h"
#include "platform/units.h"
#include "shell/main_window.h"
#include "shell/pixel_pictures.h"
#include "shell/preferences.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <algorithm>

using namespace thumbnail_grid;

namespace {

constexpr int kMinimumSize = 7500; // twips, both ways

int Px(double twips) {
    return units::TwipsToPixels(twips);
}
int Tw(int pixels) {
    return static_cast<int>(units::PixelsToTwips(pixels));
}

void Place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(Px(left), Px(top), std::max(0, Px(width)), std::max(0, Px(height)));
}
int LeftOf(const QWidget* w) {
    return Tw(w->x());
}
int TopOf(const QWidget* w) {
    return Tw(w->y());
}
int WidthOf(const QWidget* w) {
    return Tw(w->width());
}
int HeightOf(const QWidget* w) {
    return Tw(w->height());
}
// A refused size (negative near the minimum) is skipped; the rest of the layout still runs.
void SetLeft(QWidget* w, int twips) {
    w->move(Px(twips), w->y());
}
void SetTop(QWidget* w, int twips) {
    w->move(w->x(), Px(twips));
}
void SetWidth(QWidget* w, int twips) {
    if (twips >= 0) w->resize(Px(twips), w->height());
}
void SetHeight(QWidget* w, int twips) {
    if (twips >= 0) w->resize(w->width(), Px(twips));
}

QColor SelectionColour(uint8_t index, const QColor& designed) {
    switch (index) {
    case 0:
        return QColor(255, 0, 0);
    case 1:
        return QColor(0, 255, 0);
    case 2:
        return QColor(0, 0, 255);
    case 3:
        return QColor(255, 255, 0);
    default:
        return designed;
    }
}

} // namespace

frmImageViewer::frmImageViewer() {
    setWindowTitle(QStringLiteral("Image Browser"));
    buildControls();
    // A child of the main window's free area when the main window is there.
    if (MainWindowLoaded()) {
        sub_ = MainWindow().mdiArea->addSubWindow(this);
        // Its close box closes this window, which unloads it; the frame goes when this window goes.
        sub_->setAttribute(Qt::WA_DeleteOnClose, false);
        sub_->setMinimumSize(Px(kMinimumSize), Px(kMinimumSize));
        sub_->installEventFilter(this);
    }
    connect(&loader_, &ThumbnailLoader::ready, this, &frmImageViewer::thumbnailReady);
    connect(&loader_, &ThumbnailLoader::finished, this, &frmImageViewer::thumbnailsFinished);
}

// The loader cancels its run and waits for its decodes when it goes.
frmImageViewer::~frmImageViewer() {
    // The frame in the main window goes with the window (unless it is the one being destroyed).
    if (auto* frame = qobject_cast<QMdiSubWindow*>(sub_.data())) {
        frame->hide();
        frame->deleteLater();
    }
}

void frmImageViewer::buildControls() {
    drvImageDrive = new QComboBox(this);
    Place(drvImageDrive, 15, 15, 3000, 315);
    trwDirectories = new TreeView(this);
    Place(trwDirectories, 45, 435, 2970, 4155);
    trwDirectories->setIconSize(QSize(16, 16));

    picConstructionsTab = new PictureBox(this);
    Place(picConstructionsTab, 30, 4845, 2970, 300);
    picConstructionsTab->setMousePointer(Qt::PointingHandCursor);
    picConstructionsTab->setBackColor(palette().color(QPalette::Button));

    picImagePreviewFrame = new QFrame(this);
    Place(picImagePreviewFrame, -15, 5115, 3060, 2985);
    picImagePreviewing = new PictureBox(picImagePreviewFrame);
    picImagePreviewing->setBorder(true);
    picImagePreviewing->setGeometry(2, 1, 199, 197);
    picImagePreviewing->setBackColor(palette().color(QPalette::Base));
    QFont previewFont(QStringLiteral("MS Sans Serif"));
    previewFont.setStyleHint(QFont::SansSerif);
    previewFont.setPointSizeF(8.25);
    picImagePreviewing->setFont(previewFont);
    picImagePreviewing->setForeColor(Qt::black);

    filOpenImage = new QListWidget(this);
    Place(filOpenImage, 3000, 5130, 3015, 2820);

    picImageBrowserAussenFrame = new QFrame(this);
    picImageBrowserAussenFrame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Place(picImageBrowserAussenFrame, 3060, 15, 7395, 4800);
    picImageBrowserAussenFrame->installEventFilter(this);
    picImageBrowserInnenFrame = new ThumbnailCanvas(picImageBrowserAussenFrame);
    Place(picImageBrowserInnenFrame, 0, -15, 6915, 4830);

    scrImageViewer = new QScrollBar(Qt::Vertical, this);
    Place(scrImageViewer, 9885, -15, 225, 8625);
    scrImageViewer->setRange(0, 12000);
    scrImageViewer->setSingleStep(500);
    scrImageViewer->setPageStep(1000);

    cmdShowImage = new QPushButton(QStringLiteral("Show Image"), this);
    Place(cmdShowImage, 0, 8340, 1500, 270);
    cmdSetImagePath = new QPushButton(QStringLiteral("Actualize View"), this);
    Place(cmdSetImagePath, 1485, 8340, 1500, 270);
    lblImageBrowserPath = new QLabel(this);
    lblImageBrowserPath->setTextFormat(Qt::PlainText); // a folder's name exactly, even where it looks like markup
    Place(lblImageBrowserPath, 3060, 8355, 2085, 270);
    lblImageBrowserPath->setAutoFillBackground(true);
    QPalette tip = lblImageBrowserPath->palette();
    tip.setColor(QPalette::Window, QApplication::palette().color(QPalette::ToolTipBase));
    tip.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::ToolTipText));
    lblImageBrowserPath->setPalette(tip);

    stbBottom = new QStatusBar(this);
    stbBottom->setSizeGripEnabled(false);
    Place(stbBottom, 0, 8685, 14430, 270);
    pgbProgress = new QProgressBar(this);
    Place(pgbProgress, 15, 8790, 9855, 165);
    pgbProgress->setTextVisible(false);
    pgbProgress->setVisible(false);

    picNoImage = new PictureBox(this);
    Place(picNoImage, 7350, 7305, 795, 750);
    picNoImage->setVisible(false);

    // The two panels reach up under the strip so that the active tab opens into them; the strip lies
    // over them, so that its 20 rows stay whole and take every press.
    picConstructionsTab->raise();

    // Node pictures: 1 a drive, 2 a closed folder (open while selected), 3 an open folder.
    folder_tree::AddNodePictures(ImageList1);

    connect(drvImageDrive, &QComboBox::activated, this, [this] { drvImageDrive_Change(); });
    connect(trwDirectories, &TreeView::expanded, this, &frmImageViewer::trwDirectories_Expand);
    connect(trwDirectories, &TreeView::nodeClick, this, &frmImageViewer::trwDirectories_NodeClick);
    connect(picConstructionsTab, &PictureBox::mouseDown, this, &frmImageViewer::picConstructionsTab_MouseDown);
    connect(filOpenImage, &QListWidget::currentRowChanged, this, [this] { filOpenImage_Click(); });
    connect(picImageBrowserInnenFrame, &ThumbnailCanvas::mouseDown, this,
            &frmImageViewer::picImageBrowserInnenFrame_MouseDown);
    connect(picImageBrowserInnenFrame, &ThumbnailCanvas::mouseMove, this,
            &frmImageViewer::picImageBrowserInnenFrame_MouseMove);
    connect(picImageBrowserInnenFrame, &ThumbnailCanvas::wheelSteps, this, [this](int steps) {
        scrImageViewer->setValue(scrImageViewer->value() + steps * scrImageViewer->singleStep() / 5);
    });
    connect(picImageBrowserInnenFrame, &ThumbnailCanvas::viewChanged, this, &frmImageViewer::feedVisibleCells);
    connect(scrImageViewer, &QScrollBar::valueChanged, this, [this] { scrImageViewer_Change(); });
    connect(cmdSetImagePath, &QPushButton::clicked, this, &frmImageViewer::cmdSetImagePath_Click);
    connect(cmdShowImage, &QPushButton::clicked, this, &frmImageViewer::cmdShowImage_Click);
}

// ---- the outer window

QWidget* frmImageViewer::OuterWindow() const {
    return sub_ ? static_cast<QWidget*>(sub_.data()) : const_cast<frmImageViewer*>(this);
}
int frmImageViewer::WindowWidth() const {
    return Tw(OuterWindow()->width());
}
int frmImageViewer::WindowHeight() const {
    return Tw(OuterWindow()->height());
}
int frmImageViewer::WindowLeft() const {
    return Tw(sub_ ? sub_->x() : x());
}
int frmImageViewer::WindowTop() const {
    return Tw(sub_ ? sub_->y() : y());
}
void frmImageViewer::SetWindowWidth(int twips) {
    QWidget* w = OuterWindow();
    w->resize(std::max(0, Px(twips)), w->height());
}
void frmImageViewer::SetWindowHeight(int twips) {
    QWidget* w = OuterWindow();
    w->resize(w->width(), std::max(0, Px(twips)));
}
void frmImageViewer::SetWindowLeft(int twips) {
    QWidget* w = OuterWindow();
    w->move(Px(twips), w->y());
}
void frmImageViewer::SetWindowTop(int twips) {
    QWidget* w = OuterWindow();
    w->move(w->x(), Px(twips));
}

// ---- load and layout

void frmImageViewer::Form_Load() {
    preferences::ReadPreferences();

    QFont listFont = filOpenImage->font();
    listFont.setPointSize(preferences::ListFontSize());
    filOpenImage->setFont(listFont);
    trwDirectories->setFont(listFont);

    // First placement: the layout raises the asked 4000 x 4000 to its minimum.
    SetTop(picImageBrowserAussenFrame, 0);
    SetTop(scrImageViewer, 0);
    SetWindowHeight(4000);
    SetWindowWidth(4000);
    SetLeft(picImageBrowserAussenFrame, LeftOf(drvImageDrive) + WidthOf(drvImageDrive) + 40);
    picImageBrowserInnenFrame->SetSelectionSize(750, 750);
    SetWindowLeft(500);
    SetWindowTop(500);
    laidOut_ = true;
    Form_Resize();

    picImageBrowserInnenFrame->SetSelectionColor(
        SelectionColour(Prefs.SelectionFrameColor, picImageBrowserInnenFrame->SelectionFrame().color));

    // The placeholder: every point of File0006.dat but its last.
    picNoImage->Cls();
    pixel_pictures::PaintPixelFile(QStringLiteral("File0006.dat"), *picNoImage);

    trwDirectories->setImageList(&ImageList1);

    // The first file system, the root of all.
    drvImageDrive->clear();
    drvImageDrive->addItems(folder_tree::FileSystemRoots());
    drvImageDrive->setCurrentIndex(0);
    drvImageDrive_Change();

    picImagePreviewFrame->setVisible(true);
    filOpenImage->setVisible(false);
    DrawBrowserTabs(1);
}

void frmImageViewer::resizeEvent(QResizeEvent*) {
    if (laidOut_) Form_Resize();
}

bool frmImageViewer::eventFilter(QObject* watched, QEvent* e) {
    if (watched == picImageBrowserAussenFrame && e->type() == QEvent::Resize) picImageBrowserAussenFrame_Resize();
    // The type first: the frame's own destruction sends events here, when it is no frame any more.
    if (e->type() == QEvent::WindowStateChange && laidOut_ && watched == sub_) Form_Resize();
    return QWidget::eventFilter(watched, e);
}

void frmImageViewer::closeEvent(QCloseEvent* e) {
    // Closing (its own, or its frame's close box) unloads: the next opening loads the window anew.
    loader_.Cancel();
    e->accept();
    if (Forms<frmImageViewer>::holder().ifLoaded() != this) return; // already unloaded
    FormBusy closing(this); // its close event still runs: the window goes once it has returned
    imagebrowser::UnloadImageBrowser();
}

void frmImageViewer::Form_Resize() {
    if (WindowHeight() < kMinimumSize) SetWindowHeight(kMinimumSize);
    if (WindowWidth() < kMinimumSize) SetWindowWidth(kMinimumSize);
    const int W = Tw(width());
    const int H = Tw(height());
    const int stb = HeightOf(stbBottom);
    const int label = HeightOf(lblImageBrowserPath);

    SetLeft(scrImageViewer, W - WidthOf(scrImageViewer));
    SetHeight(scrImageViewer, H - stb - label - 40);
    SetWidth(picImageBrowserAussenFrame, W - WidthOf(scrImageViewer) - WidthOf(drvImageDrive) - 40);
    SetHeight(picImageBrowserAussenFrame, H - stb - label - 40);
    const int below = TopOf(picImageBrowserAussenFrame) + HeightOf(picImageBrowserAussenFrame) + 30;
    SetTop(cmdShowImage, below);
    SetTop(cmdSetImagePath, below);
    SetTop(lblImageBrowserPath, below);
    SetWidth(lblImageBrowserPath, W - WidthOf(drvImageDrive));
    const int frameHeight = HeightOf(picImageBrowserAussenFrame);
    SetTop(picImagePreviewFrame, frameHeight - HeightOf(picImagePreviewFrame) + 30);
    SetTop(filOpenImage, frameHeight - HeightOf(picImagePreviewFrame) + 15);
    SetLeft(filOpenImage, LeftOf(trwDirectories) - 20);
    SetTop(picConstructionsTab, TopOf(picImagePreviewFrame) - HeightOf(picConstructionsTab) + 22);
    SetHeight(trwDirectories, frameHeight - TopOf(trwDirectories) - 3280);
    SetTop(pgbProgress, WindowHeight() - 600);
    SetWidth(pgbProgress, WindowWidth() - 410);
    // The status bar's place along the bottom.
    SetTop(stbBottom, H - stb);
    SetWidth(stbBottom, W);

    const bool maximised = OuterWindow()->isMaximized();
    if (maximised) {
        // Once gone, the status bar stays hidden until the window is unloaded.
        statusBarGone_ = true;
        SetHeight(scrImageViewer, H - stb - label - 2);
        SetHeight(picImageBrowserAussenFrame, H - stb - label - 2);
    }
    if (statusBarGone_) stbBottom->setVisible(false);
}

void frmImageViewer::picImageBrowserAussenFrame_Resize() {
    const QRect inner = picImageBrowserAussenFrame->contentsRect();
    picImageBrowserInnenFrame->setGeometry(inner.x(), inner.y(), inner.width(), inner.height());
}

void frmImageViewer::picConstructionsTab_MouseDown(int, int, double x, double y) {
    const int tab = two_tab_strip::HitTest(x, y, picConstructionsTab->ScaleHeight());
    if (tab == 1) {
        picImagePreviewFrame->setVisible(true);
        filOpenImage->setVisible(false);
        DrawBrowserTabs(1);
    } else if (tab == 2) {
        picImagePreviewFrame->setVisible(false);
        filOpenImage->setVisible(true);
        DrawBrowserTabs(2);
    }
}

void frmImageViewer::DrawBrowserTabs(int16_t activeTab) {
    two_tab_strip::Draw(picConstructionsTab, activeTab, two_tab_strip::BrowserStyle());
}

// ---- folder tree

void frmImageViewer::drvImageDrive_Change() {
    picImagePreviewing->Cls();
    QString root = drvImageDrive->currentText();
    if (root.isEmpty()) return;
    if (!root.endsWith(u'/')) root += u'/';
    // A file system that cannot be entered leaves the tree as it was.
    const QFileInfo info(root);
    if (!info.isDir() || !info.isExecutable()) return;
    InitDirectoryTree(root);
}

void frmImageViewer::InitDirectoryTree(const QString& root) {
    const QString key = root.endsWith(u'/') ? root : root + u'/';
    trwDirectories->ClearNodes();
    QString text = key;
    if (text.size() > 1) text.chop(1);
    TreeNode* node = trwDirectories->AddRoot(key, text, 1);
    AddSubDirectoryNodes(key);
    if (!node) return;
    node->setExpanded(true);
    // Whether or not the tree reported that expansion, the root's children are listed one level deep.
    trwDirectories_Expand(node);
}

void frmImageViewer::AddSubDirectoryNodes(const QString& path) {
    for (const DirectoryEntry& e : folder_listing::ListSubfolders(path))
        trwDirectories->AddChild(path, e.Path, e.Name, 2);
}

void frmImageViewer::trwDirectories_Expand(TreeNode* node) {
    folder_tree::ListChildrensSubfolders(node, [this](const QString& key) { AddSubDirectoryNodes(key); });
}

void frmImageViewer::trwDirectories_NodeClick(TreeNode* node) {
    if (!node) return;
    // The path is the node's key, the full path; a name is never trimmed or rebuilt from node texts.
    const QString key = TreeView::Key(node);
    if (trwDirectories->IndexOf(node) == 1) {
        lblImageBrowserPath->setText(key);
        return;
    }
    QString shown = key;
    if (shown.size() > 1 && shown.endsWith(u'/')) shown.chop(1);
    lblImageBrowserPath->setText(shown);
    SetFileListPath(key);
    cmdSetImagePath_Click();
    setBuildControlsEnabled(true);
    // The build disabled the tree for a moment, and the focus moved on (to the drive list, where the
    // next keys would switch the file system); it belongs to the tree the user was working in.
    trwDirectories->setFocus(Qt::OtherFocusReason);
}

bool frmImageViewer::SetFileListPath(const QString& folder) {
    const QString path = folder.endsWith(u'/') ? folder : folder + u'/';
    const QDir dir(path);
    if (!dir.exists() || !dir.isReadable()) return false;
    const QFileInfoList infos = folder_listing::ListFiles(path);
    filePath_ = path;
    fileInfos_ = infos;
    const QSignalBlocker block(filOpenImage);
    filOpenImage->clear();
    for (const QFileInfo& f : infos)
        filOpenImage->addItem(f.fileName());
    return true;
}

QString frmImageViewer::fullPath(const QString& name) const {
    return folders::Join(filePath_, name);
}

// ---- thumbnail grid

void frmImageViewer::setBuildControlsEnabled(bool on) {
    cmdSetImagePath->setEnabled(on);
    trwDirectories->setEnabled(on);
    drvImageDrive->setEnabled(on);
    filOpenImage->setEnabled(on);
}

QImage frmImageViewer::placeholderPicture() const {
    const QImage bmp(folders::Join(folders::ProgramFolder(), QStringLiteral("NoImage.bmp")));
    if (!bmp.isNull()) return bmp;
    // Without the file, the placeholder drawn at load stands in.
    return picNoImage->Image().copy(0, 0, picNoImage->ScaleWidth(), picNoImage->ScaleHeight());
}

void frmImageViewer::cmdSetImagePath_Click() {
    setBuildControlsEnabled(false);
    picImageBrowserInnenFrame->SetSelectionVisible(false);
    preferences::ReadPreferences();
    ThumbnailHeight = static_cast<int16_t>(CellSize(Prefs.ThumbnailHeightIndex));
    ThumbnailWidth = static_cast<int16_t>(CellSize(Prefs.ThumbnailWidthIndex));
    picImageBrowserInnenFrame->SetSelectionSize(ThumbnailWidth, ThumbnailHeight);

    loader_.Cancel();
    picturesOutstanding_ = 0;
    cellsDone_ = 0;
    cellOfJob_.clear();
    picImageBrowserInnenFrame->Clear();
    lstFileNames.clear();
    lstFileNamesIndex = -1;

    const int n = static_cast<int>(fileInfos_.size());
    grid_ = MakeGrid(picImageBrowserInnenFrame->WidthTwips(), ThumbnailWidth, ThumbnailHeight, n);
    if (n == 0) {
        pgbProgress->setVisible(false);
        setBuildControlsEnabled(true);
        return;
    }
    scrImageViewer->setMaximum(ScrollMaximum(CanvasHeight(grid_)));
    pgbProgress->setRange(0, n - 1);
    pgbProgress->setValue(0);
    pgbProgress->setVisible(true);
    picImageBrowserInnenFrame->MoveSelection(62, 62);

    const bool standard = Prefs.UseStandardImageSettings == vbTrue;
    const bool frames = standard || Prefs.ShowThumbnailFrames == 1;
    const bool captions = standard || Prefs.ShowThumbnailNames == 1;
    const int limit = CaptionLimit(Prefs.ThumbnailWidthIndex);
    unreadableCaption_ = CutCaption(QStringLiteral("not readable"), limit);

    // Every cell is laid out at once: its frame, its caption and a quiet square for a picture still to
    // come; the pictures follow as they are read.
    QImage placeholder;
    std::vector<ThumbnailCanvas::CellView> cells(n);
    std::vector<ThumbnailJob> jobs;
    for (int i = 0; i < n; ++i) {
        const QFileInfo& f = fileInfos_[i];
        const QString name = f.fileName();
        lstFileNames.append(name);
        cells[i].caption = CutCaption(name, limit);
        if (thumbnail_decode::IsPictureType(name)) {
            cells[i].state = ThumbnailCanvas::CellState::Pending;
            jobs.push_back({f.filePath(), f.size(), f.lastModified()});
            cellOfJob_.push_back(i);
        } else {
            if (placeholder.isNull()) {
                const QImage bmp = placeholderPicture();
                placeholder = bmp.scaled(thumbnail_decode::CellPixelSize(bmp.size(), ThumbnailWidth, ThumbnailHeight),
                                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            }
            cells[i].state = ThumbnailCanvas::CellState::Picture;
            cells[i].image = placeholder;
            ++cellsDone_;
        }
    }
    picImageBrowserInnenFrame->SetGrid(grid_, frames, captions, std::move(cells));
    picImageBrowserInnenFrame->SetSelectionVisible(true);
    picturesOutstanding_ = static_cast<int>(jobs.size());
    updateProgress();
    setBuildControlsEnabled(true);
    if (!jobs.empty()) {
        // Thumbnails from memory arrive inside Start, under the number it is about to give.
        run_ = loader_.CurrentRun() + 1;
        run_ = loader_.Start(std::move(jobs), ThumbnailWidth, ThumbnailHeight);
        feedVisibleCells();
    }
}

void frmImageViewer::feedVisibleCells() {
    int first = 0, last = -1;
    picImageBrowserInnenFrame->VisibleCells(first, last);
    if (last < first || cellOfJob_.empty()) return;
    // Cell indexes to job indexes: the jobs are the picture cells in cell order.
    const auto lo = std::lower_bound(cellOfJob_.begin(), cellOfJob_.end(), first);
    const auto hi = std::upper_bound(cellOfJob_.begin(), cellOfJob_.end(), last);
    if (lo >= hi) return;
    loader_.SetVisible(static_cast<int>(lo - cellOfJob_.begin()), static_cast<int>(hi - cellOfJob_.begin()) - 1);
}

bool frmImageViewer::VisibleCellsComplete() const {
    int first = 0, last = -1;
    picImageBrowserInnenFrame->VisibleCells(first, last);
    for (int i = first; i <= last; ++i)
        if (picImageBrowserInnenFrame->CellAt(i).state == ThumbnailCanvas::CellState::Pending) return false;
    return true;
}

void frmImageViewer::thumbnailReady(quint64 run, int index, const QImage& image) {
    if (run != run_ || index < 0 || index >= static_cast<int>(cellOfJob_.size())) return;
    const int cell = cellOfJob_[index];
    ThumbnailCanvas::CellView view = picImageBrowserInnenFrame->CellAt(cell);
    if (image.isNull()) {
        view.state = ThumbnailCanvas::CellState::Unreadable;
        view.caption = unreadableCaption_;
        view.image = QImage();
    } else {
        view.state = ThumbnailCanvas::CellState::Picture;
        view.image = image;
    }
    picImageBrowserInnenFrame->SetCell(cell, view);
    --picturesOutstanding_;
    ++cellsDone_;
    updateProgress();
}

void frmImageViewer::thumbnailsFinished(quint64 run) {
    if (run != run_) return;
    picturesOutstanding_ = 0;
    updateProgress();
}

void frmImageViewer::updateProgress() {
    if (picturesOutstanding_ <= 0) {
        pgbProgress->setVisible(false);
        return;
    }
    pgbProgress->setValue(std::min(cellsDone_, pgbProgress->maximum()));
}

// ---- selection, preview and scrolling

void frmImageViewer::MoveSelectionFrame(int column, int row) {
    const Frame f = SelectionFrame(grid_, column, row);
    picImageBrowserInnenFrame->SetSelectionSize(f.width, f.height);
    picImageBrowserInnenFrame->MoveSelection(f.left, f.top);
}

void frmImageViewer::filOpenImage_Click() {
    const int p = filOpenImage->currentRow() + 1;
    if (p < 1) return;
    const CellPlace c = ListCell(grid_, p);
    MoveSelectionFrame(c.column, c.row);
    PreviewSelectedImage(fullPath(filOpenImage->item(p - 1)->text()), image_preview::CaptionRule::Head);
}

void frmImageViewer::picImageBrowserInnenFrame_MouseDown(int, int, double x, double y) {
    const Hit h = HitTest(grid_, x, y);
    if (h.k < 1 || h.k > lstFileNames.size()) return;
    MoveSelectionFrame(h.column, h.row);
    // The list follows the click; its own preview would only be drawn over by the click's.
    {
        const QSignalBlocker block(filOpenImage);
        filOpenImage->setCurrentRow(h.k - 1);
    }
    // The clicked cell's own file, also when no pointer movement came before the click.
    lstFileNamesIndex = h.k - 1;
    PreviewSelectedImage(fullPath(lstFileNames[h.k - 1]), image_preview::CaptionRule::Tail);
}

void frmImageViewer::picImageBrowserInnenFrame_MouseMove(int, int, double x, double y) {
    const Hit h = HitTest(grid_, x, y);
    if (h.k < 1 || h.k > lstFileNames.size()) return;
    lstFileNamesIndex = h.k - 1;
    picImageBrowserInnenFrame->setToolTip(exact_text::ToolTip(fullPath(lstFileNames[h.k - 1])));
}

void frmImageViewer::scrImageViewer_Change() {
    picImageBrowserInnenFrame->SetTopTwips(-kTwipsPerScrollUnit * scrImageViewer->value());
}

void frmImageViewer::PreviewSelectedImage(const QString& path, image_preview::CaptionRule rule) {
    PictureBox* box = picImagePreviewing;
    box->Tag = path;
    const int pw = box->ScaleWidth();
    const int ph = box->ScaleHeight();
    // Measured in the font the box has now, before the caption's own size is set.
    const QString caption = image_preview::Caption(path, rule);
    const double captionX = (pw - box->TextWidth(caption)) / 2;
    // A file that cannot be opened counts as 0 bytes.
    const QFileInfo info(path);
    const qint64 bytes = info.isFile() && info.isReadable() ? info.size() : 0;

    // The path and the size at once; the picture follows when it has been read off this thread, so that
    // no picture, however large or damaged, freezes the window. Only the latest selection is drawn.
    const quint64 request = ++previewRequest_;
    previewLatest_->store(request);
    previewPending_ = true;
    drawPreview(bytes, caption, captionX, nullptr);
    reads_.Start(
        [path, pw, ph, request, latest = previewLatest_] {
            PreviewRead r;
            // A selection made since this one has its own read; this one would only be dropped.
            if (latest->load() != request) return r;
            QSize own;
            r.picture = thumbnail_decode::DecodeFitted(path, [&](const QSize& shown) {
                own = shown;
                r.fit = image_preview::FitPicture(shown.width(), shown.height(), pw, ph);
                return QSize(r.fit.width, r.fit.height);
            });
            if (!r.picture.isNull()) r.own = own;
            return r;
        },
        [this, bytes, caption, captionX, request](const PreviewRead& r) {
            if (request != previewRequest_) return;
            previewPending_ = false;
            drawPreview(bytes, caption, captionX, &r);
        });
}

void frmImageViewer::drawPreview(qint64 bytes, const QString& caption, double captionX, const PreviewRead* read) {
    PictureBox* box = picImagePreviewing;
    const int pw = box->ScaleWidth();
    const int ph = box->ScaleHeight();
    box->Cls();
    const bool shown = read && !read->picture.isNull();
    if (shown) {
        picImagePreviewOriginal = read->own;
        box->PaintPicture(read->picture, read->fit.x, read->fit.y, read->fit.width, read->fit.height);
    } else if (read) {
        // A file that shows no picture clears the preview to the placeholder; the previous picture is
        // never shown under the new name.
        picImagePreviewOriginal = QSize();
        const QImage ph0 = picNoImage->Image().copy(0, 0, picNoImage->ScaleWidth(), picNoImage->ScaleHeight());
        const image_preview::Fit f = image_preview::FitPicture(ph0.width(), ph0.height(), pw, ph);
        if (!ph0.isNull() && f.width > 0) box->PaintPicture(ph0, f.x, f.y, f.width, f.height);
    }

    box->setToolTip(shown ? image_preview::Tooltip(read->own.height(), read->own.width(), bytes)
                          : image_preview::UnreadableTooltip(bytes));

    box->CurrentX = captionX;
    box->CurrentY = ph * 0.92;
    QFont f = box->font();
    f.setPointSizeF(8);
    box->setFont(f);
    box->Print(caption);
}

void frmImageViewer::cmdShowImage_Click() {
    // Read off this thread: a large picture takes a while, and the window stays live meanwhile.
    const QString tag = picImagePreviewing->Tag;
    ++showImagesPending_;
    reads_.Start([tag] { return ReadSingleImage(tag); },
                 [this, tag](const QImage& picture) {
                     --showImagesPending_;
                     ShowSingleImage(tag, picture);
                 });
}

// ---- entry points

namespace imagebrowser {

void ShowImageBrowser() {
    FormHolder<frmImageViewer>& holder = Forms<frmImageViewer>::holder();
    const bool fresh = !holder.isLoaded();
    frmImageViewer* w = holder.get();
    QWidget* outer = w->OuterWindow();
    if (fresh || !outer->isVisible()) outer->show();
    outer->raise();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(outer))
        if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
}

bool ImageBrowserLoaded() {
    return Forms<frmImageViewer>::holder().isLoaded();
}

void UnloadImageBrowser() {
    FormHolder<frmImageViewer>& holder = Forms<frmImageViewer>::holder();
    frmImageViewer* w = holder.ifLoaded();
    if (!w) return;
    // Its frame disappears with it, also when the window itself goes a moment later; the window takes
    // the frame along when it is destroyed.
    w->OuterWindow()->hide();
    holder.Unload();
}

} // namespace imagebrowser
