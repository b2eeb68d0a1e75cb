/*
 * Builds and runs the main frame. The constructor creates the top bar, the left bar of strips, the
 * right-hand panel and the document area under one central widget, then builds the menus and
 * enables drops. dock() places those four areas from the central widget's size, panelVisible_ and
 * panelWidthTwips_, and runs after construction, after each panel setter, on each resize and
 * during the load. MDIForm_Load fills the controls through isolated steps, so a failure in one
 * step leaves the later ones running, and it opens a command-line file last. The Qt event
 * overrides and the event filter turn Qt events into the handlers named after form events, and
 * drops are accepted only as copies.
 */
#include "shell/main_window.h"

#include "assistants/font_families.h"
#include "editor/editor_registry.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/picture_box.h"
#include "platform/system_colors.h"
#include "platform/twips_rect.h"
#include "platform/units.h"
#include "platform/vb_events.h"
#include "platform/vb_label.h"
#include "platform/vb_timer.h"
#include "shell/pictures.h"
#include "shell/pixel_pictures.h"
#include "shell/startup_geometry.h"
#include "shell/startup_program.h"
#include "shell/toolbar_strips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMimeData>
#include <QResizeEvent>
#include <QScreen>

namespace {
// Twips to pixels for the designed places.
constexpr auto tw = &units::TwipsRect;

// Creates a strip with a light 3D background and a pointing-hand cursor; its coordinates are
// already in pixels.
PictureBox* strip(QWidget* parent, int x, int y, int w, int h) {
    auto* p = new PictureBox(parent);
    p->setGeometry(x, y, w, h);
    p->setBackColor(syscolors::ThreeDLight());
    p->setMousePointer(pictures::PointingHandCursor(QPoint(6, 0)));
    return p;
}

// The screen's work area in pixels; an empty rectangle when there is no screen.
QRect AvailableScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// One step of a load: a failure inside it is skipped and the load carries on.
template <typename F> void Step(F&& f) {
    // Any exception ends only the current lambda. For example, if ScreenFontFamilies throws after
    // clear(), the style box stays empty, but the tree steps still run.
    try {
        f();
    } catch (...) {
    }
}

constexpr auto RunEvents = vb::DoEvents;

// The strip pictures and picLeftArrow, in their order and with the event processing that goes with it.
// A picture file that is there but refused (no regular file, or far too large) is named once at the end.
void PaintStripPictures(mdiMain& m) {
    // Collects one refusal text for each picture that was refused.
    QStringList refused;
    const auto paint = [&refused](const char* file, PictureBox& target, const std::function<void()>& between = {}) {
        QString refusal;
        // A paint that fails without a refusal text adds nothing to the message.
        if (!pixel_pictures::PaintPixelFile(QString::fromLatin1(file), target, between, &refusal) && !refusal.isEmpty())
            refused << refusal;
    };
    Step([&] { paint("File0001.dat", *m.picButtons); });
    RunEvents();
    Step([&] { paint("File0002.dat", *m.picLeft); });
    RunEvents();
    Step([&] { paint("File0003.dat", *m.picBottom); });
    Step([&] { paint("File0004.dat", *m.picRight); });
    RunEvents();
    Step([&] { paint("File0005.dat", *m.picHtmlTextOptions); });
    // picLeftArrow keeps its drawing at all times, so switching it to persistent drawing leaves only the
    // event processing that goes with the switch.
    RunEvents();
    // Here RunEvents is passed as the between callback, so these two paints also run events while
    // they work.
    Step([&] { paint("File0007.dat", *m.picLeftArrow, RunEvents); });
    Step([&] { paint("File0009.dat", *m.picJava, RunEvents); });
    RunEvents();
    RunEvents();
    // All refused files are named together in one box, after every paint has been tried.
    if (!refused.isEmpty())
        MsgBox(QStringLiteral("These toolbar picture files were not read, so their pictures stay empty:\n\n%1")
                   .arg(refused.join(u'\n')),
               vb::vbOKOnly | vb::vbInformation, QStringLiteral("Information"));
}
} // namespace

// CommandLine is set first, and later MDIForm_Load reads it. The start size is in twips; at 15
// twips per pixel, 12840 by 10380 twips gives 856 by 692 pixels.
mdiMain::mdiMain() {
    CommandLine = startup::CommandLine();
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
    // As a multiple-document frame: a child window that lies partly outside can be scrolled to.
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->viewport()->setMouseTracking(true);
    // Forwards mouse moves over the empty document area to MDIForm_MouseMove through eventFilter.
    mdiArea->viewport()->installEventFilter(this);

    // Top bar.
    cbrTop = new PictureBox(central);
    cbrTop->setBackColor(syscolors::ThreeDLight());
    cboFontStyle = new QComboBox(cbrTop);
    // tw turns a rectangle in twips into pixels.
    cboFontStyle->setGeometry(tw(75, 90, 4335, 315));
    cboFontsize = new QComboBox(cbrTop);
    cboFontsize->setGeometry(tw(4515, 90, 870, 315));
    picFontColor = new QComboBox(cbrTop);
    picFontColor->setGeometry(tw(5505, 90, 675, 315));
    picColor = new PictureBox(cbrTop);
    picColor->setGeometry(tw(5535, 120, 390, 255));
    picColor->setBackColor(Qt::black);
    // The strip's position is converted from twips, while its width and height are given in
    // pixels.
    picHtmlTextOptions = strip(cbrTop, units::TwipsToPixels(6240), units::TwipsToPixels(75), 194, 25);
    picButtons = strip(cbrTop, units::TwipsToPixels(30), units::TwipsToPixels(450), 410, 25);
    picResizeButtons = new PictureBox(cbrTop);
    picResizeButtons->setGeometry(tw(10680, 255, 900, 570));
    picResizeButtons->setBackColor(syscolors::ThreeDLight());
    // Places and captions are paired by index, and that same index reaches cmdSizing_Click; button
    // 2 sits leftmost.
    const QRect sizing[3] = {tw(300, 240, 300, 300), tw(585, 240, 300, 300), tw(15, 240, 300, 300)};
    const char* captions[3] = {"3", "4", "5"};
    for (int i = 0; i < 3; ++i) {
        cmdSizing[i] = new QPushButton(QString::fromLatin1(captions[i]), picResizeButtons);
        cmdSizing[i]->setGeometry(sizing[i]);
    }
    picLeftArrow = new PictureBox(cbrTop);
    picLeftArrow->setGeometry(tw(12000, 600, 195, 195));
    picLeftArrow->setBackColor(syscolors::ThreeDLight());
    // At some window widths the sizing buttons slide over the arrow picture: they stay clickable.
    picResizeButtons->raise();

    // Left bar with its four strips.
    cbrLeft = new PictureBox(central);
    cbrLeft->setBackColor(syscolors::ThreeDLight());
    // The strips start at pixel places; cbrLeft_Resize then moves picJava, picRight and picBottom
    // along the bar's height.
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
    // The self-built tree lies a little below the standard tree and starts hidden.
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
    lblTagDescription->setTextFormat(Qt::PlainText); // a construction's source is shown, never rendered
    lblTagDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // One image list serves all three trees.
    pictures::FillTreeImageList(ImageList1);
    for (TreeView* t : {trwOpenFiles, trwConstructions, trwSelfBuildedConstructions})
        t->setImageList(&ImageList1);
    // The filter turns focus-in on these two boxes into their GotFocus handlers.
    cboFontStyle->installEventFilter(this);
    cboFontsize->installEventFilter(this);

    timloadConstructions = new VbTimer(this);
    // The loader's interval; MDIForm_Load enables the timer.
    timloadConstructions->setInterval(4000);
    timloadConstructions->onTimer = [this] { timloadConstructions_Timer(); };

    // Handlers.
    connect(cbrTop, &PictureBox::mouseMove, this, &mdiMain::cbrTop_MouseMove);
    connect(cbrLeft, &PictureBox::mouseMove, this, &mdiMain::cbrLeft_MouseMove);
    connect(cbrLeft, &PictureBox::resized, this, &mdiMain::cbrLeft_Resize);
    connect(picRightWindows, &PictureBox::resized, this, &mdiMain::picRightWindows_Resize);
    for (int i = 0; i < 3; ++i)
        connect(cmdSizing[i], &QPushButton::clicked, this, [this, i] { cmdSizing_Click(i); });

    // One row for each drawn strip, so the four connections of all six strips come from a single
    // loop.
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
        {picButtons, &mdiMain::picButtons_MouseMove, &mdiMain::picButtons_MouseDown, &mdiMain::picButtons_MouseUp,
         &mdiMain::picButtons_LostFocus},
        {picHtmlTextOptions, &mdiMain::picHtmlTextOptions_MouseMove, &mdiMain::picHtmlTextOptions_MouseDown,
         &mdiMain::picHtmlTextOptions_MouseUp, &mdiMain::picHtmlTextOptions_LostFocus},
    };
    for (const StripHandlers& s : strips) {
        connect(s.box, &PictureBox::mouseMove, this, s.move);
        connect(s.box, &PictureBox::mouseDown, this, s.down);
        // A row whose release handler is null gets no mouseUp connection.
        if (s.up) connect(s.box, &PictureBox::mouseUp, this, s.up);
        connect(s.box, &PictureBox::lostFocus, this, s.lost);
    }

    connect(picColor, &PictureBox::clicked, this, &mdiMain::picColor_Click);
    connect(picColor, &PictureBox::mouseMove, this, &mdiMain::picColor_MouseMove);
    // The font-colour box opens the colour popup instead of its (empty) list.
    picFontColor->installEventFilter(this);
    connect(picConstructionsTab, &PictureBox::mouseDown, this, &mdiMain::picConstructionsTab_MouseDown);
    connect(picConstructionsTab, &PictureBox::gotFocus, this, &mdiMain::picConstructionsTab_GotFocus);
    connect(picConstructionsTab, &PictureBox::resized, this, &mdiMain::picConstructionsTab_Resize);
    connect(picTagDescription, &PictureBox::mouseDown, this, &mdiMain::picTagDescription_MouseDown);
    connect(picTagDescription, &PictureBox::resized, this, &mdiMain::picTagDescription_Resize);
    connect(picTagDescription, &PictureBox::gotFocus, this, &mdiMain::picTagDescription_GotFocus);
    connect(picTagDescription, &PictureBox::lostFocus, this, &mdiMain::picTagDescription_LostFocus);
    connect(trwOpenFiles, &TreeView::clicked, this, &mdiMain::trwOpenFiles_Click);
    connect(trwOpenFiles, &TreeView::doubleClicked, this, &mdiMain::trwOpenFiles_DblClick);
    connect(trwConstructions, &TreeView::clicked, this, &mdiMain::trwConstructions_Click);
    connect(trwConstructions, &TreeView::keyUp, this, &mdiMain::trwConstructions_KeyUp);
    connect(trwConstructions, &TreeView::mouseUp, this, &mdiMain::trwConstructions_MouseUp);
    connect(trwSelfBuildedConstructions, &TreeView::clicked, this, &mdiMain::trwSelfBuildedConstructions_Click);
    connect(trwSelfBuildedConstructions, &TreeView::keyUp, this, &mdiMain::trwSelfBuildedConstructions_KeyUp);
    connect(trwSelfBuildedConstructions, &TreeView::mouseUp, this, &mdiMain::trwSelfBuildedConstructions_MouseUp);
    connect(cmdTagDescriptionLarge, &QPushButton::clicked, this, &mdiMain::cmdTagDescriptionLarge_Click);
    // Docking comes after every control exists, because dock() sets geometry on all of them.
    wirePanel();

    dock();
}

// For example, with a 1000x700 central widget, a 60-pixel top, a 32-pixel left bar and a 281-pixel
// panel (4215 twips at 15 per pixel), the document area is 32,60 687x640 and the panel is 719,60
// 281x640.
void mdiMain::dock() {
    QWidget* c = centralWidget();
    if (!c) return;
    // While the window is hidden, the layout is activated so the central widget's size is current
    // before it is read.
    if (!isVisible() && layout()) layout()->activate();
    const int W = c->width(), H = c->height();
    const int top = units::TwipsToPixels(900);
    const int left = units::TwipsToPixels(480);
    // A hidden panel takes no width, so the document area reaches the right edge.
    const int panel = panelVisible_ ? units::TwipsToPixels(panelWidthTwips_) : 0;
    cbrTop->setGeometry(0, 0, W, top);
    cbrLeft->setGeometry(0, top, left, qMax(0, H - top));
    picRightWindows->setVisible(panelVisible_);
    if (panelVisible_) picRightWindows->setGeometry(W - panel, top, panel, qMax(0, H - top));
    // qMax keeps each size at 0 or more when the window is smaller than the bars.
    mdiArea->setGeometry(left, top, qMax(0, W - left - panel), qMax(0, H - top));
}

void mdiMain::setPanelWidthTwips(double twips) {
    // The stored width is rounded to a whole pixel's worth of twips before docking.
    panelWidthTwips_ = units::WholePixelTwips(twips);
    dock();
}

bool mdiMain::PanelVisible() const {
    return panelVisible_;
}

void mdiMain::setPanelVisible(bool on) {
    panelVisible_ = on;
    dock();
}

// Uses the frame geometry, so the title bar and the border are included.
int mdiMain::WidthTwips() const {
    return static_cast<int>(units::PixelsToTwips(frameGeometry().width()));
}
int mdiMain::HeightTwips() const {
    return static_cast<int>(units::PixelsToTwips(frameGeometry().height()));
}

void mdiMain::setSizeTwips(int width, int height) {
    // Subtracts the frame's extra size, so that the outer size becomes the requested one. For
    // example, 856x692 pixels wanted with a 16x39 frame extra gives resize(840, 653).
    const QSize frameExtra = frameGeometry().size() - geometry().size();
    resize(units::TwipsToPixels(width) - frameExtra.width(), units::TwipsToPixels(height) - frameExtra.height());
}

void mdiMain::MDIForm_Load() {
    // The loader's timer comes alive with the window and counts from the start of the load.
    Step([this] { timloadConstructions->setEnabled(true); });

    Step([this] {
        setGeometry(startup::CentredPlacement(frameGeometry().size(), AvailableScreen()));
        // A hidden window gets no resize event: place the bars and the free area now, so that the
        // command line's editor window is sized to the free area it will have when shown.
        dock();
    });
    Step([this] {
        setWindowTitle(
            QStringLiteral("halvecrest laboratories glyphweaver - markup language development system  v1.100 "));
    });
    Step([this] {
        cboFontsize->clear();
        cboFontsize->addItems({QStringLiteral(" 8 pt"), QStringLiteral("10 pt"), QStringLiteral("12 pt"),
                               QStringLiteral("14 pt"), QStringLiteral("18 pt"), QStringLiteral("24 pt"),
                               QStringLiteral("36 pt")});
        // Index 2 selects "12 pt".
        cboFontsize->setCurrentIndex(2);
    });
    Step([this] {
        cboFontStyle->clear();
        cboFontStyle->addItems(assistants::ScreenFontFamilies());
        cboFontStyle->setCurrentIndex(0);
    });
    Step([this] {
        trwOpenFiles->ClearNodes();
        trwOpenFiles->setImageList(&ImageList1);
        // Children hang under the root by its key "aa"; each key names its node for later AddChild
        // calls.
        trwOpenFiles->AddRoot(QStringLiteral("aa"), QStringLiteral("Editor Windows"));
        trwOpenFiles->AddChild(QStringLiteral("aa"), QStringLiteral("aaaa"), QStringLiteral("Markup Documents"));
        trwOpenFiles->AddChild(QStringLiteral("aa"), QStringLiteral("aabb"), QStringLiteral("Java Documents"));
        trwOpenFiles->AddChild(QStringLiteral("aa"), QStringLiteral("aacc"), QStringLiteral("Unsaved Documents"));
    });
    Step([this] {
        trwConstructions->setImageList(&ImageList1);
        trwConstructions->ClearNodes();
        trwConstructions->AddRoot(QStringLiteral("aa"), QStringLiteral("Standard Constructions - html 4.01"), 4);
    });
    Step([this] {
        trwSelfBuildedConstructions->setImageList(&ImageList1);
        trwSelfBuildedConstructions->ClearNodes();
        trwSelfBuildedConstructions->AddRoot(QStringLiteral("aa"), QStringLiteral("Self Builded Constructions"), 4);
    });
    Step([this] { SetTitlebarColor(0); });
    Step([this] { PaintStripPictures(*this); });
    Step([] {
        // Sets all four tag colour levels to 128 at every load.
        TagColorLevels.Red = 128;
        TagColorLevels.Green = 128;
        TagColorLevels.Blue = 128;
        TagColorLevels.Grey = 128;
    });
    Step([] { ApplyPanelFontSize(); });
    Step([this] {
        const QString file = startup::CommandLineFile(CommandLine);
        if (!file.isEmpty()) OpenFileInNewEditor(file);
    });
}

// The one twip more lands on the same whole pixel: the panel is docked again, never wider.
void mdiMain::MDIForm_Activate() {
    setPanelWidthTwips(PanelWidthTwips() + 1);
}

// SnappedSizeTwips compares the outer size with the work area in twips. Resizing only when the
// result differs lets the resize event this causes find wanted equal to current, and stop there.
void mdiMain::MDIForm_Resize() {
    // A minimised window refuses sizing; a maximised one is left alone.
    if (isMaximized() || isMinimized()) return;
    const QSize current(WidthTwips(), HeightTwips());
    const QRect avail = AvailableScreen();
    const QSize wanted =
        startup::SnappedSizeTwips(current, QSize(static_cast<int>(units::PixelsToTwips(avail.width())),
                                                 static_cast<int>(units::PixelsToTwips(avail.height()))));
    if (wanted != current) setSizeTwips(wanted.width(), wanted.height());
}

void mdiMain::MDIForm_MouseMove(int, int, double, double) {
    // Resets the strips' drawing first, then applies the focus rule.
    mPublic::ResetToolbarButtons();
    FocusRule();
}

void mdiMain::cbrTop_MouseMove(int, int, double, double) {
    FocusRule();
}
void mdiMain::cbrLeft_MouseMove(int, int, double, double) {
    mPublic::ResetToolbarButtons();
}

void mdiMain::cbrLeft_Resize() {
    // The bar gets its first resize while Qt is still showing the window's children; running events
    // there would let Qt delete objects its show is walking over. A hidden bar has nothing to repaint.
    const bool visible = cbrLeft->isVisible();
    if (visible) RunEvents();
    const int inner = cbrLeft->ScaleHeight();
    // Keeps picBottom flush with the bar's inner bottom, picRight one pixel over it, and picJava
    // directly under picLeft. For example, an inner height of 600 puts picBottom at 550 and
    // picRight at 429.
    picBottom->move(picBottom->x(), inner - picBottom->height());
    picRight->move(picRight->x(), inner - picBottom->height() - picRight->height() + 1);
    picJava->move(picJava->x(), picLeft->y() + picLeft->height());
    if (visible && cbrLeft->isVisible()) RunEvents();
}

void mdiMain::cboFontStyle_GotFocus() {
    mPublic::ResetToolbarButtons();
}
void mdiMain::cboFontsize_GotFocus() {
    mPublic::ResetToolbarButtons();
}

// With an editor open, the focus stays where it is. Otherwise it goes to the panel, or to picColor
// while the panel is hidden.
void mdiMain::FocusRule() {
    if (AnyEditorOpen()) return;
    if (PanelVisible())
        picRightWindows->setFocus();
    else
        picColor->setFocus();
}

void mdiMain::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // Docks first so the areas follow the new size, then lets the size snapping run.
    dock();
    MDIForm_Resize();
}

void mdiMain::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) MDIForm_Activate();
}

bool mdiMain::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        if (watched == cboFontStyle)
            cboFontStyle_GotFocus();
        else if (watched == cboFontsize)
            cboFontsize_GotFocus();
    }
    if (watched == picFontColor) {
        // A press or an open key on the font-colour box opens the colour popup and is swallowed by
        // returning true. The keys are F4, Space, and Alt with Up or Down.
        const bool press = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
        bool openKey = false;
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            openKey = k->key() == Qt::Key_F4 || k->key() == Qt::Key_Space ||
                      ((k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) && (k->modifiers() & Qt::AltModifier));
        }
        if (press || openKey) {
            picFontColor_DropDown();
            return true;
        }
    }
    if (watched == mdiArea->viewport() && e->type() == QEvent::MouseMove) {
        auto* m = static_cast<QMouseEvent*>(e);
        // The position is relative to the document area's viewport.
        MDIForm_MouseMove(0, 0, m->position().x(), m->position().y());
    }
    // Every event that is not swallowed goes on to the base filter.
    return QMainWindow::eventFilter(watched, e);
}

void mdiMain::closeEvent(QCloseEvent* e) {
    // 0 means the window system asked to close, and 1 means the program did.
    const int mode = e->spontaneous() ? 0 : 1;
    if (!MDIForm_QueryUnload(mode))
        e->ignore();
    else
        e->accept();
}

// Dropped files are only read: the answer is always copy, so the source never deletes them as after a
// move. A drag that offers no copy is refused; Qt would otherwise let the offered move stand.
namespace {
bool offersFileCopy(const QDropEvent* e) {
    return e->mimeData()->hasUrls() && (e->possibleActions() & Qt::CopyAction);
}
} // namespace

void mdiMain::dragEnterEvent(QDragEnterEvent* e) {
    // Entering uses the same copy test as each move.
    dragMoveEvent(e);
}

void mdiMain::dragMoveEvent(QDragMoveEvent* e) {
    if (!offersFileCopy(e)) {
        e->ignore();
        return;
    }
    e->setDropAction(Qt::CopyAction);
    e->accept();
}

void mdiMain::dropEvent(QDropEvent* e) {
    if (!offersFileCopy(e)) {
        e->setDropAction(Qt::IgnoreAction);
        e->ignore();
        return;
    }
    QStringList files;
    // Non-local URLs are skipped, so the list handed on can be empty even for an accepted drop.
    for (const QUrl& u : e->mimeData()->urls())
        if (u.isLocalFile()) files << u.toLocalFile();
    e->setDropAction(Qt::CopyAction);
    e->accept();
    // The drop is accepted before the files are opened.
    MDIForm_OLEDragDrop(files);
}

// Loads the main window on its first use through the form holder.
mdiMain& MainWindow() {
    return *Forms<mdiMain>::holder().get();
}
bool MainWindowLoaded() {
    return Forms<mdiMain>::holder().isLoaded();
}
void UnloadMainWindow() {
    Forms<mdiMain>::holder().Unload();
}
