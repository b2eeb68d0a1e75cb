#pragma once
// A document's text read in runs of whole lines on a pool of threads, the results handed back in the
// text's order: Qt has no public way to read a document's text in pieces without looking each line's
// block up again in its trees, which took most of a large save on one core.
#include <QFuture>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextDocument>
#include <QThreadPool>
#include <QtConcurrent>
#include <deque>
#include <type_traits>

namespace line_runs {

// A run of whole lines of a document, read on a thread of the pool.
struct LineRun {
    QTextBlock first;
    int firstLine = 0;
    int count = 0;
    bool endsText = false; // holds the text's last line
};

// About this many characters to a run: a few thousand runs for a large document, each a small piece.
constexpr int kRunChars = 1 << 15;

// The pool the runs are read on: its own, never destroyed, its threads made once (Qt's shared pool also
// paints).
QThreadPool& Pool();

// The run of the k-th stretch of kRunChars characters: the lines whose first character falls in it (none
// where one long line covers the whole stretch). Found on the thread that reads it, so that no thread
// walks the whole text to cut it.
LineRun RunAt(const QTextDocument* doc, int k);

// Cuts the text into runs of whole lines, makes read(run) of each on the pool, and hands the results to
// take(result) on this thread in the text's order, until take returns false. Twice as many runs as
// threads are under way at once, so that the cores stay busy and the pieces in memory few. Nothing may
// change the document meanwhile; reading its blocks changes nothing in it. An exception out of a read
// (one QtConcurrent passes on as QUnhandledException) or out of take comes through once no run is left
// going.
template <class Read, class Take> bool ForEachRun(const QTextDocument* doc, const Read& read, const Take& take) {
    using Result = std::invoke_result_t<Read, const LineRun&>;
    QThreadPool& pool = Pool();
    const size_t ahead = size_t(2 * pool.maxThreadCount());
    const int runs = (doc->characterCount() + kRunChars - 1) / kRunChars; // an empty text is one empty line
    std::deque<QFuture<Result>> running;
    // The reads use the caller's objects, so none may still be going once this returns or throws (a
    // read's exception, which the pool keeps and takeResult throws again, or take's own). Waited for
    // quietly: another run's kept exception must not come through while one is already on its way.
    const auto waitForAll = qScopeGuard([&running] {
        for (QFuture<Result>& f : running) {
            try {
                f.waitForFinished();
            } catch (...) {
            }
        }
    });
    int next = 0;
    bool ok = true;
    while (ok && (next < runs || !running.empty())) {
        for (; next < runs && running.size() < ahead; ++next) {
            // The place first, so that a run once started is always in the list waited for.
            running.emplace_back();
            running.back() = QtConcurrent::run(&pool, [doc, k = next, &read] { return read(RunAt(doc, k)); });
        }
        QFuture<Result> first = std::move(running.front());
        running.pop_front();
        ok = take(first.takeResult());
    }
    return ok;
}

} // namespace line_runs
