#include "shell/main_window.h"

// The description lookup of the construction trees is built with the trees' click and insertion
// handlers; until then a tab switch shows no text.
void mdiMain::ShowConstructionDescription(int16_t, int16_t) {}
