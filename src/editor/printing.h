#pragma once
// Printing a text as one job on the program's printer, and the number of lines a text control shows.
#include <QList>
#include <QString>
#include <cstdint>

class QWidget;

// Prints the text, followed by a line end, in fontSize points on ThePrinter() and finishes the job:
// every call is one print job. Lines longer than the page wrap, and a text longer than a page goes on
// over as many pages as it needs. Every step is tried even after one failed; false, with the reason of
// the last failure in *error, when the job did not reach the printer whole.
bool PrintText(const QString& text, int16_t fontSize, QString* error = nullptr);

// How many lines of the box's font fit into its height, plus 2; 0 when that cannot be worked out. The
// box's parent window serves as the measuring surface: it takes the box's font for the measuring and
// gets its own font name back afterwards, its size rounded to whole points.
int32_t CountVisibleLines(QWidget* box);

namespace print_seam {

// What each job of PrintText was given and what became of it, while recording.
struct Job {
    QString text;
    int fontSize = 0;
    int pages = 0;
    bool ok = false;
};

void BeginRecording();
void EndRecording();
QList<Job>& History();

} // namespace print_seam
