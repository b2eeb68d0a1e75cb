#pragma once
// What Qt's own dialogs do in this program, whichever window opens them (the open and save dialogs, the
// printer dialog's file chooser):
// - they are Qt's dialogs, not the desktop's, so that the rules below hold everywhere;
// - a file dialog tells what it lists by names and status alone (NameOnlyFileIcons);
// - every message box shows its text as plain text. Qt's dialogs build their questions by putting a
//   file's name into the text, and a box would draw a name that looks like markup ("<b>x.html",
//   "a&amp;.html") as markup, naming another file than the one the answer acts on.

class QFileDialog;

namespace qt_dialogs {

// Puts the rules in force for the whole application, once (needs the application object).
void Install();

// Makes a file dialog list by names and status alone. Call it before the dialog is given a file to
// select: selecting one looks at it at once.
void ListByNameAndStatus(QFileDialog* dialog);

} // namespace qt_dialogs
