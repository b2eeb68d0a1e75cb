/*
 * Maps each named system colour to one role of the application palette, always in its active
 * group, so every window reads these colours from one place.
 */
#include "platform/system_colors.h"

#include <QApplication>
#include <QPalette>

namespace {
// Read anew on each call, so a palette change shows in the next colour asked for.
QPalette pal() { return QApplication::palette(); }
} // namespace

namespace syscolors {

QColor ThreeDLight() { return pal().color(QPalette::Active, QPalette::Button); }
QColor Window() { return pal().color(QPalette::Active, QPalette::Base); }
QColor ActiveCaption() { return pal().color(QPalette::Active, QPalette::Highlight); }
QColor ActiveCaptionText() { return pal().color(QPalette::Active, QPalette::HighlightedText); }
QColor InactiveCaption() { return pal().color(QPalette::Active, QPalette::Mid); }
// Same palette role as ButtonFace, so the two always change together.
QColor InactiveCaptionText() { return pal().color(QPalette::Active, QPalette::Window); }
QColor AppWorkspace() { return pal().color(QPalette::Active, QPalette::Dark); }
QColor ButtonFace() { return pal().color(QPalette::Active, QPalette::Window); }
QColor InactiveBorder() { return pal().color(QPalette::Active, QPalette::Midlight); }

} // namespace syscolors
