#pragma once
// The windows of the constructions library that the main window opens: the constructions browser and
// the quickbar with its editor.

namespace constructions {

// View > Constructions Window: shows the browser (loading and filling it when it is not open).
void ShowConstructionsBrowser();
// The window strip's browser cell: the busy pointer, the browser shown, its tree focused and the window
// brought forward; the normal pointer is back afterwards also when the browser was already open.
void OpenConstructionsBrowserFromStrip();
// Closes the browser and its search window; nothing happens when it is not open.
void UnloadConstructionsBrowser();
// Closes the search window alone.
void UnloadConstructionsSearch();

// View > Quickbar: shows the quickbar; when its list holds two or more entries the first is chosen.
void ShowQuickBar();
// Closes the quickbar; nothing happens when it is not open.
void UnloadQuickBar();
// View > Quickbar Editor: shows the quickbar editor modally and unloads it when it closes.
void ShowQuickbarEditor();

} // namespace constructions
