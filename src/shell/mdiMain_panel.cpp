#include "shell/main_window.h"

void mdiMain::SetTitlebarColor(int16_t) {}
void mdiMain::picRightWindows_Resize() {}
void mdiMain::cmdSizing_Click(int) {}
void mdiMain::cbrTop_Change() {}

void ApplyPanelFontSize() {}
