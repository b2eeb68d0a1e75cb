/*
 * Entry points that open each insertion assistant through ShowAssistant when an editor is open,
 * and that unload a loaded assistant through the holder of its form type.
 */
#include "assistants/insertion_assistants.h"

#include "assistants/frmInsertHorRule.h"
#include "assistants/frmInsertImage.h"
#include "assistants/frmInsertLink.h"
#include "assistants/frmInsertList.h"
#include "assistants/frmInsertTable.h"
#include "assistants/frmMetaTags.h"
#include "assistants/frmSpecialCharacters.h"
#include "editor/editor_registry.h"

namespace assistants {

void ShowInsertHyperlink() {
    if (AnyEditorOpen()) ShowAssistant<frmInsertLink>();
}

void ShowInsertImage() {
    if (AnyEditorOpen()) ShowAssistant<frmInsertImage>();
}

void ShowInsertHorRule() {
    if (AnyEditorOpen()) ShowAssistant<frmInsertHorRule>();
}

void ShowInsertList(int listType) {
    if (!AnyEditorOpen()) return;
    // Any list type other than 1 is treated as 0 (unsorted); for example, 2 opens an unsorted
    // list.
    const int type = listType == 1 ? 1 : 0;
    // The lambda receives the window and sets both the list type and whether the numbering style
    // frame can be used.
    ShowAssistant<frmInsertList>([type](frmInsertList* w) {
        w->optListType.Select(type);
        w->fraNumberingStyle->setEnabled(type == 1);
    });
}

void ShowInsertListFromMenu() {
    if (!AnyEditorOpen()) return;
    // Only the list type is set here; the numbering frame is not touched.
    ShowAssistant<frmInsertList>([](frmInsertList* w) { w->optListType.Select(0); });
}

void ShowInsertTable() {
    if (AnyEditorOpen()) ShowAssistant<frmInsertTable>();
}

void ShowInsertMetaTags() {
    if (AnyEditorOpen()) ShowAssistant<frmMetaTags>();
}

void ShowSpecialCharacters() {
    if (AnyEditorOpen()) ShowAssistant<frmSpecialCharacters>();
}

void UnloadMetaTags() {
    Forms<frmMetaTags>::holder().Unload();
}
void UnloadInsertTable() {
    Forms<frmInsertTable>::holder().Unload();
}
void UnloadInsertList() {
    Forms<frmInsertList>::holder().Unload();
}
void UnloadInsertLink() {
    Forms<frmInsertLink>::holder().Unload();
}

} // namespace assistants
