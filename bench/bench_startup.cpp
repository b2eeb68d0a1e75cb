// The program's start as the user waits for it: from the moment the process is started (the dynamic
// loading, the application object, the splash's load with its installation test and its first paint) to
// the main window constructed, loaded and painted, in a fresh process each run. The splash's own 5 s are
// taken out: the child clicks it as soon as it is on screen, as an impatient user would; the 4 s
// construction-tree timer runs later and is not part of it. Against a bare Qt program started and timed
// the same way: this same executable, so that the same libraries are loaded, showing a small empty
// window until its first paint.
// Limit: about 1.5 x the highest median of full runs at rest (--repeat 3: 2.9 to 3.1 here, 3.7 to 4.2 on a machine
// of the same kind), below 3 x the lowest, so that a threefold slower start fails.
#include "bench_startup.h"
#include "bench.h"
#include "bench_keys.h"

#include "platform/msgbox.h"
#include "platform/vb_timer.h"
#include "shell/frmStart.h"
#include "shell/install_table.h"
#include "shell/main_window.h"
#include "shell/program_start.h"
#include "shell/startup_program.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <time.h>

namespace {

// The parent's clock reading just before it starts the child (CLOCK_MONOTONIC, nanoseconds): the two
// processes share that clock, so the child reckons its time from the moment it was started.
constexpr char kStartedAt[] = "GW_BENCH_STARTUP_CHILD";
// A lock file of the bench's own, so that a glyphweaver or a test running meanwhile does not make the
// child refuse to start as a second instance.
constexpr char kLockFile[] = "GW_BENCH_STARTUP_LOCK";
// Set for the bare program's start.
constexpr char kBare[] = "GW_BENCH_STARTUP_BARE";

qint64 MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// The milliseconds from a child's start to its window painted, the program's or the bare one.
double FreshStart(bool bare) {
    static QTemporaryDir lockFolder;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kLockFile), lockFolder.filePath(QStringLiteral("glyphweaver.lock")));
    if (bare) env.insert(QString::fromLatin1(kBare), QStringLiteral("1"));
    child.setProgram(QCoreApplication::applicationFilePath());
    env.insert(QString::fromLatin1(kStartedAt), QString::number(MonotonicNs()));
    child.setProcessEnvironment(env);
    child.start();
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        qWarning("the start-up child did not finish");
        return 1e9;
    }
    bool ok = false;
    const double ms = child.readAllStandardOutput().trimmed().toDouble(&ok);
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || !ok) {
        qWarning("the start-up child failed: %s", child.readAllStandardError().constData());
        return 1e9;
    }
    return ms;
}

// The bare program: the application object and a small empty window, shown until it has painted.
int RunBareChild(int argc, char** argv, qint64 startedAt) {
    QApplication app(argc, argv);
    QWidget w;
    w.resize(400, 300);
    w.show();
    if (bench_keys::MsToPaint(
            &w, [] {}, 30000) >= 1e9)
        return 3;
    std::printf("%.3f\n", (MonotonicNs() - startedAt) / 1e6);
    std::fflush(stdout);
    return 0;
}

double StartRatio() {
    const double ours = FreshStart(false);
    return ours / FreshStart(true);
}

} // namespace

namespace bench_startup {

bool IsChild() {
    return qEnvironmentVariableIsSet(kStartedAt);
}

int RunChild(int argc, char** argv) {
    const qint64 startedAt = qEnvironmentVariable(kStartedAt).toLongLong();
    if (qEnvironmentVariableIsSet(kBare)) return RunBareChild(argc, argv, startedAt);

    // The program's own start up to its event loop.
    QApplication app(argc, argv);
    program_start::Prepare(install_table::StartupTestTable(), argc, argv);
    // What differs: the bench's own lock, and a message is recorded rather than waiting for a click.
    startup::SetInstanceLockPath(qEnvironmentVariable(kLockFile));
    msgbox_seam::BeginScript();

    frmStart& splash = StartWindow();
    if (startup::ProgramEnded()) {
        for (const msgbox_seam::Shown& m : msgbox_seam::History())
            std::fprintf(stderr, "%s\n", qPrintable(m.prompt));
        return 2;
    }
    splash.show();
    if (bench_keys::MsToPaint(
            &splash, [] {}, 30000) >= 1e9)
        return 3;
    splash.timTimer->tick(); // the click on the splash
    if (bench_keys::MsToPaint(
            &MainWindow(), [] {}, 30000) >= 1e9)
        return 4;
    const double ms = (MonotonicNs() - startedAt) / 1e6;
    if (!msgbox_seam::History().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(msgbox_seam::History().first().prompt));
        return 5;
    }
    std::printf("%.3f\n", ms);
    std::fflush(stdout);

    MainWindow().timloadConstructions->setEnabled(false);
    UnloadMainWindow();
    UnloadStartWindow();
    startup::ReleaseInstanceLock();
    return 0;
}

} // namespace bench_startup

GW_BENCH_CASE({.name = QStringLiteral("startup: process start to main window painted, fresh process, splash clicked, "
                                      "ratio to a bare Qt window's start"),
               .limit = 6.0,
               .run = StartRatio,
               .unit = QStringLiteral("x"),
               .minRuns = 7});
