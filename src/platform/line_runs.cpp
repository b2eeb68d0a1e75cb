/*
 * Sets up the pool that line runs are read on, and finds each run's lines. A run takes the blocks
 * whose first character lies in its stretch of kRunChars characters, so neighbouring runs neither
 * share nor skip a line.
 */
#include "platform/line_runs.h"

#include <QTextDocument>
#include <QThread>
#include <algorithm>

namespace line_runs {

QThreadPool& Pool() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
        p->setExpiryTimeout(-1); // threads made once, not again for each save
        return p;
    }();
    return *pool;
}

LineRun RunAt(const QTextDocument* doc, int k) {
    const int from = k * kRunChars;
    const int to = from + kRunChars;
    LineRun run;
    QTextBlock b = doc->findBlock(from);
    int at = b.position();
    // A block that starts before the stretch belongs to the run before it, so counting begins with
    // the next block.
    if (at < from) {
        at += b.length();
        b = b.next();
    }
    run.first = b;
    if (!b.isValid()) return run;
    run.firstLine = b.blockNumber();
    for (; at < to; b = b.next()) {
        at += b.length();
        ++run.count;
        if (!b.next().isValid()) {
            run.endsText = true;
            break;
        }
    }
    return run;
}

} // namespace line_runs
