#pragma once
// Filling the main window's two construction trees behind the loading window.

// standard: refill trwConstructions from htCon0001.htf; selfBuilt: refill trwSelfBuildedConstructions
// from htCon0002.htf in the data folder.
void LoadConstructionDatabases(bool& standard, bool& selfBuilt);
