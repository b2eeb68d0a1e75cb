// The right-hand panel: its layout, the title colours, the sizing buttons, the panel fonts and the
// focus, click and pointer handlers of its titles and trees.
#include "platform/picture_box.h"
#include "platform/system_colors.h"
#include "platform/units.h"
#include "platform/vb_events.h"
#include "platform/vb_label.h"
#include "platform/vb_math.h"
#include "shell/main_window.h"
#include "shell/preferences.h"
#include "shell/toolbar_strips.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPolygonF>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <cmath>
#include <functional>

namespace {

// The panel gets its first resizes while Qt is still building and showing the window; running events
// there would let Qt delete objects its show is walking over. A hidden panel has nothing to repaint.
void DoEvents() {
    if (!MainWindowLoaded() || !MainWindow().picRightWindows->isVisible()) return;
    vb::DoEvents();
}

// Positions are computed in floating point and rounded (halves to even) when a control is placed.
// A size below zero, or one no screen could hold, is refused like the platform refuses it: the
// control keeps what it had. The setters return the size the control has afterwards.
bool placeable(double v) {
    return std::isfinite(v) && std::abs(v) < 1e7;
}
int pixels(double v) {
    return static_cast<int>(vb::RoundHalfEven(v));
}

double setWidth(QWidget* w, double v) {
    if (v < 0 || !placeable(v)) return w->width();
    w->resize(pixels(v), w->height());
    return v;
}

double setHeight(QWidget* w, double v) {
    if (v < 0 || !placeable(v)) return w->height();
    w->resize(w->width(), pixels(v));
    return v;
}

void setTop(QWidget* w, double v) {
    if (placeable(v)) w->move(w->x(), pixels(v));
}

void setLeft(QWidget* w, double v) {
    if (placeable(v)) w->move(pixels(v), w->y());
}

void setPointSize(QWidget* w, double points) {
    QFont f = w->font();
    f.setPointSizeF(points);
    w->setFont(f);
}

void paintTitle(VbLabel* title, bool active) {
    QPalette p = title->palette();
    p.setColor(QPalette::Window, active ? syscolors::ActiveCaption() : syscolors::InactiveCaption());
    p.setColor(QPalette::WindowText, active ? syscolors::ActiveCaptionText() : syscolors::InactiveCaptionText());
    title->setPalette(p);
}

// The sizing buttons keep the symbol font's characters as their captions ("3" widen, "4" narrow,
// "5" hide, "6" show), which is the state their handler tests. That font does not exist here, so
// the triangle each character stands for is painted instead of the character.
class SizingGlyphPainter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::Paint) return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button) return false;
        const QPolygonF triangle = glyph(button->text(), QRectF(button->rect()));
        if (triangle.isEmpty()) return false; // any other caption is shown as text
        QStylePainter p(button);
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.state |= button->isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
        p.drawControl(QStyle::CE_PushButton, opt);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(
            button->palette().color(button->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawPolygon(triangle);
        return true;
    }

private:
    static QPolygonF glyph(const QString& caption, const QRectF& r) {
        const double h = std::min(r.width(), r.height()) * 0.22; // half the triangle's extent
        const QPointF c = r.center();
        if (caption == QLatin1String("3")) // left-pointing
            return QPolygonF({QPointF(c.x() - h, c.y()), QPointF(c.x() + h, c.y() - h), QPointF(c.x() + h, c.y() + h)});
        if (caption == QLatin1String("4")) // right-pointing
            return QPolygonF({QPointF(c.x() + h, c.y()), QPointF(c.x() - h, c.y() - h), QPointF(c.x() - h, c.y() + h)});
        if (caption == QLatin1String("5")) // upward
            return QPolygonF({QPointF(c.x(), c.y() - h), QPointF(c.x() - h, c.y() + h), QPointF(c.x() + h, c.y() + h)});
        if (caption == QLatin1String("6")) // downward
            return QPolygonF({QPointF(c.x(), c.y() + h), QPointF(c.x() - h, c.y() - h), QPointF(c.x() + h, c.y() - h)});
        return {};
    }
};

// Runs a handler when a widget that has no focus signal of its own gets the focus.
class FocusInHandler : public QObject {
public:
    FocusInHandler(QObject* parent, std::function<void()> handler) : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) handler_();
        return false;
    }

private:
    std::function<void()> handler_;
};

// A press on the description label belongs to the label: it must not reach the description strip
// beneath it as a press on the strip (its last row lies in the strip's tab band).
class LabelPressKeeper : public QObject {
public:
    LabelPressKeeper(QObject* parent, QWidget* label) : QObject(parent), label_(label) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseButtonDblClick)
            return false;
        const auto* m = static_cast<QMouseEvent*>(e);
        return label_->isVisible() && label_->geometry().contains(m->position().toPoint());
    }

private:
    QWidget* label_;
};

} // namespace

// Connects the panel's handlers and gives its parts their designed looks; part of building the window.
void mdiMain::wirePanel() {
    mdiMain& m = *this;

    // A click on a title marks the title without moving the focus: the panel itself takes none.
    m.picRightWindows->setFocusPolicy(Qt::NoFocus);
    QFont titleFont = QApplication::font();
    titleFont.setPointSizeF(9.75);
    titleFont.setBold(false);
    for (VbLabel* title :
         {m.lblWindowTitelOpenFiles, m.lblWindowTitelConstructionWindow, m.lblWindowTitelTagDescription}) {
        title->setAutoFillBackground(true);
        title->setFont(titleFont);
    }

    QObject::connect(m.trwOpenFiles, &TreeView::gotFocus, &m, &mdiMain::trwOpenFiles_GotFocus);
    QObject::connect(m.trwOpenFiles, &TreeView::lostFocus, &m, &mdiMain::trwOpenFiles_LostFocus);
    QObject::connect(m.trwOpenFiles, &TreeView::mouseMove, &m, &mdiMain::trwOpenFiles_MouseMove);
    QObject::connect(m.trwConstructions, &TreeView::gotFocus, &m, &mdiMain::trwConstructions_GotFocus);
    QObject::connect(m.trwConstructions, &TreeView::lostFocus, &m, &mdiMain::trwConstructions_LostFocus);
    QObject::connect(m.trwConstructions, &TreeView::mouseMove, &m, &mdiMain::trwConstructions_MouseMove);
    QObject::connect(m.trwSelfBuildedConstructions, &TreeView::gotFocus, &m,
                     &mdiMain::trwSelfBuildedConstructions_GotFocus);
    QObject::connect(m.trwSelfBuildedConstructions, &TreeView::lostFocus, &m,
                     &mdiMain::trwSelfBuildedConstructions_LostFocus);
    QObject::connect(m.trwSelfBuildedConstructions, &TreeView::mouseMove, &m,
                     &mdiMain::trwSelfBuildedConstructions_MouseMove);
    QObject::connect(m.lblWindowTitelOpenFiles, &VbLabel::clicked, &m, &mdiMain::lblWindowTitelOpenFiles_Click);
    QObject::connect(m.lblWindowTitelOpenFiles, &VbLabel::mouseMove, &m, &mdiMain::lblWindowTitelOpenFiles_MouseMove);
    QObject::connect(m.lblWindowTitelConstructionWindow, &VbLabel::clicked, &m,
                     &mdiMain::lblWindowTitelConstructionWindow_Click);
    QObject::connect(m.lblWindowTitelConstructionWindow, &VbLabel::mouseMove, &m,
                     &mdiMain::lblWindowTitelConstructionWindow_MouseMove);
    QObject::connect(m.lblWindowTitelTagDescription, &VbLabel::clicked, &m,
                     &mdiMain::lblWindowTitelTagDescription_Click);
    QObject::connect(m.lblWindowTitelTagDescription, &VbLabel::mouseMove, &m,
                     &mdiMain::lblWindowTitelTagDescription_MouseMove);
    QObject::connect(m.lblTagDescription, &VbLabel::clicked, &m, &mdiMain::lblTagDescription_Click);
    m.picTagDescription->installEventFilter(new LabelPressKeeper(m.picTagDescription, m.lblTagDescription));
    m.cmdTagDescriptionLarge->installEventFilter(
        new FocusInHandler(m.cmdTagDescriptionLarge, [&m] { m.cmdTagDescriptionLarge_GotFocus(); }));

    // The two drawn tab strips: the strips' background and the hand pointer of the drawn toolbars.
    for (PictureBox* strip : {m.picConstructionsTab, m.picTagDescription}) {
        if (strip->BackColor() != syscolors::ThreeDLight()) strip->setBackColor(syscolors::ThreeDLight());
        strip->setMousePointer(Qt::PointingHandCursor);
    }

    auto* glyphs = new SizingGlyphPainter(m.picResizeButtons);
    for (QPushButton* b : m.cmdSizing) {
        b->installEventFilter(glyphs);
        b->update();
    }

    // The top bar has no layout of its own to report changes of; its size changes with the main
    // window's width, and the sizing buttons follow the bar's right end.
    QObject::connect(m.cbrTop, &PictureBox::resized, &m, &mdiMain::cbrTop_Change);
    m.cbrTop_Change();
}

void mdiMain::SetTitlebarColor(int16_t n) {
    paintTitle(lblWindowTitelOpenFiles, false);
    paintTitle(lblWindowTitelConstructionWindow, false);
    paintTitle(lblWindowTitelTagDescription, false);
    switch (n) {
    case 1:
        paintTitle(lblWindowTitelOpenFiles, true);
        break;
    case 2:
        paintTitle(lblWindowTitelConstructionWindow, true);
        break;
    case 4:
        paintTitle(lblWindowTitelTagDescription, true);
        break;
    default:
        break;
    }
}

void mdiMain::picRightWindows_Resize() {
    // The panel's inner size is read again by every step that needs it: events run between the steps.
    const auto SW = [this] { return static_cast<double>(picRightWindows->ScaleWidth()); };
    const auto SH = [this] { return static_cast<double>(picRightWindows->ScaleHeight()); };

    DoEvents();
    DoEvents();
    double w = vb::RoundHalfEven(SW() - 7);
    if (w < 0) w = 0;

    setWidth(lblWindowTitelOpenFiles, w);
    setWidth(trwOpenFiles, w);
    DoEvents();
    setWidth(lblWindowTitelConstructionWindow, w);
    setWidth(trwConstructions, w);
    DoEvents();
    setWidth(trwSelfBuildedConstructions, w);
    DoEvents();
    setWidth(picTagDescription, w);
    setWidth(lblWindowTitelTagDescription, w);
    setWidth(lblTagDescription, w);
    DoEvents();

    const double openFilesHeight = setHeight(trwOpenFiles, (SH() - 1) / 7);
    DoEvents();

    const double constructionsTitleTop = trwOpenFiles->y() + openFilesHeight + 4;
    setTop(lblWindowTitelConstructionWindow, constructionsTitleTop);

    const double tabTop = constructionsTitleTop + lblWindowTitelConstructionWindow->height();
    setTop(picConstructionsTab, tabTop);
    setWidth(picConstructionsTab, w);

    const double treeTop = tabTop + picConstructionsTab->height() - 2;
    setTop(trwConstructions, treeTop);
    const double treeHeight = (SH() - 1) / 3 + 80;
    const double constructionsHeight = setHeight(trwConstructions, treeHeight);
    setHeight(trwSelfBuildedConstructions, treeHeight);
    setTop(trwSelfBuildedConstructions, tabTop + picConstructionsTab->height() - 2);
    DoEvents();

    const double descriptionTitleTop = treeTop + constructionsHeight + picConstructionsTab->height() - 15;
    setTop(lblWindowTitelTagDescription, descriptionTitleTop);

    const double descriptionTop = descriptionTitleTop + lblWindowTitelTagDescription->height() + 3;
    setTop(picTagDescription, descriptionTop);
    // In a panel too low for its panes the height is negative and refused: the pane keeps its height.
    const double descriptionHeight = setHeight(picTagDescription, SH() - descriptionTop);
    setHeight(lblTagDescription, descriptionHeight - 14);

    setTop(cmdTagDescriptionLarge, descriptionTitleTop + 1);
    setLeft(cmdTagDescriptionLarge, SW() - 49);
    DoEvents();
}

void mdiMain::cmdSizing_Click(int index) {
    if (index < 0 || index > 2) return;
    cmdSizing[0]->setEnabled(false);
    cmdSizing[1]->setEnabled(false);
    const auto enableBoth = [this] {
        cmdSizing[0]->setEnabled(true);
        cmdSizing[1]->setEnabled(true);
    };
    switch (index) {
    case 0:
        setPanelWidthTwips(PanelWidthTwips() + 1000);
        enableBoth();
        break;
    case 1: {
        // A width below zero is refused; the panel stays as it was.
        const int narrower = PanelWidthTwips() - 1000;
        if (narrower >= 0) setPanelWidthTwips(narrower);
        enableBoth();
        break;
    }
    case 2: {
        const double state = vb::Val(cmdSizing[2]->text());
        if (state == 5) {
            setPanelVisible(false);
            cmdSizing[2]->setText(QStringLiteral("6"));
        } else if (state == 6) {
            setPanelVisible(true);
            enableBoth();
            cmdSizing[2]->setText(QStringLiteral("5"));
        }
        break;
    }
    }
}

void mdiMain::cbrTop_Change() {
    const double left = units::PixelsToTwips(cbrTop->width()) - units::PixelsToTwips(picResizeButtons->width()) - 50;
    picResizeButtons->move(units::TwipsToPixels(left), units::TwipsToPixels(300));
}

void mdiMain::trwOpenFiles_GotFocus() {
    SetTitlebarColor(1);
}
void mdiMain::trwOpenFiles_LostFocus() {
    SetTitlebarColor(0);
}
void mdiMain::trwOpenFiles_MouseMove(int, int, double, double) {
    mPublic::ResetToolbarButtons();
}
void mdiMain::trwConstructions_GotFocus() {
    SetTitlebarColor(2);
}
void mdiMain::trwConstructions_LostFocus() {
    SetTitlebarColor(0);
}
void mdiMain::trwConstructions_MouseMove(int, int, double, double) {
    mPublic::ResetToolbarButtons();
}
void mdiMain::trwSelfBuildedConstructions_GotFocus() {
    SetTitlebarColor(2);
}
void mdiMain::trwSelfBuildedConstructions_LostFocus() {
    SetTitlebarColor(0);
}
void mdiMain::trwSelfBuildedConstructions_MouseMove(int, int, double, double) {
    mPublic::ResetToolbarButtons();
}
void mdiMain::lblWindowTitelOpenFiles_Click() {
    SetTitlebarColor(1);
}
void mdiMain::lblWindowTitelOpenFiles_MouseMove(int, int, double, double) {
    mPublic::ResetToolbarButtons();
}
void mdiMain::lblWindowTitelConstructionWindow_Click() {
    SetTitlebarColor(2);
}
void mdiMain::lblWindowTitelConstructionWindow_MouseMove(int, int, double, double) {
    mPublic::ResetToolbarButtons();
}
void mdiMain::lblWindowTitelTagDescription_Click() {
    SetTitlebarColor(4);
}
void mdiMain::lblWindowTitelTagDescription_MouseMove(int, int, double, double) {
    mPublic::ResetToolbarButtons();
}
void mdiMain::cmdTagDescriptionLarge_GotFocus() {
    SetTitlebarColor(4);
}
// The strip's own focus handler then marks the description title.
void mdiMain::lblTagDescription_Click() {
    picTagDescription->setFocus(Qt::MouseFocusReason);
}

void ApplyPanelFontSize() {
    // A preferences file that cannot be read leaves the fonts and the memory copy as they were.
    if (!preferences::ReadPreferences()) return;
    if (!MainWindowLoaded()) return; // its load applies the sizes
    mdiMain& m = MainWindow();

    const double size = preferences::ListFontSize();
    const double titleSize = size > 8 ? size - 2 : size;
    setPointSize(m.trwOpenFiles, size);
    setPointSize(m.trwConstructions, size);
    setPointSize(m.trwSelfBuildedConstructions, size);
    setPointSize(m.lblTagDescription, size);
    setPointSize(m.lblWindowTitelOpenFiles, titleSize);
    setPointSize(m.lblWindowTitelConstructionWindow, titleSize);
    setPointSize(m.lblWindowTitelTagDescription, titleSize);
}
