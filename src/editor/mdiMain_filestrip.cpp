#include "shell/main_window.h"

void mdiMain::picLeft_MouseUp(int, int, double, double) {}
void mdiMain::mnuFilePrint_Click() {}
