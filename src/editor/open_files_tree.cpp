#include "shell/main_window.h"

void mdiMain::trwOpenFiles_Click() {}
void mdiMain::trwOpenFiles_DblClick() {}
