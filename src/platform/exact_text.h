#pragma once
// Texts such as file names shown exactly as they are. Qt reads some texts as more than their characters:
// "[*]" in a window title marks where its changed-marker goes, a text that looks like HTML is drawn as rich
// text in a tooltip, and an "&" in a button's caption marks the next letter as its key.
#include <QString>

class QWidget;

namespace exact_text {

// Sets the window's title so that it shows the text exactly; TitleOf gives that text back.
void SetTitle(QWidget* window, const QString& title);
QString TitleOf(const QWidget* window);

// A tooltip that shows the text itself, even where it looks like HTML.
QString ToolTip(const QString& text);
// A button's or option's caption that shows every "&" and gives no letter as its key.
QString Caption(const QString& text);

} // namespace exact_text
