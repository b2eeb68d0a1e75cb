#pragma once
// Window and shell utilities that many windows share.
#include <QString>
#include <cstdint>

class QWidget;

namespace mPublic {

// onTop exactly True (-1): the window stays above all ordinary windows and is raised and activated.
// Any other value: it goes back among them, is not activated, and 0 is returned. Position, size and
// visibility stay as they were. Returns a non-zero value when the window was made topmost; callers
// ignore it.
int32_t SetTopmost(QWidget* window, int16_t onTop);

// Full path of the program the desktop opens the file with, or "" when the file does not exist,
// has no associated program, or is itself a program (a file the user may execute, or an association
// naming the file itself, letter case ignored).
QString FindAssociatedExecutable(const QString& file);

// The normal mouse pointer back, however often the busy one was set.
void NormalPointer();

} // namespace mPublic
