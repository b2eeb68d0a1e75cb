/*
 * Maps Qt mouse buttons, modifiers and keys to the numeric codes the windows' handlers take, and
 * runs DoEvents passes that either process every pending event or, while a HoldUserInput lives,
 * keep the user's input queued. Two file-level counters tie these together: each HoldUserInput
 * raises holders, DoEvents reads it to pick the kind of pass and counts the holding passes it is
 * inside, and EventPassHoldsUserInput reads that count. The last holder to end wakes the event
 * dispatcher so that the held input is not left waiting.
 */
#include "platform/vb_events.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QKeyEvent>

namespace vb {

namespace {

int holders = 0;       // HoldUserInput objects alive
int holdingPasses = 0; // DoEvents passes running that leave the user's input queued

} // namespace

void DoEvents() {
    // With no holder alive, the pass runs everything, keys and clicks included.
    if (holders == 0) {
        QCoreApplication::processEvents();
        return;
    }
    // A counter rather than a flag: a DoEvents nested inside a handler that this pass runs lowers
    // it only back to the outer pass's count, so the outer pass still reports holding.
    ++holdingPasses;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    --holdingPasses;
}

HoldUserInput::HoldUserInput() {
    ++holders;
}

HoldUserInput::~HoldUserInput() {
    // Nested holders keep input held; only the holder that brings the count to zero wakes the
    // loop.
    if (--holders > 0) return;
    // The window system hands the held input over at the loop's next wake; without one it would wait
    // for its next event.
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) d->wakeUp();
}

bool EventPassHoldsUserInput() {
    return holdingPasses > 0;
}

int ButtonCode(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    // Any other button, such as an extra side button, gives 0.
    default: return 0;
    }
}

int ButtonsCode(Qt::MouseButtons bs) {
    // The held buttons are ORed together: left and middle held give 1 | 4 = 5.
    int c = 0;
    if (bs & Qt::LeftButton) c |= vbLeftButton;
    if (bs & Qt::RightButton) c |= vbRightButton;
    if (bs & Qt::MiddleButton) c |= vbMiddleButton;
    return c;
}

int ShiftCodeOf(Qt::KeyboardModifiers m) {
    int c = 0;
    if (m & Qt::ShiftModifier) c |= vbShiftMask;
    if (m & Qt::ControlModifier) c |= vbCtrlMask;
    if (m & Qt::AltModifier) c |= vbAltMask;
    return c;
}

int KeyCodeOf(const QKeyEvent* e) {
    const int k = e->key();
    // Letters, digits and function keys map by offset within Qt's contiguous ranges: Key_C gives
    // 'C' (67), and F3 gives 112 + 2 = 114.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return vbKeyF1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab:
    // Shift+Tab arrives as Backtab; both report the Tab code, and the Shift shows only in the
    // shift code.
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Clear: return vbKeyClear;
    case Qt::Key_Return:
    // The keypad Enter and the main Return key both report 13.
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    default: return 0;
    }
}

} // namespace vb
