#include "shell/main_window.h"

void mdiMain::OpenFileInNewEditor(const QString&) {}
void mdiMain::mnuFileOpen_Click() {}
void mdiMain::mnuFileSave_Click() {}
void mdiMain::mnuFileSaveAs_Click() {}
void mdiMain::mnuFileSaveAll_Click() {}
void mdiMain::mnuEditCut_Click() {}
void mdiMain::mnuEditCopy_Click() {}
void mdiMain::mnuEditPaste_Click() {}
void mdiMain::mnuEditClearClipboard_Click() {}
void mdiMain::mnuEditSelectAll_Click() {}
void mdiMain::MDIForm_OLEDragDrop(const QStringList&) {}
