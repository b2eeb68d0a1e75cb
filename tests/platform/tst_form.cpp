// One live instance per window class: loaded on first use, kept while hidden, loaded anew after Unload.
#include "platform/form.h"

#include <QtTest>

namespace {

int g_loads = 0;
int g_destroyed = 0;

class frmProbe : public QWidget {
public:
    ~frmProbe() override { ++g_destroyed; }
    void Form_Load() {
        ++g_loads;
        Tag = QStringLiteral("designed");
    }
    QString Tag;

    // A handler that lets events run: the user's close arrives as a queued event meanwhile.
    // Returns how many steps ran before it noticed the unload.
    int RunLongLoop(int steps) {
        FormBusy busy(this);
        int done = 0;
        for (int i = 0; i < steps; ++i) {
            Tag = QString::number(i); // touches the window: must never be freed memory here
            ++done;
            if (i == 2)
                QMetaObject::invokeMethod(qApp, [] { Forms<frmProbe>::holder().Unload(); }, Qt::QueuedConnection);
            QCoreApplication::processEvents();
            if (busy.unloaded()) break;
        }
        return done;
    }
};

} // namespace

class tst_form : public QObject {
    Q_OBJECT

private slots:
    void init() {
        Forms<frmProbe>::holder().Unload();
        g_loads = 0;
        g_destroyed = 0;
    }

    void lifeCycle() {
        FormHolder<frmProbe>& f = Forms<frmProbe>::holder();
        QVERIFY(!f.isLoaded());
        QVERIFY(!f.ifLoaded());
        frmProbe* w = f.get();
        QCOMPARE(g_loads, 1);
        QVERIFY(f.isLoaded());
        w->Tag = QStringLiteral("changed");
        w->show();
        w->hide(); // hiding keeps the window and its state
        QCOMPARE(f.get(), w);
        QCOMPARE(f->Tag, QStringLiteral("changed"));
        QCOMPARE(g_loads, 1);
        f.Unload();
        QCOMPARE(g_destroyed, 1);
        QVERIFY(!f.isLoaded());
        QCOMPARE(f->Tag, QStringLiteral("designed")); // the next use loads it anew
        QCOMPARE(g_loads, 2);
        f.Unload();
        f.Unload(); // unloading a window that is not loaded does nothing
        QCOMPARE(g_destroyed, 2);
    }

    void closingByTheUserHidesWithoutDestroying() {
        FormHolder<frmProbe>& f = Forms<frmProbe>::holder();
        frmProbe* w = f.get();
        w->show();
        QVERIFY(w->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(f.isLoaded());
        QCOMPARE(g_destroyed, 0);
    }

    void anUnloadWhileItsOwnCodeRunsWaitsForThatCode() {
        FormHolder<frmProbe>& f = Forms<frmProbe>::holder();
        frmProbe* w = f.get();
        w->show();
        QCOMPARE(w->RunLongLoop(10), 3);
        QVERIFY(!f.isLoaded());
        QVERIFY(w->isHidden());
        QCOMPARE(g_destroyed, 0); // still alive: its handler has only just returned
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(g_destroyed, 1);
        QVERIFY(!FormBusy::IsBusy(w));
    }

    void nestedScopesDestroyOnlyAfterTheOuterOne() {
        FormHolder<frmProbe>& f = Forms<frmProbe>::holder();
        frmProbe* w = f.get();
        {
            FormBusy outer(w);
            {
                FormBusy inner(w);
                f.Unload();
                QVERIFY(inner.unloaded());
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(g_destroyed, 0);
            QVERIFY(outer.unloaded());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(g_destroyed, 1);
    }

    void anUnloadOfAnIdleWindowIsImmediate() {
        FormHolder<frmProbe>& f = Forms<frmProbe>::holder();
        frmProbe* w = f.get();
        { FormBusy done(w); }
        f.Unload();
        QCOMPARE(g_destroyed, 1);
    }

    void aWindowThatDeletesItselfIsNoLongerLoaded() {
        FormHolder<frmProbe>& f = Forms<frmProbe>::holder();
        f.get()->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.isLoaded());
        f.get();
        QCOMPARE(g_loads, 2);
    }
};

QTEST_MAIN(tst_form)
#include "tst_form.moc"
