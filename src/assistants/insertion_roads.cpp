/*
 * Inserts text into the active editor's text box in front of its selection and keeps the selected
 * text. It first moves the selection start, then replaces the now empty selection.
 */
#include "assistants/insertion_roads.h"

#include "editor/insertion.h"
#include "platform/rich_text_box.h"

namespace assistants {

bool InsertAtSelectionStart(const QString& text) {
    RichTextBox* box = insertion::ActiveTextBox();
    if (!box) return false;
    // Setting the start to its own value leaves an empty selection there, so the replacement adds
    // text without removing any.
    box->setSelStart(box->SelStart());
    return insertion::ReplaceSelection(text);
}

bool InsertBeforeSelection(const QString& tag) {
    RichTextBox* box = insertion::ActiveTextBox();
    if (!box) return false;
    const int p = box->SelStart();
    const int n = box->SelLength();
    box->setSelStart(p);
    insertion::ReplaceSelection(tag);
    // The caret moves past the tag, measured with the control's line ends, and past the old
    // selection; for example, p 10, a tag of 3 and n 5 give 18.
    if (n != 0) box->setSelStart(p + int(insertion::ToControlLineEnds(tag).size()) + n);
    // True even when the replacement itself reports failure.
    return true;
}

} // namespace assistants
