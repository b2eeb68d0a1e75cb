/*
 * Claims a free editor slot and prepares its new window through a fixed series of steps, each
 * exposed on its own so that other ways of opening a document can reuse them. OpenInNewEditor runs
 * them in order and then puts the document's text and caption in. The slot state lives in
 * EditorSlotFlags and ActiveEditorIndex, which the rest of the editor shares. A hook set through
 * the seam runs just before the text goes in.
 */
#include "editor/new_editor_steps.h"

#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "platform/msgbox.h"
#include "platform/record_file.h"
#include "platform/rich_text_box.h"
#include "platform/vb_events.h"
#include "shell/main_window.h"
#include "shell/preferences.h"

namespace {

// Empty unless set; OpenInNewEditor calls it only when it holds a function.
std::function<void()> beforeText;

} // namespace

namespace new_editor_seam {

void SetBeforeText(std::function<void()> hook) {
    beforeText = std::move(hook);
}

} // namespace new_editor_seam

namespace new_editor {

bool RefuseWhenAllSlotsInUse() {
    // A first free slot of 0 means that no slot is free.
    if (FirstFreeEditorSlot() != 0) return false;
    MsgBox(QString::fromLatin1(kAllEditorSlotsInUse), vb::vbInformation, QStringLiteral("Information"));
    return true;
}

frmHTMLChild* ClaimFirstFreeSlot() {
    if (RefuseWhenAllSlotsInUse()) return nullptr;
    // Not 0 here, because the refusal check above has just found a free slot.
    const int16_t slot = FirstFreeEditorSlot();
    // Nothing of the slot's last document carries over.
    for (auto& row : EditorSlotFlags)
        row[slot] = 0;
    // Row 1 is the in-use flag that the open-files tree and its double-click test against 1.
    EditorSlotFlags[1][slot] = 1;
    ActiveEditorIndex = slot;
    return CreateEditorWindow(slot);
}

void ApplyEditorFont(frmHTMLChild* w) {
    const QString name = TrimBlanks(Prefs.EditorFontName);
    for (RichTextBox* box : {w->txthtml, w->rtfLineNumber}) {
        box->setFontSize(Prefs.EditorFontSize);
        box->setFontName(name);
    }
}

void PlaceLineNumberColumn(frmHTMLChild* w) {
    w->rtfLineNumber->setText(frmHTMLChild::LineNumberText(0, 200));
    w->LayOutLineNumberColumn();
}

void PlaceTextBox(frmHTMLChild* w) {
    // The box starts at x 55, beside the column, and its width and height are clamped at 0 so that
    // a tiny window gives no negative size.
    w->txthtml->setGeometry(55, w->txthtml->y(), std::max(0, w->ScaleWidth() - w->rtfLineNumber->width()),
                            std::max(0, w->ScaleHeight() + 1));
    w->update();
}

void RelayoutPanel() {
    mdiMain& main = MainWindow();
    // Setting the panel width to its current value is enough to make the panel lay itself out
    // again.
    main.setPanelWidthTwips(main.PanelWidthTwips());
}

void FocusText(frmHTMLChild* w) {
    w->txthtml->setFocus();
    vb::DoEvents();
    // The top goes to -1 only after the focus events have run.
    w->txthtml->move(w->txthtml->x(), -1);
}

void Widen(frmHTMLChild* w) {
    w->setWidth(w->Width() + 100);
}

frmHTMLChild* OpenInNewEditor(const Document& doc, bool widen) {
    // Keys typed meanwhile wait until the text is in: handled between the steps, they would go into the
    // empty box that the text then replaces.
    vb::HoldUserInput hold;
    // nullptr means the user has already been told that every slot is in use.
    frmHTMLChild* w = ClaimFirstFreeSlot();
    if (!w) return nullptr;
    ApplyEditorFont(w);
    PlaceLineNumberColumn(w);
    PlaceTextBox(w);
    RelayoutPanel();
    FocusText(w);
    if (widen) Widen(w);
    // The hook runs after all the layout and focus steps and before the text goes in.
    if (beforeText) beforeText();
    w->SetDocumentText(doc.text, doc.format, doc.otherLineEnds);
    w->setCaption(doc.caption);
    return w;
}

} // namespace new_editor
