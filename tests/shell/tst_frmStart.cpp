// Start-up: the installation test, the single-instance refusal, the notice of an interrupted save and the
// splash's hand-over to the main window.
#include "child_save.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/single_instance.h"
#include "platform/vb_label.h"
#include "platform/vb_timer.h"
#include "shell/frmStart.h"
#include "shell/install_table.h"
#include "shell/main_window.h"
#include "shell/startup_program.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Changes to a good installation: a file name with its new length, -1 removing it.
using Changes = QList<QPair<QString, int>>;

QByteArray Bytes(int length) {
    return QByteArray(length, '\x2a');
}

// Every file of the table, copied from the build's installation.
void InstallGood(const TempProgramFolder& prog) {
    for (const InstalledFile& f : install_table::StartupTestTable()) {
        QFile::remove(prog.filePath(f.name));
        QVERIFY2(QFile::copy(folders::Join(QStringLiteral(GW_BUILD_DIR), f.name), prog.filePath(f.name)),
                 qPrintable(f.name));
    }
}

void Apply(const TempProgramFolder& prog, const Changes& changes) {
    for (const auto& [name, length] : changes) {
        QFile::remove(prog.filePath(name));
        if (length >= 0) QVERIFY(prog.writeFile(name, Bytes(length)));
    }
}

QStringList texts(const QList<msgbox_seam::Shown>& shown) {
    QStringList out;
    for (const msgbox_seam::Shown& s : shown)
        out << s.prompt;
    return out;
}

qint64 InstalledLength(const QString& name) {
    for (const InstalledFile& f : install_table::StartupTestTable())
        if (f.name == name) return f.length;
    return -1;
}

// The first tick of the splash: its timer, or a click on the label or on the picture.
void firstTickBy(frmStart& splash, const QString& by) {
    if (by == "timer")
        splash.timTimer->tick();
    else if (by == "label")
        QTest::mouseClick(splash.lblStart, Qt::LeftButton, {}, QPoint(30, 10));
    else
        QTest::mouseClick(splash.imgfrmStart, Qt::LeftButton, {}, QPoint(100, 100));
}

} // namespace

class tst_frmStart : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog_;
    QTemporaryDir lockDir_;
    int endCalls_ = 0;

    QString lockPath() const { return lockDir_.filePath(QStringLiteral("instance.lock")); }

private slots:
    void init() {
        prog_ = std::make_unique<TempProgramFolder>();
        InstallGood(*prog_);
        test_support::ScriptAllSeams();
        test_support::ResetSharedState();
        startup::ResetForTests();
        startup::SetInstanceLockPath(lockPath());
        startup::SetInstallTable(install_table::StartupTestTable());
        endCalls_ = 0;
        startup::SetEndProgramHandler([this] { ++endCalls_; });
    }
    void cleanup() {
        UnloadStartWindow();
        UnloadMainWindow();
        startup::ResetForTests();
        prog_.reset();
    }

    // The table the build installs: nine files in their order, preferences.dat exactly one record, and the
    // installed files themselves pass it.
    void installedTable() {
        const QList<InstalledFile>& table = install_table::StartupTestTable();
        QStringList names;
        for (const InstalledFile& f : table)
            names << f.name;
        QCOMPARE(names, (QStringList{"File0001.dat", "File0002.dat", "File0003.dat", "File0004.dat", "File0005.dat",
                                     "File0006.dat", "File0007.dat", "preferences.dat", "sc.dat"}));
        QCOMPARE(InstalledLength(QStringLiteral("preferences.dat")), qint64(3557));
        QCOMPARE(startup::FirstFailingInstallEntry(QStringLiteral(GW_BUILD_DIR), table), -1);
    }

    void installationTest_data() {
        QTest::addColumn<Changes>("changes");
        QTest::addColumn<int>("failing"); // index of the first failing entry, -1 all pass
        const int pref = 3557;
        QTest::newRow("all good") << Changes{} << -1;
        QTest::newRow("missing File0003.dat") << Changes{{"File0003.dat", -1}} << 2;
        QTest::newRow("name in other letter case")
            << Changes{{"File0001.dat", -1}, {"file0001.dat", int(InstalledLength("File0001.dat"))}} << 0;
        QTest::newRow("preferences.dat one byte short") << Changes{{"preferences.dat", pref - 1}} << 7;
        QTest::newRow("preferences.dat one byte long") << Changes{{"preferences.dat", pref + 1}} << 7;
        QTest::newRow("preferences.dat missing") << Changes{{"preferences.dat", -1}} << 7;
        QTest::newRow("sc.dat empty") << Changes{{"sc.dat", 0}} << 8;
        QTest::newRow("File0009.dat and htCon0001.htf missing pass")
            << Changes{{"File0009.dat", -1}, {"htCon0001.htf", -1}} << -1;
        QTest::newRow("first failure wins") << Changes{{"File0002.dat", -1}, {"preferences.dat", 1}} << 1;
    }
    void installationTest() {
        QFETCH(Changes, changes);
        QFETCH(int, failing);
        Apply(*prog_, changes);
        QCOMPARE(startup::FirstFailingInstallEntry(prog_->path(), install_table::StartupTestTable()), failing);
    }

    // A FIFO in a data file's place fails the test at once instead of blocking the start in open().
    void fifoInPlaceOfFileFails() {
        const QString path = prog_->filePath(QStringLiteral("File0002.dat"));
        QVERIFY(QFile::remove(path));
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        QCOMPARE(startup::FirstFailingInstallEntry(prog_->path(), install_table::StartupTestTable()), 1);
    }

    // A lock that cannot be made is reported as what it is, not as another instance.
    void lockThatCannotBeMade() {
        startup::SetInstanceLockPath(lockDir_.filePath(QStringLiteral("missing/instance.lock")));
        StartWindow();
        QCOMPARE(msgbox_seam::History().size(), 1);
        const msgbox_seam::Shown& shown = msgbox_seam::History().first();
        QVERIFY(!shown.prompt.contains(QStringLiteral("Still there is an Instance")));
        QVERIFY2(shown.prompt.contains(QStringLiteral("missing/instance.lock")), qPrintable(shown.prompt));
        QCOMPARE(shown.style, vb::vbOKOnly | vb::vbCritical);
        QVERIFY(startup::ProgramEnded());
    }

    void folderInPlaceOfFileFails() {
        QVERIFY(QFile::remove(prog_->filePath(QStringLiteral("sc.dat"))));
        QVERIFY(QDir(prog_->path()).mkdir(QStringLiteral("sc.dat")));
        QCOMPARE(startup::FirstFailingInstallEntry(prog_->path(), install_table::StartupTestTable()), 8);
    }

    // The load's outcome: the splash is ready, or one message and the end of the program with no window left.
    void load_data() {
        QTest::addColumn<bool>("otherInstance");
        QTest::addColumn<Changes>("changes");
        QTest::addColumn<QString>("prompt"); // empty: the load succeeds
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        const QString defect = QStringLiteral(
            "The application installation of glyphweaver is defect, please run the REPAIR-Function in Setup");
        QTest::newRow("good installation") << false << Changes{} << QString() << 0 << QString();
        QTest::newRow("second instance") << true << Changes{} << "Still there is an Instance of glyphweaver running!"
                                         << (vb::vbOKOnly | vb::vbInformation) << "Starting Message";
        QTest::newRow("second instance with a broken installation")
            << true << Changes{{"File0001.dat", -1}} << "Still there is an Instance of glyphweaver running!"
            << (vb::vbOKOnly | vb::vbInformation) << "Starting Message";
        QTest::newRow("wrong case") << false
                                    << Changes{{"File0004.dat", -1},
                                               {"file0004.dat", int(InstalledLength("File0004.dat"))}}
                                    << defect << (vb::vbOKOnly | vb::vbCritical) << "Glyphweaver - Critical Message";
        QTest::newRow("short preferences") << false << Changes{{"preferences.dat", 3556}} << defect
                                           << (vb::vbOKOnly | vb::vbCritical) << "Glyphweaver - Critical Message";
    }
    void load() {
        QFETCH(bool, otherInstance);
        QFETCH(Changes, changes);
        QFETCH(QString, prompt);
        QFETCH(int, style);
        QFETCH(QString, title);
        Apply(*prog_, changes);
        SingleInstanceGuard other(lockPath());
        if (otherInstance) QVERIFY(other.acquire());
        const QByteArray prefsBefore = prog_->readFile(QStringLiteral("preferences.dat"));

        frmStart& splash = StartWindow();

        const QList<msgbox_seam::Shown>& shown = msgbox_seam::History();
        if (prompt.isEmpty()) {
            QVERIFY(shown.isEmpty());
            QVERIFY(!startup::ProgramEnded());
            QCOMPARE(endCalls_, 0);
            QCOMPARE(splash.size(), QSize(480, 400));
            QCOMPARE(splash.imgfrmStart->pixmap().size(), QSize(480, 400));
            QCOMPARE(splash.timTimer->Interval(), 5000);
            QVERIFY(splash.timTimer->Enabled());
            QCOMPARE(splash.timTimer->Tag, QString());
        } else {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.at(0).prompt, prompt);
            QCOMPARE(shown.at(0).style, style);
            QCOMPARE(shown.at(0).title, title);
            QVERIFY(startup::ProgramEnded());
            QCOMPARE(endCalls_, 1);
            QVERIFY(!splash.isVisible());
            QVERIFY(!splash.timTimer->Enabled());
        }
        QVERIFY(!MainWindowLoaded());
        QCOMPARE(prog_->readFile(QStringLiteral("preferences.dat")), prefsBefore);
    }

    // A save in place that was cut off is told of at the next start, once, with its document and the copy of
    // the old contents, and the start goes on. A second instance, which is refused, does not take the notice.
    void interruptedSaveIsToldOnce() {
        const QString path = prog_->filePath(QStringLiteral("doc.htm"));
        QVERIFY(prog_->writeFile(QStringLiteral("doc.htm"), "old text\r\n"));
        // A second name makes the save write in place.
        QCOMPARE(::link(QFile::encodeName(path).constData(),
                        QFile::encodeName(prog_->filePath(QStringLiteral("other.htm"))).constData()),
                 0);
        test_support::ChildSave save;
        save.path = path;
        save.text = "new text\r\n";
        save.cutOff = true;
        save.stateHome = prog_->stateHome();
        QCOMPARE(test_support::RunChildSave(save), test_support::kChildCutOff);
        const QStringList copies = QDir(folders::StateFolder()).entryList({QStringLiteral("*.old")}, QDir::Files);
        QCOMPARE(copies.size(), 1);
        const QString copy = folders::Join(folders::StateFolder(), copies[0]);

        {
            SingleInstanceGuard other(lockPath());
            QVERIFY(other.acquire());
            StartWindow();
            QCOMPARE(texts(msgbox_seam::History()), QStringList{"Still there is an Instance of glyphweaver running!"});
            UnloadStartWindow();
        }
        startup::ResetForTests();
        startup::SetInstanceLockPath(lockPath());
        startup::SetInstallTable(install_table::StartupTestTable());
        msgbox_seam::BeginScript();

        frmStart& splash = StartWindow();
        QCOMPARE(msgbox_seam::History().size(), 1);
        const msgbox_seam::Shown& shown = msgbox_seam::History().first();
        QCOMPARE(shown.prompt, QStringLiteral("glyphweaver was stopped while it saved \"%1\".\nA copy of what the file "
                                              "held before is in \"%2\".")
                                   .arg(path, copy));
        QCOMPARE(shown.style, vb::vbOKOnly | vb::vbInformation);
        QCOMPARE(shown.title, QStringLiteral("Starting Message"));
        QVERIFY(!startup::ProgramEnded());
        QVERIFY(splash.timTimer->Enabled());

        UnloadStartWindow();
        msgbox_seam::BeginScript();
        StartWindow();
        QVERIFY(msgbox_seam::History().isEmpty());
        QCOMPARE(prog_->readFile(QStringLiteral("state/glyphweaver/") + copies[0]), QByteArray("old text\r\n"));
    }

    // Without a table to test the installation counts as defect.
    void noTableIsADefect() {
        startup::ResetForTests();
        startup::SetInstanceLockPath(lockPath());
        StartWindow();
        QCOMPARE(msgbox_seam::History().size(), 1);
        QCOMPARE(msgbox_seam::History().at(0).style, vb::vbOKOnly | vb::vbCritical);
        QVERIFY(startup::ProgramEnded());
    }

    // The lock is released with the program: a later start is not refused.
    void lockReleasedAfterwards() {
        QVERIFY(startup::AcquireInstanceLock());
        SingleInstanceGuard other(lockPath());
        QVERIFY(!other.acquire());
        startup::ReleaseInstanceLock();
        QVERIFY(other.acquire());
    }

    // The first tick hides the splash and shows the loaded main window; the second, 3000 ms on, unloads the splash.
    void handOver_data() {
        QTest::addColumn<QString>("firstTick");
        QTest::newRow("timer") << "timer";
        QTest::newRow("click on the label") << "label";
        QTest::newRow("click on the picture") << "picture";
    }
    void handOver() {
        QFETCH(QString, firstTick);
        frmStart& splash = StartWindow();
        QVERIFY(!startup::ProgramEnded());
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));

        firstTickBy(splash, firstTick);

        QVERIFY(MainWindowLoaded());
        mdiMain& main = MainWindow();
        main.timloadConstructions->setEnabled(false);
        QVERIFY(main.isVisible());
        QVERIFY(!splash.isVisible());
        QCOMPARE(splash.timTimer->Tag, QStringLiteral("1"));
        QCOMPARE(splash.timTimer->Interval(), 3000);
        QVERIFY(splash.timTimer->Enabled());
        QVERIFY(StartWindowLoaded());
        // An activation still queued from a fast click does not bring the splash back.
        splash.Form_Activate();
        QVERIFY(!splash.isVisible());

        splash.timTimer->tick();
        QCoreApplication::processEvents();
        QVERIFY(!StartWindowLoaded());
        QVERIFY(MainWindowLoaded());
        QVERIFY(main.isVisible());
    }

    // The main window's load lets events run, so with a load longer than the unload interval the second
    // tick comes due inside the first one's hand-over, which runs inside the click or the tick that started
    // it. The splash is unloaded then, but destroyed only once that click or tick has returned.
    void unloadTickInsideALongHandOver_data() { handOver_data(); }
    void unloadTickInsideALongHandOver() {
        QFETCH(QString, firstTick);
        frmStart& splash = StartWindow();
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        const QPointer<frmStart> alive(&splash);

        // Runs among the events the load lets run, while the main window loads and is not yet shown: the
        // second tick comes due, and the unload it asks for runs before the load has ended.
        bool tickedInsideLoad = false;
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                if (!alive || !MainWindowLoaded() || MainWindow().isVisible()) return;
                tickedInsideLoad = true;
                splash.timTimer->tick();
                QCoreApplication::processEvents();
            },
            Qt::QueuedConnection);

        firstTickBy(splash, firstTick);

        QVERIFY(tickedInsideLoad);
        QVERIFY(!StartWindowLoaded());
        QVERIFY2(alive, "the splash was destroyed under the handler that handed over");
        QVERIFY(alive->isHidden());

        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
        QVERIFY(MainWindowLoaded());
        mdiMain& main = MainWindow();
        main.timloadConstructions->setEnabled(false);
        QVERIFY(main.isVisible());
    }

    // On activation the splash becomes topmost at its place.
    void topmostOnActivation() {
        frmStart& splash = StartWindow();
        const QPoint place = splash.pos();
        splash.show();
        splash.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&splash));
        QVERIFY(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(splash.pos(), place);
        QCOMPARE(splash.size(), QSize(480, 400));
    }

    void resizeKeepsPictureSize() {
        frmStart& splash = StartWindow();
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        splash.resize(200, 100);
        QTRY_COMPARE(splash.size(), QSize(480, 400));
    }

    void labelPointerAndPlace() {
        frmStart& splash = StartWindow();
        QCOMPARE(splash.lblStart->geometry(), QRect(410, 368, 64, 29));
        QCOMPARE(splash.lblStart->cursor().hotSpot(), QPoint(5, 0));
        QCOMPARE(splash.lblStart->cursor().pixmap().size(), QSize(32, 32));
        // The hot spot lies on the hand's outline.
        QCOMPARE(splash.lblStart->cursor().pixmap().toImage().pixelColor(5, 0), QColor(Qt::black));
    }
};

GW_TEST_MAIN_WITH_CHILD(tst_frmStart)
#include "tst_frmStart.moc"
