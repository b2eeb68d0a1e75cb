#pragma once
// Entry points of the insertion assistants of this unit, for the main window's menus, its tag toolbar
// and the exit sequence. Every Show* that inserts into a document expects an open editor; the callers check for one.
#include <QColor>

class QComboBox;

namespace assistants {

// "Insert Frame", modal without owner; unloaded when it closes, so every opening starts afresh.
void ShowInsertFrame();

// "Color Selection Window", modal without owner. OK hides it (it keeps its colour and value for the
// next opening); Cancel, Escape and the close box unload it.
void ShowColorWindow();
void UnloadColorWindow();

// The font-colour popup, modal without owner, only while the main window takes input.
void ShowFontColors();
void UnloadFontColors();

// The background colour of the main window's font-colour drop-down box.
void SetFontColorBoxColor(const QColor& c);
QColor FontColorBoxColor();

// A release on the tag toolbar at x pixels from its left edge: runs the cell under x.
void TagToolbar_MouseUp(double x);

} // namespace assistants
