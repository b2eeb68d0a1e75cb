#pragma once
// What the program sets up before its splash loads, shared by main() and the bench's fresh start.
#include "shell/startup_program.h"

#include <QList>

namespace program_start {

// The look of every window (Fusion with its own palette, the application icon), what its text boxes answer
// to a drop, the command line from the application's arguments (argc and argv as the QApplication left
// them, its own options taken out: their bytes, not their text, so that a name is never read as another),
// the installation table the start-up test checks, and the end of the program as leaving the event loop.
// Needs the QApplication.
void Prepare(const QList<InstalledFile>& installTable, int argc, char** argv);

} // namespace program_start
