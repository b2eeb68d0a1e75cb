// The menu commands that open the search window, the memo pad, the image browser and the about window.
#include "assistants/insertion_assistants.h"
#include "editor/frmSearch.h"
#include "imagebrowser/imagebrowser.h"
#include "shell/frmInfo.h"
#include "shell/frmMemoPad.h"
#include "shell/main_window.h"

// Menu handlers that each make a single call to open the search window, the memo pad, the image
// browser, the about window or one of the insertion assistants. None of them reads or changes any
// state in this file, so each menu entry and its window are tied together only by that one
// forwarding call.
void mdiMain::mnuEditSearch_Click() {
    OpenSearchWindow();
}

void mdiMain::mnuViewMemoPad_Click() {
    OpenMemoPad();
}

void mdiMain::mnuViewImageBrowsingWindow_Click() {
    imagebrowser::ShowImageBrowser();
}

void mdiMain::mnuInfoAbout_Click() {
    ShowAboutWindow();
}

void mdiMain::mnuAssistantsInsertHyperlink_Click() {
    assistants::ShowInsertHyperlink();
}

void mdiMain::mnuAssistantsInsertImage_Click() {
    assistants::ShowInsertImage();
}

void mdiMain::mnuAssistantsInsertHorRule_Click() {
    assistants::ShowInsertHorRule();
}

void mdiMain::mnuAssistantsInsertList_Click() {
    assistants::ShowInsertListFromMenu();
}

void mdiMain::mnuAssistantsInsertTable_Click() {
    assistants::ShowInsertTable();
}

void mdiMain::mnuAssistantsInsertMetaTag_Click() {
    assistants::ShowInsertMetaTags();
}

void mdiMain::mnuAssitantsSpecialCharacters_Click() {
    assistants::ShowSpecialCharacters();
}
