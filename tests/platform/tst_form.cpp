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
