// Starting programs and finding associated programs, scripted: nothing runs, every start is recorded.
#include "platform/shell_exec.h"
#include "test_support.h"

#include <QDir>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

class tst_shell_exec : public QObject {
    Q_OBJECT

private slots:
    void init() { shell_exec::BeginScript(); }
    void cleanup() { shell_exec::EndScript(); }

    void startsAreRecordedWithTheirArguments() {
        QVERIFY(shell_exec::Start(
            QStringLiteral("/usr/bin/javac"),
            {QStringLiteral("-Xstdout"), QStringLiteral("/tmp/x/compiler.dat"), QStringLiteral("/home/u/My App.java")},
            QStringLiteral("/home/u")));
        shell_exec::SetStartResult(false);
        QVERIFY(!shell_exec::Start(QStringLiteral("viewer"), {QStringLiteral("a; rm -rf b")}));
        const QList<shell_exec::Started>& h = shell_exec::History();
        QCOMPARE(h.size(), 2);
        QCOMPARE(h[0].program, QStringLiteral("/usr/bin/javac"));
        QCOMPARE(h[0].arguments.size(), 3);
        QCOMPARE(h[0].arguments[2], QStringLiteral("/home/u/My App.java")); // one argument, blank and all
        QCOMPARE(h[0].workingDirectory, QStringLiteral("/home/u"));
        QCOMPARE(h[1].arguments, QStringList{QStringLiteral("a; rm -rf b")});
        shell_exec::BeginScript();
        QVERIFY(shell_exec::History().isEmpty());
        QVERIFY(shell_exec::Start(QStringLiteral("viewer"), {})); // a new script starts with success again
    }

    // A document opened through its association is recorded with the program the desktop names for it.
    void openingWithTheAssociation() {
        QTemporaryDir dir;
        const QString page = dir.filePath(QStringLiteral("my page.html"));
        QVERIFY(test_support::WriteFile(page, "x"));
        shell_exec::SetAssociation(QStringLiteral("html"), QStringLiteral("/usr/bin/browser"));
        QVERIFY(shell_exec::OpenWithAssociation(page));
        shell_exec::SetStartResult(false);
        QVERIFY(!shell_exec::OpenWithAssociation(page));
        const QList<shell_exec::Started>& h = shell_exec::History();
        QCOMPARE(h.size(), 2);
        QCOMPARE(h[0].program, QStringLiteral("/usr/bin/browser"));
        QCOMPARE(h[0].arguments, QStringList{page});
        QCOMPARE(h[0].kind, shell_exec::Kind::Association);
    }

    // Scripted, a watched program ends when the test says so, and only for a context still alive.
    void watchedProgramsScripted() {
        QList<int> codes;
        auto* gone = new QObject;
        QObject kept;
        shell_exec::StartWatched(QStringLiteral("/bin/prog"), {QStringLiteral("a b")}, QString(), gone,
                                 [&codes](const shell_exec::Ended& e) { codes << e.exitCode; });
        shell_exec::StartWatched(QStringLiteral("/bin/prog"), {}, QString(), &kept,
                                 [&codes](const shell_exec::Ended& e) { codes << e.exitCode; });
        QCOMPARE(shell_exec::History().size(), 2);
        QCOMPARE(shell_exec::History()[0].kind, shell_exec::Kind::Watched);
        QCOMPARE(shell_exec::History()[0].arguments, QStringList{QStringLiteral("a b")});
        delete gone;
        shell_exec::Ended e;
        e.exitCode = 7;
        QVERIFY(shell_exec::EndWatched(e));
        e.exitCode = 8;
        QVERIFY(shell_exec::EndWatched(e));
        QVERIFY(!shell_exec::EndWatched(e));
        QCOMPARE(codes, QList<int>{8});
    }

    // A real watched program: its exit code and error output arrive once it has ended; a program that
    // does not exist is reported as not started.
    void watchedProgramsReal() {
        shell_exec::EndScript();
        QObject context;
        QList<shell_exec::Ended> ended;
        const auto note = [&ended](const shell_exec::Ended& e) { ended << e; };
        shell_exec::StartWatched(QStringLiteral("/bin/sh"),
                                 {QStringLiteral("-c"), QStringLiteral("echo oops >&2; exit 3")}, QString(), &context,
                                 note);
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 30000);
        QVERIFY(ended[0].started);
        QCOMPARE(ended[0].exitCode, 3);
        QVERIFY(!ended[0].crashed);
        QCOMPARE(ended[0].standardError, QByteArray("oops\n"));
        QTemporaryDir dir;
        shell_exec::StartWatched(dir.filePath(QStringLiteral("no such program")), {}, QString(), &context, note);
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 2, 30000);
        QVERIFY(!ended[1].started);
        QVERIFY(!ended[1].error.isEmpty());
    }

    // A watched program's standard output goes nowhere (nothing of it is held), and of its error output
    // only the last lines are kept, from the start of a line.
    void watchedProgramsOutputIsBounded() {
        shell_exec::EndScript();
        QObject context;
        QList<shell_exec::Ended> ended;
        const auto note = [&ended](const shell_exec::Ended& e) { ended << e; };
        shell_exec::StartWatched(QStringLiteral("/bin/sh"),
                                 {QStringLiteral("-c"), QStringLiteral("x=$(readlink /proc/$$/fd/1); echo \"$x\" >&2")},
                                 QString(), &context, note);
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 30000);
        QCOMPARE(ended[0].standardError, QByteArray("/dev/null\n"));
        QVERIFY(!ended[0].standardErrorCut);
        // 20,000 numbered lines, far more than is kept.
        shell_exec::StartWatched(
            QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), QStringLiteral("i=0; while [ $i -lt 20000 ]; do echo \"trace line $i\"; i=$((i+1)); "
                                                  "done >&2")},
            QString(), &context, note);
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 2, 30000);
        const QByteArray tail = ended[1].standardError;
        QVERIFY(ended[1].standardErrorCut);
        QVERIFY(tail.size() <= shell_exec::kErrorTailBytes);
        QVERIFY(tail.size() > shell_exec::kErrorTailBytes / 2);
        QVERIFY(tail.startsWith("trace line "));
        QVERIFY(tail.endsWith("trace line 19999\n"));
    }

    // A stopped program is ended at once and reports nothing.
    void stoppingAWatchedProgram() {
        shell_exec::EndScript();
        QTemporaryDir dir;
        const QString pidFile = dir.filePath(QStringLiteral("pid"));
        QObject context;
        int reports = 0;
        const shell_exec::WatchId id =
            shell_exec::StartWatched(QStringLiteral("/bin/sh"),
                                     {QStringLiteral("-c"), QStringLiteral("echo $$ > \"$0\"; exec sleep 60"), pidFile},
                                     QString(), &context, [&reports](const shell_exec::Ended&) { ++reports; });
        QVERIFY(id != 0);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pidFile).size() > 0, 30000);
        QFile f(pidFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString proc = QStringLiteral("/proc/") + QString::fromLatin1(f.readAll().trimmed());
        QVERIFY(QFileInfo::exists(proc));
        shell_exec::StopWatched(id);
        // The entry goes once the program has been reaped, which is when its end is handled.
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(proc), 30000);
        QCoreApplication::processEvents();
        QCOMPARE(reports, 0);
    }

    // A program that started another and waits for it, or left it running: when the program is stopped,
    // when every watched program is stopped, and when it ends by itself, what it started ends too.
    void nothingOfItsGroupOutlivesIt_data() {
        QTest::addColumn<QString>("end"); // "stop", "stop all" or "" for its own end
        QTest::newRow("stopped") << "stop";
        QTest::newRow("all stopped") << "stop all";
        QTest::newRow("ends by itself") << "";
    }
    void nothingOfItsGroupOutlivesIt() {
        QFETCH(QString, end);
        shell_exec::EndScript();
        QTemporaryDir dir;
        const QString pidFile = dir.filePath(QStringLiteral("pid"));
        const QString script = end.isEmpty() ? QStringLiteral("sleep 1000 & echo $! > \"$0\"")
                                             : QStringLiteral("sleep 1000 & echo $! > \"$0\"; wait");
        QObject context;
        int reports = 0;
        const shell_exec::WatchId id =
            shell_exec::StartWatched(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, pidFile}, QString(),
                                     &context, [&reports](const shell_exec::Ended&) { ++reports; });
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pidFile).size() > 0, 30000);
        const qint64 child = test_support::ReadFile(pidFile).trimmed().toLongLong();
        // Ended regardless, so that a failing run leaves nothing behind.
        const auto reap = qScopeGuard([child] {
            if (test_support::ProcessRunning(child)) ::kill(pid_t(child), SIGKILL);
        });
        if (end == QLatin1String("stop"))
            shell_exec::StopWatched(id);
        else if (end == QLatin1String("stop all"))
            shell_exec::StopAllWatched();
        else
            QTRY_COMPARE_WITH_TIMEOUT(reports, 1, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!test_support::ProcessRunning(child), 30000);
        QCoreApplication::processEvents();
        QCOMPARE(reports, end.isEmpty() ? 1 : 0);
    }

    void stoppingAScriptedProgram() {
        QObject context;
        int reports = 0;
        const auto note = [&reports](const shell_exec::Ended&) { ++reports; };
        const shell_exec::WatchId first =
            shell_exec::StartWatched(QStringLiteral("/bin/a"), {}, QString(), &context, note);
        const shell_exec::WatchId second =
            shell_exec::StartWatched(QStringLiteral("/bin/b"), {}, QString(), &context, note);
        QVERIFY(first != second);
        shell_exec::StopWatched(first);
        QCOMPARE(shell_exec::Stopped(), QList<shell_exec::WatchId>{first});
        QVERIFY(shell_exec::EndWatched(shell_exec::Ended{}));
        QVERIFY(!shell_exec::EndWatched(shell_exec::Ended{}));
        QCOMPARE(reports, 1);
        const shell_exec::WatchId third =
            shell_exec::StartWatched(QStringLiteral("/bin/c"), {}, QString(), &context, note);
        const shell_exec::WatchId fourth =
            shell_exec::StartWatched(QStringLiteral("/bin/d"), {}, QString(), &context, note);
        shell_exec::StopAllWatched();
        QCOMPARE(shell_exec::Stopped(), (QList<shell_exec::WatchId>{first, third, fourth}));
        QVERIFY(!shell_exec::EndWatched(shell_exec::Ended{}));
        QCOMPARE(reports, 1);
    }

    void associationsByLowerCaseSuffix() {
        QTemporaryDir dir;
        const QString page = dir.filePath(QStringLiteral("Index.HTM"));
        const QString other = dir.filePath(QStringLiteral("notes.txt"));
        QVERIFY(test_support::WriteFile(page, "x"));
        QVERIFY(test_support::WriteFile(other, "x"));
        shell_exec::SetAssociation(QStringLiteral("Htm"), QStringLiteral("/usr/bin/browser"));
        QCOMPARE(shell_exec::AssociatedProgram(page), QStringLiteral("/usr/bin/browser"));
        QCOMPARE(shell_exec::AssociatedProgram(other), QString());
        QCOMPARE(shell_exec::AssociatedProgram(dir.filePath(QStringLiteral("gone.htm"))), QString());
        QVERIFY(shell_exec::History().isEmpty());
    }

    // The desktop's own association: the default application of the file's type in mimeapps.list,
    // whose desktop entry names the program.
    void desktopAssociation() {
        shell_exec::EndScript();
        QTemporaryDir home;
        // XDG_DATA_DIRS stays: the MIME database lies there. The test's own entries come first.
        const QByteArray names[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"};
        QByteArray old[3];
        for (int i = 0; i < 3; ++i) {
            old[i] = qgetenv(names[i]);
            qputenv(names[i], QFile::encodeName(home.filePath(QString::fromLatin1(names[i]))));
        }
        const auto restore = qScopeGuard([&] {
            for (int i = 0; i < 3; ++i) {
                if (old[i].isNull())
                    qunsetenv(names[i]);
                else
                    qputenv(names[i], old[i]);
            }
        });
        const QString apps = home.filePath(QStringLiteral("XDG_DATA_HOME/applications"));
        QVERIFY(QDir().mkpath(apps));
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("XDG_CONFIG_HOME"))));
        QVERIFY(test_support::WriteFile(apps + QStringLiteral("/gw-test-viewer.desktop"),
                                        "[Desktop Entry]\nType=Application\nName=Viewer\n"
                                        "Exec=env LANG=C sh %u\nMimeType=text/html;\n"));
        QVERIFY(test_support::WriteFile(home.filePath(QStringLiteral("XDG_CONFIG_HOME/mimeapps.list")),
                                        "[Default Applications]\ntext/html=gw-test-viewer.desktop\n"));
        const QString page = home.filePath(QStringLiteral("page.html"));
        QVERIFY(test_support::WriteFile(page, "<!DOCTYPE html>\n<html><head><title>t</title></head></html>\n"));
        const QString sh = QFileInfo(QStandardPaths::findExecutable(QStringLiteral("sh"))).absoluteFilePath();
        QCOMPARE(shell_exec::AssociatedProgram(page), sh);
        QCOMPARE(shell_exec::AssociatedProgram(home.filePath(QStringLiteral("missing.html"))), QString());
    }

    void executableFiles() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("tool"));
        QVERIFY(test_support::WriteFile(file, "#!/bin/sh\n"));
        QVERIFY(!shell_exec::IsExecutableFile(file));
        QVERIFY(QFile::setPermissions(file, QFile::permissions(file) | QFile::ExeOwner | QFile::ExeUser));
        QVERIFY(shell_exec::IsExecutableFile(file));
        QVERIFY(!shell_exec::IsExecutableFile(dir.path())); // a folder is no program
        QVERIFY(!shell_exec::IsExecutableFile(dir.filePath(QStringLiteral("none"))));
    }
};

QTEST_MAIN(tst_shell_exec)
#include "tst_shell_exec.moc"
