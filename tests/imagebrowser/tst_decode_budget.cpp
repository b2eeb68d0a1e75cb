// The memory budget the picture reads share: the reads the user asked for go before the grid's.
#include "imagebrowser/decode_budget.h"

#include <QMutex>
#include <QScopeGuard>
#include <QStringList>
#include <QThread>
#include <QtTest>
#include <memory>

using Priority = DecodeBudget::Priority;

class tst_decode_budget : public QObject {
    Q_OBJECT

private slots:
    // While an asked read waits for memory, a grid read waits too, even for a part that is free now;
    // once the grid's running decodes give theirs back, the asked read goes first.
    void askedReadsGoFirst() {
        DecodeBudget budget(10);
        budget.Acquire(6, Priority::Grid); // the grid's decodes now running
        QMutex mutex;
        QStringList order;
        const auto take = [&](int mb, Priority p, const QString& who) {
            return QThread::create([&budget, &mutex, &order, mb, p, who] {
                budget.Acquire(mb, p);
                {
                    QMutexLocker lock(&mutex);
                    order << who;
                }
                budget.Release(mb);
            });
        };
        std::unique_ptr<QThread> asked(take(8, Priority::Asked, QStringLiteral("asked")));
        // 3 of the 4 now free: enough for the grid read to go at once but for the asked one; and, once the
        // asked one holds its 8, not enough until it has noted its turn and given them back.
        std::unique_ptr<QThread> grid(take(3, Priority::Grid, QStringLiteral("grid")));
        bool released = false;
        const auto end = qScopeGuard([&] {
            if (!released) budget.Release(6);
            asked->wait();
            grid->wait();
        });
        asked->start();
        QTRY_COMPARE(budget.Waiting(Priority::Asked), 1);
        grid->start();
        QTRY_COMPARE(budget.Waiting(Priority::Grid), 1);
        QVERIFY(order.isEmpty());
        released = true;
        budget.Release(6);
        QVERIFY(asked->wait(10000) && grid->wait(10000));
        QCOMPARE(order, (QStringList{"asked", "grid"}));
    }
};

QTEST_MAIN(tst_decode_budget)
#include "tst_decode_budget.moc"
