#pragma once
// What every text box of every window answers to a drag and drop, one-line and multi-line alike.
// A drop that carries files (a list of URLs) is refused with the drop effect none and inserts nothing:
// a source told "move" may delete the files it dragged, and Qt's boxes answer with the source's
// proposed action, often move. Text keeps Qt's own handling, except that text a box refuses (see
// SetRefusal) is refused as files are, and a drop that leaves the box as it was (a read-only box) is
// answered none, so that the source keeps the text it offered. An X11 source acts on the answer it had
// while the drag moved, so a refusal must be known before the drop.
#include <functional>

class QMimeData;
class QString;
class QWidget;

namespace text_box_drops {

// Puts the rule in force for the whole application, once (needs the application object).
void Install();

// True when the dragged data names files or other URLs.
bool CarriesFiles(const QMimeData* data);

// What the box refuses to take from a drop, whatever the place (a field that stores no more than so many
// characters): refuses(text) is asked while the drag moves over it; text moved within the box itself is
// left to the box. Gone with the box.
void SetRefusal(QWidget* box, std::function<bool(const QString& dropped)> refuses);
// The box refuses every drop, its own text moved within it included (the editor's text). Gone with the box.
void RefuseEveryDrop(QWidget* box);

} // namespace text_box_drops
