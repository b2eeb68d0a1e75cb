// The menu commands that open the search window, the memo pad, the image browser and the about window.
#include "editor/frmSearch.h"
#include "imagebrowser/imagebrowser.h"
#include "shell/frmInfo.h"
#include "shell/frmMemoPad.h"
#include "shell/main_window.h"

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
