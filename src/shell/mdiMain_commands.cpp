#include "shell/main_window.h"

void mdiMain::picRight_MouseUp(int, int, double, double) {}
void mdiMain::picJava_MouseUp(int, int, double, double) {}
void mdiMain::picBottom_MouseUp(int, int, double, double) {}
void mdiMain::mnuOptionsPreferences_Click() {}
void mdiMain::mnuInfoHelpManual_Click() {}
