/*
 * Holds the editor state shared by the whole program: each slot's window as a QPointer, flag rows
 * for in use and changed, the active slot, the colouring switches and levels, and the exit
 * confirmation. Open editors are counted and walked through row 1 of the flags, and windows are
 * looked up through EditorWindows.
 */
#include "editor/editor_registry.h"

#include "editor/editor_window.h"

std::array<QPointer<frmHTMLChild>, kEditorSlotCount + 1> EditorWindowSlots;
int16_t EditorSlotFlags[3][kEditorSlotCount + 1] = {};
int16_t ActiveEditorIndex = 0;
uint8_t HighlightModes[4] = {};
ColorLevelsRecord TagColorLevels;
int16_t ExitConfirmed = 0;

frmHTMLChild* EditorWindows(int slot) {
    if (slot < 0 || slot > kEditorSlotCount) return nullptr;
    // A bounds-checked lookup: outside 0..100 gives nullptr, and a QPointer whose window has been
    // destroyed gives nullptr too.
    return EditorWindowSlots[slot].data();
}

bool AnyEditorOpen() {
    for (int i = 1; i <= kEditorSlotCount; ++i)
        if (EditorSlotFlags[1][i] != 0) return true;
    return false;
}

int16_t CountOpenEditors() {
    int16_t n = 0;
    for (int i = 1; i <= kEditorSlotCount; ++i)
        if (EditorSlotFlags[1][i] != 0) ++n;
    return n;
}

int16_t NextOpenEditorIndex(int16_t& cursor, const int16_t& mode) {
    if (mode == -1) {
        cursor = 0;
        return 0;
    }
    // Mode 0 steps past the cursor before searching; any other mode but -1 searches from the
    // cursor itself, so the cursor's own slot can be returned again.
    if (mode == 0) ++cursor;
    // When no slot above the cursor is in use, the stepped cursor is returned unchanged: from 5
    // with nothing in use above it, 6 comes back although slot 6 is free.
    if (cursor > kEditorSlotCount) return cursor;
    for (int i = qMax<int>(cursor, 0); i <= kEditorSlotCount; ++i) {
        if (EditorSlotFlags[1][i] != 0) {
            cursor = static_cast<int16_t>(i);
            break;
        }
    }
    return cursor;
}

QList<QPointer<frmHTMLChild>> OpenEditorsInSlotOrder() {
    QList<QPointer<frmHTMLChild>> out;
    int16_t cursor = 0;
    const int16_t n = CountOpenEditors();
    const int16_t step = 0;
    for (int i = 0; i < n; ++i) {
        const int16_t slot = NextOpenEditorIndex(cursor, step);
        // The slot is checked again because a step that found nothing returns a slot that is not
        // in use.
        if (slot >= 1 && slot <= kEditorSlotCount && EditorSlotFlags[1][slot] != 0)
            if (frmHTMLChild* w = EditorWindows(slot)) out.append(w);
    }
    return out;
}

bool EditorStillOpen(const frmHTMLChild* w) {
    return w && EditorWindows(w->Slot()) == w;
}

void PickActiveEditor() {
    if (!AnyEditorOpen()) {
        ActiveEditorIndex = 0;
        return;
    }
    for (int i = 1; i <= kEditorSlotCount; ++i) {
        // Only a flag of exactly 1 makes a slot active; when every slot in use holds another
        // nonzero value, ActiveEditorIndex is left as it was.
        if (EditorSlotFlags[1][i] == 1) {
            ActiveEditorIndex = static_cast<int16_t>(i);
            return;
        }
    }
}

frmHTMLChild* ActiveEditor() {
    return AnyEditorOpen() ? EditorWindows(ActiveEditorIndex) : nullptr;
}

int16_t FirstFreeEditorSlot() {
    for (int i = 1; i <= kEditorSlotCount; ++i)
        if (EditorSlotFlags[1][i] == 0) return static_cast<int16_t>(i);
    return 0;
}

void ResetEditorRegistry() {
    for (auto& w : EditorWindowSlots)
        w.clear();
    for (auto& row : EditorSlotFlags)
        for (auto& f : row)
            f = 0;
    ActiveEditorIndex = 0;
    for (auto& h : HighlightModes)
        h = 0;
    TagColorLevels = ColorLevelsRecord{};
    ExitConfirmed = 0;
}
