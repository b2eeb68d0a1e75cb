#pragma once
// The six drawn toolbar strips of the main window.

namespace mPublic {
// Flattens every cell of all six strips.
void ResetToolbarButtons();
} // namespace mPublic
