#pragma once
// Insertion into the active editor: the one road by which the assistants, the construction trees, the
// quickbar and the colour window put text into the document.
#include <QString>

class RichTextBox;

namespace insertion {

// The text control of the active editor, or nullptr when no editor is open.
RichTextBox* ActiveTextBox();

// Replaces the selection of the active editor (or inserts at the caret) with text. A CR LF or a lone
// CR in text becomes one line end of the control. The caret ends directly behind what was inserted,
// nothing selected, and the document counts as changed. False, and nothing done, when no editor is
// open.
bool ReplaceSelection(const QString& text);

// text with CR LF and lone CR turned into the control's line end ("\n").
QString ToControlLineEnds(const QString& text);

} // namespace insertion
