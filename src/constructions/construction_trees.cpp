#include "constructions/construction_trees.h"
#include "shell/main_window.h"

void mdiMain::timloadConstructions_Timer() {}

void LoadConstructionDatabases(bool&, bool&) {}
