#pragma once
// What Qt shows of a text, worked out apart from the code under test: the oracle for names that must be
// shown exactly, whatever they hold.
#include <QString>

class QWidget;

namespace shown_text {

// A tooltip: drawn as rich text where it looks like HTML, else as it is.
QString ToolTip(const QString& tip);
// A button's or option's caption: "&&" shows as "&", a single "&" is taken away (it marks the key).
QString Caption(const QString& caption);
// The title that a top-level window hands to the window system (null when it has no native window yet).
QString Title(const QWidget* window);

} // namespace shown_text
