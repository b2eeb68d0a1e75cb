#pragma once
// Preview and Java tools: what the main window's menus and strips call.
#include "tools/message_window_placement.h"

#include <QString>

namespace tools {

// File > Show Preview and the file strip's preview cell: the active document in the file-binding
// application, the other previewer or the program the desktop associates with it.
void ShowPreview();

// Info > Help Manual and the help strip's first cell: help/index.htm of the program folder in the
// program the desktop associates with it.
void OpenHelpManual();

// Java > Compile: the active Java document (as it is on disk) through the compiler named in the
// preferences, its messages in the compiler-message window.
void CompileActiveDocument();

// Java > Applet Viewer: the active HTML document (as it is on disk) in the applet viewer named in the
// preferences, started in the document's folder.
void StartAppletViewer();

// Where the compile command docks the compiler-message window in the main window as it is now.
message_window_placement::Placement CompilerMessageWindowPlace();

// The compiler's output file in the private temporary folder; "" when there is no such folder.
QString CompilerOutputPath();

// Closes the compiler-message window when it is open (its own close handling runs).
void UnloadCompilerMessageWindow();

} // namespace tools
