#include "shell/main_window.h"
#include "shell/toolbar_strips.h"

void mdiMain::picRight_MouseMove(int, int, double, double) {}
void mdiMain::picLeft_MouseMove(int, int, double, double) {}
void mdiMain::picJava_MouseMove(int, int, double, double) {}
void mdiMain::picBottom_MouseMove(int, int, double, double) {}
void mdiMain::picButtons_MouseMove(int, int, double, double) {}
void mdiMain::picHtmlTextOptions_MouseMove(int, int, double, double) {}
void mdiMain::picRight_MouseDown(int, int, double, double) {}
void mdiMain::picLeft_MouseDown(int, int, double, double) {}
void mdiMain::picJava_MouseDown(int, int, double, double) {}
void mdiMain::picBottom_MouseDown(int, int, double, double) {}
void mdiMain::picButtons_MouseDown(int, int, double, double) {}
void mdiMain::picHtmlTextOptions_MouseDown(int, int, double, double) {}
void mdiMain::picRight_LostFocus() {}
void mdiMain::picLeft_LostFocus() {}
void mdiMain::picJava_LostFocus() {}
void mdiMain::picBottom_LostFocus() {}
void mdiMain::picButtons_LostFocus() {}
void mdiMain::picHtmlTextOptions_LostFocus() {}

namespace mPublic {
void ResetToolbarButtons() {}
} // namespace mPublic
