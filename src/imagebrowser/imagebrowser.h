#pragma once
// What the image browser offers the rest of the program.

namespace imagebrowser {

// Shows the image browser as a child window of the main window (View > Image Browser Window, the
// window strip's third cell): loads it when it is not loaded, else only brings it forward.
void ShowImageBrowser();
bool ImageBrowserLoaded();
// Closes it (the exit sequence); nothing is saved.
void UnloadImageBrowser();

} // namespace imagebrowser
