#pragma once
// The two insertion roads that keep the editor's selected text in the document (the others replace
// the selection through insertion::ReplaceSelection). Offsets are whole-document character counts of
// the text as inserted, a line end counting one.
#include <QString>

namespace assistants {

// text goes in at the start of the selection, the selected text follows it unselected, and the caret
// ends directly after the inserted text. False when no editor is open.
bool InsertAtSelectionStart(const QString& text);

// tag goes in at the caret, or in front of the selected text, which stays in place unselected; the
// caret ends after the tag, or after the formerly selected text. False when no editor is open.
bool InsertBeforeSelection(const QString& tag);

} // namespace assistants
