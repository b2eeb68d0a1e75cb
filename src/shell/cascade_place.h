#pragma once
// Where a new editor window goes in the free work area: a cascade from the area's top left corner,
// stepping down and right, begun again at the corner when the next place would leave the area. All
// lengths are twips; positions are relative to the area's top left corner.
#include "shell/window_arrangement.h"

namespace window_arrangement {

// One step of the cascade, down and right: about the height of a child window's title bar.
inline constexpr int kCascadeStep = 375;

struct Position {
    int left = 0;
    int top = 0;
    bool operator==(const Position&) const = default;
};

// The place of the window that comes order-th (from 0) into the cascade, for a window of the given
// outer size. The cascade holds as many places as fit the window wholly inside the area, and order
// runs round them. A window wider or higher than the area has only the corner.
Position CascadePlace(const WorkArea& area, int width, int height, int order);

} // namespace window_arrangement
