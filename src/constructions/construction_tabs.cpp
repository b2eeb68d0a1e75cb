#include "shell/main_window.h"

void mdiMain::DrawConstructionsTabs(int16_t) {}
void mdiMain::DrawDescriptionTabs(int16_t) {}
void mdiMain::picConstructionsTab_MouseDown(int, int, double, double) {}
void mdiMain::picConstructionsTab_GotFocus() {}
void mdiMain::picConstructionsTab_Resize() {}
void mdiMain::picTagDescription_MouseDown(int, int, double, double) {}
void mdiMain::picTagDescription_Resize() {}
void mdiMain::picTagDescription_GotFocus() {}
void mdiMain::picTagDescription_LostFocus() {}
