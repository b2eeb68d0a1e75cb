#pragma once
// The leanest ways Qt offers for the program's jobs on documents, which the cases time in the same run
// as the program's own, so that their figures are ratios that do not move with the machine's speed.
#include <QFont>
#include <QSize>
#include <QString>

class QTextDocument;

namespace bench_bare {

// Qt's leanest open, in milliseconds: the file read whole and decoded, the text set into a
// QPlainTextEdit while it is hidden (a shown one lays out again as the text goes in), then shown and
// painted; in the editor's font and size.
double OpenMs(const QString& path, const QFont& font, QSize size);

// Qt's leanest safe save of a document's text, in milliseconds, as UTF-8 with CR LF line ends: a
// QSaveFile fed a piece at a time by a QStringEncoder, so that no second copy of the whole text is made.
// Two ways to reach the text, and the faster counts: the lines one by one, or one raw copy cut at its
// line breaks. The file must come out as large as expected, or the baseline did another job.
double SafeSaveMs(const QTextDocument* doc, const QString& path, qint64 expectedBytes);

} // namespace bench_bare
