#include "shell/main_window.h"

#include "platform/form.h"
#include "platform/picture_box.h"
#include "platform/system_colors.h"
#include "platform/units.h"
#include "platform/vb_label.h"
#include "platform/vb_timer.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QResizeEvent>

namespace {
// Twips to pixels for the designed places.
QRect tw(int left, int top, int width, int height) {
    return QRect(units::TwipsToPixels(left), units::TwipsToPixels(top), units::TwipsToPixels(width),
                 units::TwipsToPixels(height));
}

PictureBox* strip(QWidget* parent, int x, int y, int w, int h) {
    auto* p = new PictureBox(parent);
    p->setGeometry(x, y, w, h);
    p->setBackColor(syscolors::ThreeDLight());
    return p;
}
} // namespace

mdiMain::mdiMain() {
    buildControls();
    CreateMenus();
    setAcceptDrops(true);
    resize(units::TwipsToPixels(12840), units::TwipsToPixels(10380));
}

mdiMain::~mdiMain() = default;

void mdiMain::buildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);

    mdiArea = new QMdiArea(central);
    mdiArea->setBackground(syscolors::AppWorkspace());
    mdiArea->viewport()->setMouseTracking(true);
    mdiArea->viewport()->installEventFilter(this);

    // Top bar.
    cbrTop = new PictureBox(central);
    cbrTop->setBackColor(syscolors::ThreeDLight());
    cboFontStyle = new QComboBox(cbrTop);
    cboFontStyle->setGeometry(tw(75, 90, 4335, 315));
    cboFontsize = new QComboBox(cbrTop);
    cboFontsize->setGeometry(tw(4515, 90, 870, 315));
    picFontColor = new QComboBox(cbrTop);
    picFontColor->setGeometry(tw(5505, 90, 675, 315));
    picColor = new PictureBox(cbrTop);
    picColor->setGeometry(tw(5535, 120, 390, 255));
    picColor->setBackColor(Qt::black);
    picHtmlTextOptions = strip(cbrTop, units::TwipsToPixels(6240), units::TwipsToPixels(75), 194, 25);
    picButtons = strip(cbrTop, units::TwipsToPixels(30), units::TwipsToPixels(450), 410, 25);
    picResizeButtons = new PictureBox(cbrTop);
    picResizeButtons->setGeometry(tw(10680, 255, 900, 570));
    picResizeButtons->setBackColor(syscolors::ThreeDLight());
    const QRect sizing[3] = {tw(300, 240, 300, 300), tw(585, 240, 300, 300), tw(15, 240, 300, 300)};
    const char* captions[3] = {"3", "4", "5"};
    for (int i = 0; i < 3; ++i) {
        cmdSizing[i] = new QPushButton(QString::fromLatin1(captions[i]), picResizeButtons);
        cmdSizing[i]->setGeometry(sizing[i]);
    }
    picLeftArrow = new PictureBox(cbrTop);
    picLeftArrow->setGeometry(tw(12000, 600, 195, 195));
    picLeftArrow->setBackColor(syscolors::ThreeDLight());

    // Left bar with its four strips.
    cbrLeft = new PictureBox(central);
    cbrLeft->setBackColor(syscolors::ThreeDLight());
    picLeft = strip(cbrLeft, 3, 1, 27, 242);
    picJava = strip(cbrLeft, 3, 243, 27, 50);
    picRight = strip(cbrLeft, 3, 300, 27, 122);
    picBottom = strip(cbrLeft, 3, 430, 27, 50);

    // Right-hand panel.
    picRightWindows = new PictureBox(central);
    picRightWindows->setBackColor(syscolors::ThreeDLight());
    lblWindowTitelOpenFiles = new VbLabel(QStringLiteral(" Open Files Window"), picRightWindows);
    lblWindowTitelOpenFiles->setGeometry(tw(60, 45, 4470, 255));
    trwOpenFiles = new TreeView(picRightWindows);
    trwOpenFiles->setGeometry(tw(45, 330, 4125, 2040));
    lblWindowTitelConstructionWindow = new VbLabel(QStringLiteral(" Constructions Window"), picRightWindows);
    lblWindowTitelConstructionWindow->setGeometry(tw(60, 2415, 4440, 255));
    picConstructionsTab = new PictureBox(picRightWindows);
    picConstructionsTab->setGeometry(tw(45, 2745, 4125, 300));
    trwConstructions = new TreeView(picRightWindows);
    trwConstructions->setGeometry(tw(45, 3555, 4425, 4455));
    trwSelfBuildedConstructions = new TreeView(picRightWindows);
    trwSelfBuildedConstructions->setGeometry(tw(45, 3810, 4425, 4455));
    trwSelfBuildedConstructions->hide();
    lblWindowTitelTagDescription = new VbLabel(QStringLiteral("Radudidariru Description Window"), picRightWindows);
    lblWindowTitelTagDescription->setGeometry(tw(60, 8880, 4440, 255));
    cmdTagDescriptionLarge = new QPushButton(QStringLiteral("large"), picRightWindows);
    cmdTagDescriptionLarge->setGeometry(tw(3555, 8895, 660, 240));
    picTagDescription = new PictureBox(picRightWindows);
    picTagDescription->setGeometry(tw(45, 9135, 3555, 1485));
    picTagDescription->Tag = QStringLiteral("1");
    lblTagDescription = new VbLabel(QString(), picTagDescription);
    lblTagDescription->setGeometry(tw(60, 30, 1815, 645));
    lblTagDescription->setWordWrap(true);
    lblTagDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (TreeView* t : {trwOpenFiles, trwConstructions, trwSelfBuildedConstructions}) t->setImageList(&ImageList1);

    timloadConstructions = new VbTimer(this);
    timloadConstructions->setInterval(4000);
    timloadConstructions->onTimer = [this] { timloadConstructions_Timer(); };

    // Handlers.
    connect(cbrTop, &PictureBox::mouseMove, this, &mdiMain::cbrTop_MouseMove);
    connect(cbrLeft, &PictureBox::mouseMove, this, &mdiMain::cbrLeft_MouseMove);
    connect(cbrLeft, &PictureBox::resized, this, &mdiMain::cbrLeft_Resize);
    connect(picRightWindows, &PictureBox::resized, this, &mdiMain::picRightWindows_Resize);
    for (int i = 0; i < 3; ++i) connect(cmdSizing[i], &QPushButton::clicked, this, [this, i] { cmdSizing_Click(i); });

    struct StripHandlers {
        PictureBox* box;
        void (mdiMain::*move)(int, int, double, double);
        void (mdiMain::*down)(int, int, double, double);
        void (mdiMain::*up)(int, int, double, double);
        void (mdiMain::*lost)();
    };
    const StripHandlers strips[] = {
        {picRight, &mdiMain::picRight_MouseMove, &mdiMain::picRight_MouseDown, &mdiMain::picRight_MouseUp,
         &mdiMain::picRight_LostFocus},
        {picLeft, &mdiMain::picLeft_MouseMove, &mdiMain::picLeft_MouseDown, &mdiMain::picLeft_MouseUp,
         &mdiMain::picLeft_LostFocus},
        {picJava, &mdiMain::picJava_MouseMove, &mdiMain::picJava_MouseDown, &mdiMain::picJava_MouseUp,
         &mdiMain::picJava_LostFocus},
        {picBottom, &mdiMain::picBottom_MouseMove, &mdiMain::picBottom_MouseDown, &mdiMain::picBottom_MouseUp,
         &mdiMain::picBottom_LostFocus},
        {picButtons, &mdiMain::picButtons_MouseMove, &mdiMain::picButtons_MouseDown, nullptr,
         &mdiMain::picButtons_LostFocus},
        {picHtmlTextOptions, &mdiMain::picHtmlTextOptions_MouseMove, &mdiMain::picHtmlTextOptions_MouseDown,
         &mdiMain::picHtmlTextOptions_MouseUp, &mdiMain::picHtmlTextOptions_LostFocus},
    };
    for (const StripHandlers& s : strips) {
        connect(s.box, &PictureBox::mouseMove, this, s.move);
        connect(s.box, &PictureBox::mouseDown, this, s.down);
        if (s.up) connect(s.box, &PictureBox::mouseUp, this, s.up);
        connect(s.box, &PictureBox::lostFocus, this, s.lost);
    }

    connect(picConstructionsTab, &PictureBox::mouseDown, this, &mdiMain::picConstructionsTab_MouseDown);
    connect(picConstructionsTab, &PictureBox::gotFocus, this, &mdiMain::picConstructionsTab_GotFocus);
    connect(picConstructionsTab, &PictureBox::resized, this, &mdiMain::picConstructionsTab_Resize);
    connect(picTagDescription, &PictureBox::mouseDown, this, &mdiMain::picTagDescription_MouseDown);
    connect(picTagDescription, &PictureBox::resized, this, &mdiMain::picTagDescription_Resize);
    connect(picTagDescription, &PictureBox::gotFocus, this, &mdiMain::picTagDescription_GotFocus);
    connect(picTagDescription, &PictureBox::lostFocus, this, &mdiMain::picTagDescription_LostFocus);
    connect(trwOpenFiles, &TreeView::clicked, this, &mdiMain::trwOpenFiles_Click);
    connect(trwOpenFiles, &TreeView::doubleClicked, this, &mdiMain::trwOpenFiles_DblClick);

    dock();
}

void mdiMain::dock() {
    QWidget* c = centralWidget();
    if (!c) return;
    const int W = c->width(), H = c->height();
    const int top = units::TwipsToPixels(900);
    const int left = units::TwipsToPixels(480);
    const int panel = panelVisible_ ? units::TwipsToPixels(panelWidthTwips_) : 0;
    cbrTop->setGeometry(0, 0, W, top);
    cbrLeft->setGeometry(0, top, left, qMax(0, H - top));
    picRightWindows->setVisible(panelVisible_);
    if (panelVisible_) picRightWindows->setGeometry(W - panel, top, panel, qMax(0, H - top));
    mdiArea->setGeometry(left, top, qMax(0, W - left - panel), qMax(0, H - top));
}

void mdiMain::setPanelWidthTwips(double twips) {
    panelWidthTwips_ = twips;
    dock();
}

bool mdiMain::PanelVisible() const { return panelVisible_; }

void mdiMain::setPanelVisible(bool on) {
    panelVisible_ = on;
    dock();
}

int mdiMain::WidthTwips() const { return static_cast<int>(units::PixelsToTwips(frameGeometry().width())); }
int mdiMain::HeightTwips() const { return static_cast<int>(units::PixelsToTwips(frameGeometry().height())); }

void mdiMain::setSizeTwips(int width, int height) {
    const QSize frameExtra = frameGeometry().size() - geometry().size();
    resize(units::TwipsToPixels(width) - frameExtra.width(), units::TwipsToPixels(height) - frameExtra.height());
}

void mdiMain::MDIForm_Load() {}
void mdiMain::MDIForm_Activate() {}
void mdiMain::MDIForm_Resize() {}
void mdiMain::MDIForm_MouseMove(int, int, double, double) {}
void mdiMain::cbrTop_MouseMove(int, int, double, double) {}
void mdiMain::cbrLeft_MouseMove(int, int, double, double) {}
void mdiMain::cbrLeft_Resize() {}
void mdiMain::cboFontStyle_GotFocus() {}
void mdiMain::cboFontsize_GotFocus() {}
void mdiMain::FocusRule() {}

void mdiMain::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    dock();
    MDIForm_Resize();
}

void mdiMain::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) MDIForm_Activate();
}

bool mdiMain::eventFilter(QObject* watched, QEvent* e) {
    if (watched == mdiArea->viewport() && e->type() == QEvent::MouseMove) {
        auto* m = static_cast<QMouseEvent*>(e);
        MDIForm_MouseMove(0, 0, m->position().x(), m->position().y());
    }
    return QMainWindow::eventFilter(watched, e);
}

void mdiMain::closeEvent(QCloseEvent* e) {
    const int mode = e->spontaneous() ? 0 : 1;
    if (!MDIForm_QueryUnload(mode)) e->ignore();
    else e->accept();
}

void mdiMain::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void mdiMain::dropEvent(QDropEvent* e) {
    QStringList files;
    for (const QUrl& u : e->mimeData()->urls())
        if (u.isLocalFile()) files << u.toLocalFile();
    e->acceptProposedAction();
    MDIForm_OLEDragDrop(files);
}

mdiMain& MainWindow() { return *Forms<mdiMain>::holder().get(); }
bool MainWindowLoaded() { return Forms<mdiMain>::holder().isLoaded(); }
void UnloadMainWindow() { Forms<mdiMain>::holder().Unload(); }
