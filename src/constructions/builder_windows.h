#pragma once
// The builder of self-built constructions and their export, as the main window opens them.

namespace constructions {

// Loads the builder: it fills its tree behind the loading window and shows itself modally, so this returns
// only when the builder has closed (which reloads the main window's self-built tree) and been unloaded.
void ShowSelfConstructionBuilder();
// The window strip's way in: the busy pointer first (the builder's load puts the normal one back), an
// open quickbar closed, then the builder, then the constructions pane shows the self-built tree.
void OpenSelfConstructionBuilderFromStrip();
// Closes an open builder through its own close handling (it reloads the main window's self-built tree)
// and unloads it; nothing when it is not open.
void UnloadSelfConstructionBuilder();

// Shows the export window modally, without owner; every opening starts from its designed state.
void ShowExportWindow();

} // namespace constructions
