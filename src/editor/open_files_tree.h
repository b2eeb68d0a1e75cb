#pragma once
// The open-files tree of the main window's panel.

// Empties trwOpenFiles and builds it again from the slots in use.
void RefreshOpenFilesTree();
