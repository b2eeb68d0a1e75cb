#include "shell/main_window.h"

void mdiMain::timloadConstructions_Timer() {}
