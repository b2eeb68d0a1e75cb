#include "shell/main_window.h"

void mdiMain::mnuFileQuit_Click() {}
bool mdiMain::MDIForm_QueryUnload(int) { return true; }
