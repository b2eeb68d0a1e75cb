#include "editor/open_files_tree.h"
#include "shell/main_window.h"

void mdiMain::trwOpenFiles_Click() {}
void mdiMain::trwOpenFiles_DblClick() {}

void RefreshOpenFilesTree() {}
