#include "shell/main_window.h"

void mdiMain::CreateMenus() {}
void mdiMain::mnuFileNewFile_Click() {}
void mdiMain::mnuWindowCascade_Click() {}
void mdiMain::mnuWindowTileHoricontally_Click() {}
void mdiMain::mnuWindowTileVertitally_Click() {}
void mdiMain::mnuWindowCloseAll_Click() {}
void mdiMain::mnuWindowMinimized_Click() {}
void mdiMain::mnuWindowNormalSize_Click() {}
void mdiMain::mnuWindowMaximized_Click() {}
void mdiMain::mnuWindowAllMinimized_Click() {}
