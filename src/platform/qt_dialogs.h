#pragma once
// What Qt's own dialogs and file lists do in this program, whichever window opens them (the open and save
// dialogs, the printer dialog with its output-file field and its file chooser):
// - they are Qt's dialogs, not the desktop's, so that the rules below hold everywhere;
// - every list of files (a file dialog's, a file field's completions) tells what it lists by names and
//   status alone (NameOnlyFileIcons), never by reading a file;
// - every message box shows its text as plain text. Qt's dialogs build their questions by putting a
//   file's name into the text, and a box would draw a name that looks like markup ("<b>x.html",
//   "a&amp;.html") as markup, naming another file than the one the answer acts on.

class QFileDialog;
class QFileSystemModel;

namespace qt_dialogs {

// Puts the rules in force for the whole application, once. Needs the application object: called before
// it exists, it stops the program, since the rules would silently be missing.
void Install();

// Makes a file dialog, or any file model, list by names and status alone. Needed before the event loop
// hands the model the listing of its folder, which its background reader sends as a queued signal.
void ListByNameAndStatus(QFileDialog* dialog);
void ListByNameAndStatus(QFileSystemModel* model);

} // namespace qt_dialogs
