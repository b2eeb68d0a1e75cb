// The timer keeps to the millisecond (a coarse timer fires up to 5 % early).
#include "platform/vb_timer.h"

#include <QtTest>

class tst_vb_timer : public QObject {
    Q_OBJECT

private slots:
    void precise() {
        VbTimer t;
        t.setInterval(5000);
        t.setEnabled(true);
        QCOMPARE(t.TimerType(), Qt::PreciseTimer);
    }
};

QTEST_MAIN(tst_vb_timer)
#include "tst_vb_timer.moc"
