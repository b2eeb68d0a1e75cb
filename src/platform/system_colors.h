#pragma once
// The system colours the windows name, taken from the application palette in one place.
#include <QColor>

namespace syscolors {

QColor ThreeDLight();          // background of the drawn strips and the panel
QColor Window();               // COLOR_WINDOW
QColor ActiveCaption();        // active title bar
QColor ActiveCaptionText();    // active title text
QColor InactiveCaption();      // inactive title bar
QColor InactiveCaptionText();  // inactive title text
QColor AppWorkspace();         // free area of the main window
QColor ButtonFace();           // face of buttons and of the drawn tab strips' background
QColor InactiveBorder();       // border of inactive windows; the message grid's header cells

} // namespace syscolors
