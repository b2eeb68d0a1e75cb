#pragma once
// Mouse and key codes as the windows' handlers receive them, and the event passes of their long steps.
#include <Qt>

class QMouseEvent;
class QKeyEvent;

namespace vb {

// Button: 1 left, 2 right, 4 middle (a move passes the set of held buttons).
enum MouseButtonCode { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
// Shift: 1 Shift, 2 Ctrl, 4 Alt.
enum ShiftCode { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

enum KeyCode {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyClear = 12,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKeyA = 65,
    vbKeyP = 80,
    vbKeyF1 = 112,
};

int ButtonCode(Qt::MouseButton b);
int ButtonsCode(Qt::MouseButtons bs);
int ShiftCodeOf(Qt::KeyboardModifiers m);
// The key code of a key event (letters as upper-case codes, digits as their codes); 0 when unknown.
int KeyCodeOf(const QKeyEvent* e);

// Lets pending window events run, as long loops of the windows do between their steps.
void DoEvents();

// While one lives, DoEvents runs every pending event but the user's input: the window system keeps keys,
// clicks and the wheel queued, in order, and the first pass after the last holder ends delivers them
// where the focus then is. A sequence holds input this way where a key handled between its steps would
// land in a state it is about to replace.
class HoldUserInput {
public:
    HoldUserInput();
    ~HoldUserInput();
    HoldUserInput(const HoldUserInput&) = delete;
    HoldUserInput& operator=(const HoldUserInput&) = delete;
};

// True while DoEvents runs a pass that leaves the user's input queued. Tests that stand in for the
// window system's queue of typed keys ask it.
bool EventPassHoldsUserInput();

} // namespace vb
