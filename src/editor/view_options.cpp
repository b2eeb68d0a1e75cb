#include "shell/main_window.h"

void mdiMain::picHtmlTextOptions_MouseUp(int, int, double, double) {}
