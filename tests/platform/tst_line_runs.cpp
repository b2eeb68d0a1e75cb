// Reading a document's lines in runs on the pool: however the reading ends, also by an exception out of
// a read or out of take, no run is under way or yet to start once the caller has control back, since
// the reads use the caller's objects (a save's encoder settings, its line ends, its document).
#include "platform/line_runs.h"

#include <QScopeGuard>
#include <QTextDocument>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <new>

namespace {

// About forty runs of short lines: many more than the pool keeps under way at once.
QString manyRuns() {
    const QString line = QString(63, u'x') + u'\n';
    return line.repeated(40 * line_runs::kRunChars / line.size());
}

} // namespace

class tst_line_runs : public QObject {
    Q_OBJECT

private slots:
    // A read throws on one run (a run's std::bad_alloc), or take throws at one result (the writer's):
    // the exception reaches the caller only once every other run has ended. The other reads are slow, so
    // that any run left going is still going when the caller has the exception.
    void noRunOutlivesAnException_data() {
        QTest::addColumn<int>("throwingRead"); // the run whose read throws; -1: none
        QTest::addColumn<int>("throwingTake"); // the result at which take throws; -1: none
        QTest::newRow("the first run's read throws") << 0 << -1;
        QTest::newRow("a later run's read throws") << 5 << -1;
        QTest::newRow("take throws at the first result") << -1 << 0;
        QTest::newRow("take throws at a later result") << -1 << 5;
    }
    void noRunOutlivesAnException() {
        QFETCH(int, throwingRead);
        QFETCH(int, throwingTake);
        const QTextDocument doc(manyRuns());
        const int throwingLine = throwingRead < 0 ? -1 : line_runs::RunAt(&doc, throwingRead).firstLine;
        std::atomic<int> underWay{0};
        std::atomic<bool> returned{false};
        std::atomic<int> endedAfterReturn{0};
        const auto read = [&](const line_runs::LineRun& run) {
            ++underWay;
            const auto ended = qScopeGuard([&] {
                if (returned) ++endedAfterReturn;
                --underWay;
            });
            if (run.firstLine == throwingLine) throw std::bad_alloc();
            QThread::msleep(100);
            return run.firstLine;
        };
        int taken = 0;
        const auto take = [&](int) {
            if (taken++ == throwingTake) throw std::bad_alloc();
            return true;
        };
        bool thrown = false;
        try {
            line_runs::ForEachRun(&doc, read, take);
        } catch (...) {
            thrown = true;
        }
        returned = true;
        const int underWayOnReturn = underWay;
        // Any run left going ends before the document and the counters go.
        line_runs::Pool().waitForDone();
        QVERIFY(thrown);
        QCOMPARE(underWayOnReturn, 0);
        QCOMPARE(endedAfterReturn.load(), 0);
    }
};

QTEST_MAIN(tst_line_runs)
#include "tst_line_runs.moc"
