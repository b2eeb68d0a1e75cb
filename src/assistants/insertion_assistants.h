#pragma once
// The insertion assistants' entry points: each shows its window modally, without an owner, and only
// while an editor is open (otherwise it does nothing and says nothing).
namespace assistants {

void ShowInsertHyperlink();
void ShowInsertImage();
void ShowInsertHorRule();
// The tag toolbar's list cells: 0 unsorted (numbering frame disabled), 1 sorted (numbering frame enabled).
void ShowInsertList(int listType);
// The Assistants menu's list entry: "Unsorted list" selected, the frames as the selection leaves them.
void ShowInsertListFromMenu();
void ShowInsertTable();
void ShowInsertMetaTags();
void ShowSpecialCharacters();

// The exit sequence's closes; a window that is not loaded is left alone.
void UnloadMetaTags();
void UnloadInsertTable();
void UnloadInsertList();
void UnloadInsertLink();

} // namespace assistants
