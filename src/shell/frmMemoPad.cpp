/*
 * Provides a note pad window that stays above other windows and holds one text box whose contents
 * are never saved. The constructor builds the window and the text box. Form_Load applies the list
 * font size from the preferences, places the window and makes it topmost. Every resize and every
 * change of window state runs Form_Resize, which keeps a normal window at its minimum size and
 * fits the text box to the window. A close from the window's close box or from the exit sequence
 * first goes through Form_QueryUnload, and OpenMemoPad and UnloadMemoPad reach the single pad
 * through its form holder.
 */
#include "shell/frmMemoPad.h"

#include "editor/editor_window.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/plain_text_box.h"
#include "platform/units.h"
#include "shell/mpublic.h"
#include "shell/preferences.h"

#include <QCloseEvent>
#include <QPainter>

namespace {

// All sizes below are given in twips, and each one passes through here on its way to a widget
// call.
int px(int twips) {
    return units::TwipsToPixels(twips);
}

// The smallest normal window.
constexpr int kMinWidthTwips = 8115;
// The height and width minimums are enforced only in the normal window state (see Form_Resize).
constexpr int kMinHeightTwips = 2655;

// A small note pad: a yellow sheet with ruled lines under a binding.
QIcon memoIcon() {
    // The icon is 32 x 32 pixels and starts transparent, so the corners outside the sheet show
    // through.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(120, 100, 30));
    p.setBrush(QColor(255, 236, 140));
    p.drawRect(5, 4, 22, 26);
    p.fillRect(5, 4, 23, 5, QColor(70, 90, 140));
    // Ruled lines are drawn at y = 13, 17, 21 and 25: the loop stops once y exceeds 26.
    p.setPen(QColor(170, 150, 90));
    for (int y = 13; y <= 26; y += 4)
        p.drawLine(8, y, 24, y);
    return QIcon(pm);
}

} // namespace

// Builds the window only. Font, position and topmost state are set in Form_Load.
frmMemoPad::frmMemoPad() {
    setWindowTitle(QStringLiteral("Memo Pad Window"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(memoIcon());
    // The starting size is smaller than the minimum. The first resize that reaches Form_Resize in
    // the normal state raises it to 8115 x 2655 twips.
    resize(px(7980), px(2325));

    txtMemoPad = new PlainTextBox(this);
    // The left edge is one pixel-step left of the client area, so the box's own left border falls
    // outside the window. Its size here is replaced on the first Form_Resize.
    txtMemoPad->setGeometry(px(-15), px(15), px(3465), px(1470));
    txtMemoPad->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMemoPad->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Wrapping at the widget width is why no horizontal scroll bar is needed.
    txtMemoPad->setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

frmMemoPad::~frmMemoPad() = default;

// Measures the frame geometry, so the title bar and borders are included, unlike width() and
// height().
int frmMemoPad::WidthTwips() const {
    return static_cast<int>(units::PixelsToTwips(frameGeometry().width()));
}
int frmMemoPad::HeightTwips() const {
    return static_cast<int>(units::PixelsToTwips(frameGeometry().height()));
}

void frmMemoPad::setWidthTwips(int twips) {
    // resize() sets the client size, while WidthTwips measures the frame. The border width is
    // therefore subtracted first. For example, with a 16-pixel frame, setting 8115 twips asks for
    // px(8115) - 16 client pixels.
    const int frame = frameGeometry().width() - width();
    resize(qMax(0, px(twips) - frame), height());
}

void frmMemoPad::setHeightTwips(int twips) {
    const int frame = frameGeometry().height() - height();
    resize(width(), qMax(0, px(twips) - frame));
}

void frmMemoPad::Form_Load() {
    // Read at every load, so that a size chosen in the preferences applies at the next opening.
    preferences::ReadPreferences();
    // The font size is applied on every load. A pad that stays open keeps the size it was loaded
    // with.
    const int points = preferences::ListFontSize();
    QFont f = txtMemoPad->font();
    f.setPointSize(points);
    txtMemoPad->setFont(f);
    // Placed 1000 twips in from the top left of the screen on every load.
    move(px(1000), px(1000));
    mPublic::SetTopmost(this, vbTrue);
}

void frmMemoPad::Form_Resize() {
    int widthTwips = WidthTwips();
    int heightTwips = HeightTwips();
    // A minimized or maximized window is left as it is; only its text box is fitted.
    if (!isMinimized() && !isMaximized()) {
        if (heightTwips < kMinHeightTwips) {
            setHeightTwips(kMinHeightTwips);
            heightTwips = kMinHeightTwips;
        }
        if (widthTwips < kMinWidthTwips) {
            setWidthTwips(kMinWidthTwips);
            widthTwips = kMinWidthTwips;
        }
    }
    // A window too small for the margins leaves the text box empty-sized rather than negative.
    txtMemoPad->resize(qMax(0, px(widthTwips - 80)), qMax(0, px(heightTwips - 400)));
}

// unloadMode is ignored: the same question is asked whether the close box or the exit sequence
// closes the pad.
void frmMemoPad::Form_QueryUnload(int& cancel, int /*unloadMode*/) {
    // Out of the topmost layer first, so that the question is not hidden behind the pad.
    mPublic::SetTopmost(this, vbFalse);
    // Answering Yes returns with cancel untouched, so the caller goes on to unload. The pad stays
    // out of the topmost layer, since it is closing.
    if (MsgBox(QStringLiteral("Close Memo Pad Window and lose all data?"), vb::vbYesNo,
               QStringLiteral("Memo Pad Window Closing Message")) == vb::vbYes)
        return;
    // Answering No keeps the pad. It is brought to the front and put back on top, since the
    // question took it out of the topmost layer.
    cancel = 1;
    raise();
    mPublic::SetTopmost(this, vbTrue);
}

// Every size change, whether from the user or from setWidthTwips/setHeightTwips, runs the
// minimum-size and fitting rules.
void frmMemoPad::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Form_Resize();
}

// Minimizing, maximizing and restoring do not always come with a resize event, so state changes
// also refit the window.
void frmMemoPad::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) Form_Resize();
}

void frmMemoPad::closeEvent(QCloseEvent* e) {
    int cancel = 0;
    // A close box click is reported as a control-menu close, the same mode the exit sequence may
    // pass through UnloadMemoPad.
    Form_QueryUnload(cancel, vbFormControlMenu);
    if (cancel) {
        e->ignore();
        return;
    }
    e->accept();
    // The window and its text go; the next opening starts empty.
    Forms<frmMemoPad>::holder().UnloadFromItsOwnEvent(this);
}

// holder().get() provides the pad, loading it when it is not loaded. A loaded pad is shown as it
// is, with its text.
void OpenMemoPad() {
    frmMemoPad* pad = Forms<frmMemoPad>::holder().get();
    pad->show();
    pad->txtMemoPad->setFocus();
    mPublic::SetTopmost(pad, vbTrue);
}

bool UnloadMemoPad(int unloadMode) {
    FormHolder<frmMemoPad>& holder = Forms<frmMemoPad>::holder();
    frmMemoPad* pad = holder.ifLoaded();
    // A pad that is not loaded needs no question and counts as gone.
    if (!pad) return true;
    int cancel = 0;
    pad->Form_QueryUnload(cancel, unloadMode);
    if (cancel) return false;
    holder.Unload();
    return true;
}
