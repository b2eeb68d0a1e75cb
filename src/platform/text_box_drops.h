#pragma once
// What every text box of every window answers to a drag and drop, one-line and multi-line alike.
// A drop that carries files (a list of URLs) is refused with the drop effect none and inserts nothing:
// a source told "move" may delete the files it dragged, and Qt's boxes answer with the source's
// proposed action, often move. Text keeps Qt's own handling, except that a drop that leaves the box
// as it was (a read-only box, a field that refuses the text) is answered none, so that the source
// keeps the text it offered.
class QMimeData;

namespace text_box_drops {

// Puts the rule in force for the whole application, once (needs the application object).
void Install();

// True when the dragged data names files or other URLs.
bool CarriesFiles(const QMimeData* data);

} // namespace text_box_drops
