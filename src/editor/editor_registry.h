#pragma once
// The registry of open documents: which of the 100 slots hold an editor window, which documents are
// changed, which slot is active; and the other shared state of the editor (colouring switches and
// levels, the exit confirmation).
#include <QList>
#include <QPointer>
#include <array>
#include <cstdint>

class frmHTMLChild;

constexpr int kEditorSlotCount = 100;

// The window of each slot 1..100 (slot 0 is never given to a document). An empty slot holds nullptr:
// using a slot never creates a window.
extern std::array<QPointer<frmHTMLChild>, kEditorSlotCount + 1> EditorWindowSlots;
frmHTMLChild* EditorWindows(int slot);

// Row 1: in-use flag, row 2: changed flag, per slot 0..100; row 0 and column 0 hold nothing.
extern int16_t EditorSlotFlags[3][kEditorSlotCount + 1];
extern int16_t ActiveEditorIndex;

bool AnyEditorOpen();
int16_t CountOpenEditors();
// One step of a walk over the open editors: mode -1 sets the cursor to 0 and returns 0; mode 0 steps it
// to the next slot in use. Each walk owns its cursor, so that a walk run inside another (while a question
// waits in its own event loop) cannot move it.
int16_t NextOpenEditorIndex(int16_t& cursor, const int16_t& mode);
// The open editor windows in ascending slot order, as they are now.
QList<QPointer<frmHTMLChild>> OpenEditorsInSlotOrder();
// True while the window still holds its slot: from its creation until it decides to close. Only then does
// it write the slot's flags.
bool EditorStillOpen(const frmHTMLChild* w);
void PickActiveEditor();
// The active editor window, or nullptr when no editor is open.
frmHTMLChild* ActiveEditor();

// The lowest slot whose in-use flag is 0, or 0 when all 100 are in use.
int16_t FirstFreeEditorSlot();
// The message shown when a document is refused because every slot is in use.
inline constexpr const char* kAllEditorSlotsInUse = "All 100 editor windows are in use.";

// The tag colouring's switches (elements 1..3: borders, header, body tags; 0 unused) and levels.
extern uint8_t HighlightModes[4];
struct ColorLevelsRecord {
    int16_t Red = 0;
    int16_t Green = 0;
    int16_t Blue = 0;
    int16_t Grey = 0;
};
extern ColorLevelsRecord TagColorLevels;

// Set once the user has confirmed leaving the program; never set back.
extern int16_t ExitConfirmed;

// Back to the state at program start (tests).
void ResetEditorRegistry();
