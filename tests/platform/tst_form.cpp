// One live instance per window class: loaded on first use, kept while hidden, loaded anew after Unload.
#include "platform/form.h"
#include "platform/picture_box.h"
#include "platform/tree_view.h"
#include "platform/vb_label.h"
#include "platform/vb_timer.h"

#include <QtTest>
#include <cstddef>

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
                QMetaObject::invokeMethod(
                    qApp, [] { Forms<frmProbe>::holder().Unload(); }, Qt::QueuedConnection);
            QCoreApplication::processEvents();
            if (busy.unloaded()) break;
        }
        return done;
    }
};

// A window whose controls' handlers let events run, and meanwhile something unloads the window (a tick
// or a queued call); the handler then goes on with the window.
class frmControls : public QWidget {
public:
    frmControls() {
        resize(200, 200);
        label = new VbLabel(QStringLiteral("label"), this);
        label->setGeometry(0, 0, 60, 20);
        picture = new PictureBox(this);
        picture->setGeometry(0, 30, 60, 20);
        tree = new TreeView(this);
        tree->setGeometry(0, 60, 150, 100);
        tree->AddRoot(QStringLiteral("a"), QStringLiteral("node"));
        timer = new VbTimer(this);
        connect(label, &VbLabel::clicked, this, &frmControls::LongHandler);
        connect(picture, &PictureBox::mouseUp, this, &frmControls::LongHandler);
        connect(tree, &TreeView::nodeClick, this, &frmControls::LongHandler);
        timer->onTimer = [this] { LongHandler(); };
    }
    ~frmControls() override { ++g_destroyed; }

    void LongHandler() {
        ++runs;
        QMetaObject::invokeMethod(
            qApp, [] { Forms<frmControls>::holder().Unload(); }, Qt::QueuedConnection);
        QCoreApplication::processEvents();
        Tag = QStringLiteral("handled"); // the window is still there for the code that runs in it
    }

    VbLabel* label;
    PictureBox* picture;
    TreeView* tree;
    VbTimer* timer;
    QString Tag;
    int runs = 0;
};

// Room for one window, made again in the same place each time, as an allocator may do with the memory
// of a window just destroyed.
alignas(std::max_align_t) unsigned char g_place[1024];
bool g_placeTaken = false;

class frmSamePlace : public QWidget {
public:
    frmSamePlace() {
        timer = new VbTimer(this);
        timer->onTimer = [this] { ++ticks; };
    }
    ~frmSamePlace() override { ++g_destroyed; }
    static void* operator new(std::size_t size) {
        if (g_placeTaken || size > sizeof(g_place)) qFatal("frmSamePlace: no room");
        g_placeTaken = true;
        return g_place;
    }
    static void operator delete(void*) { g_placeTaken = false; }

    VbTimer* timer;
    int ticks = 0;
};

} // namespace

class tst_form : public QObject {
    Q_OBJECT

private slots:
    void init() {
        Forms<frmProbe>::holder().Unload();
        Forms<frmSamePlace>::holder().Unload();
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

    // Whatever control's handler is running, the window it belongs to outlives it: an Unload meanwhile
    // hides it and empties the holder at once, and the window goes once the control's event is over.
    void anUnloadUnderAControlsHandlerWaitsForIt_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("label click") << "label";
        QTest::newRow("picture box release") << "picture";
        QTest::newRow("tree node click") << "tree";
        QTest::newRow("timer tick") << "timer";
    }
    void anUnloadUnderAControlsHandlerWaitsForIt() {
        QFETCH(QString, control);
        FormHolder<frmControls>& f = Forms<frmControls>::holder();
        frmControls* w = f.get();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QPointer<frmControls> alive(w);

        if (control == "label") {
            QTest::mouseClick(w->label, Qt::LeftButton, {}, QPoint(5, 5));
        } else if (control == "picture") {
            QTest::mouseClick(w->picture, Qt::LeftButton, {}, QPoint(5, 5));
        } else if (control == "tree") {
            const QRect node = w->tree->visualItemRect(w->tree->Node(QStringLiteral("a")));
            QTest::mouseClick(w->tree->viewport(), Qt::LeftButton, {}, node.center());
        } else {
            w->timer->tick();
        }

        QVERIFY(alive);
        QCOMPARE(w->runs, 1);
        QCOMPARE(w->Tag, QStringLiteral("handled"));
        QVERIFY(!f.isLoaded());
        QVERIFY(w->isHidden());
        // The unloaded window's ticks no longer run.
        w->timer->tick();
        QCOMPARE(w->runs, 1);
        QCOMPARE(g_destroyed, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
        QCOMPARE(g_destroyed, 1);
    }

    // A window destroyed by others while its code still runs takes what was known of it along: the next
    // window, made in the very same place, is not held back, its ticks run, and the end of the old
    // window's code does not count against it.
    void aDestroyedWindowLeavesNothingToItsSuccessor_data() {
        QTest::addColumn<bool>("unloadAskedFirst");
        QTest::newRow("destroyed while busy") << false;
        QTest::newRow("destroyed while its unload waited") << true;
    }
    void aDestroyedWindowLeavesNothingToItsSuccessor() {
        QFETCH(bool, unloadAskedFirst);
        FormHolder<frmSamePlace>& f = Forms<frmSamePlace>::holder();
        frmSamePlace* old = f.get();
        auto running = std::make_unique<FormBusy>(old);
        if (unloadAskedFirst) {
            f.Unload();
            QCOMPARE(g_destroyed, 0);
        }
        delete old; // its frame went, say, and took it along
        QCOMPARE(g_destroyed, 1);
        QVERIFY(running->unloaded());

        frmSamePlace* next = f.get();
        QCOMPARE(static_cast<void*>(next), static_cast<void*>(g_place));
        QVERIFY(!FormBusy::IsBusy(next));
        QVERIFY(!FormBusy::UnloadPending(next));
        next->timer->tick();
        QCOMPARE(next->ticks, 1);
        {
            FormBusy own(next);
            running.reset(); // the old window's code returns while the new window's runs
            QVERIFY(FormBusy::IsBusy(next));
            QVERIFY(!FormBusy::UnloadPending(next));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(g_destroyed, 1);
        }
        QVERIFY(!FormBusy::IsBusy(next));
        f.Unload();
        QCOMPARE(g_destroyed, 2);
        QVERIFY(!f.isLoaded());
    }

    // A window closing itself from its own event (its close box, its Cancel) goes the way of every
    // unload: let go at once, destroyed once that event and any other code of the window have returned.
    void anUnloadFromItsOwnEventWaitsForItsCode() {
        FormHolder<frmProbe>& f = Forms<frmProbe>::holder();
        frmProbe* w = f.get();
        w->show();
        const QPointer<frmProbe> alive(w);
        {
            FormBusy running(w);
            f.UnloadFromItsOwnEvent(w);
            QVERIFY(!f.isLoaded());
            QVERIFY(w->isHidden());
            QVERIFY(running.unloaded());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(alive);
            // An earlier instance asking again touches neither it nor the next one.
            frmProbe* next = f.get();
            f.UnloadFromItsOwnEvent(w);
            QCOMPARE(f.ifLoaded(), next);
        }
        QCOMPARE(g_destroyed, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
        QCOMPARE(g_destroyed, 1);
        // Idle, it still goes only once the event has returned.
        frmProbe* idle = f.get();
        const QPointer<frmProbe> idleAlive(idle);
        f.UnloadFromItsOwnEvent(idle);
        QVERIFY(!f.isLoaded());
        QVERIFY(idleAlive);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!idleAlive);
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
