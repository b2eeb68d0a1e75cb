#pragma once
// The steps that set up a new editor window, shared by every way a document comes into the editor:
// the open dialog, a drop on the main window, the command line and the new-document window.
//
//   N1      ClaimFirstFreeSlot   first free slot: in-use flag, active slot, the window with its Tag
//   N2      ApplyEditorFont      the editor font of Prefs (as in memory) for the text and the column
//   N3, N4  PlaceLineNumberColumn the column at its place with "1:" to "200:"
//   N5, N6  PlaceTextBox          the text box beside it
//   N7      RelayoutPanel         the right-hand panel laid out again
//   N8, N9  FocusText             the text takes the focus; its top at -1
//   N10     Widen                 the window 100 twips wider, which runs its own layout
//   N11     the text (frmHTMLChild::SetDocumentText), N12 the caption, N13 RefreshOpenFilesTree
#include "platform/document_text.h"

#include <QString>
#include <functional>

class frmHTMLChild;

namespace new_editor {

// N1. Shows "All 100 editor windows are in use." and returns nullptr when no slot is free; the slot's
// changed flag is not touched.
frmHTMLChild* ClaimFirstFreeSlot();
// True, after telling the user, when all 100 slots are in use.
bool RefuseWhenAllSlotsInUse();

void ApplyEditorFont(frmHTMLChild* w);
void PlaceLineNumberColumn(frmHTMLChild* w);
void PlaceTextBox(frmHTMLChild* w);
void RelayoutPanel();
void FocusText(frmHTMLChild* w);
void Widen(frmHTMLChild* w);

// A document on its way into a new window.
struct Document {
    QString caption; // the path as it was delivered (or "<unsaved>")
    QString text;
    DocumentFormat format;
    QList<OtherLineEnd> otherLineEnds = {}; // line ends that differ from the document's own
};

// N1 to N12 for a document read from a file (N10 only when widen is set). The caller rebuilds the
// open-files tree (N13). nullptr when all slots are in use.
frmHTMLChild* OpenInNewEditor(const Document& doc, bool widen);

} // namespace new_editor

namespace new_editor_seam {

// While set, OpenInNewEditor calls it right before the text goes in, where a slow open lingers.
void SetBeforeText(std::function<void()> hook);

} // namespace new_editor_seam
