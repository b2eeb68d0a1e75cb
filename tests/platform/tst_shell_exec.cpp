// Starting programs and finding associated programs, scripted: nothing runs, every start is recorded.
#include "own_desktop.h"
#include "platform/shell_exec.h"
#include "platform/shell_exec_desktop.h"
#include "test_support.h"

#include <QDir>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <csignal>

// The files of a test's desktop, by name.
using Files = QMap<QString, QString>;

// A desktop entry of an application.
QString entry(const QString& exec, const QString& mimeTypes, const QString& more = {}) {
    // Builds the text of an application entry with Name=Test, the given Exec and MimeType lines,
    // then appends `more` unchanged, so any extra keys must end with their own newline; that fixed
    // name is why "%c" expands to "Test" in commandLines.
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=Test\nExec=") + exec +
           QStringLiteral("\nMimeType=") + mimeTypes + u'\n' + more;
}

// Each test begins a script in init and ends it in cleanup, so Start records instead of running by
// default; tests that need real processes call EndScript themselves first.
class tst_shell_exec : public QObject {
    Q_OBJECT

private slots:
    // BeginScript clears the history and restores a successful start result, as the end of
    // startsAreRecordedWithTheirArguments shows.
    void init() { shell_exec::BeginScript(); }
    // Ends scripting after every test, so no test inherits another's scripted state.
    void cleanup() { shell_exec::EndScript(); }

    // Scripted starts keep the program, each argument as given and the working directory, and
    // SetStartResult decides what later starts return.
    void startsAreRecordedWithTheirArguments() {
        QVERIFY(shell_exec::Start(
            QStringLiteral("/usr/bin/javac"),
            {QStringLiteral("-Xstdout"), QStringLiteral("/tmp/x/compiler.dat"), QStringLiteral("/home/u/My App.java")},
            QStringLiteral("/home/u")));
        // From here on starts report failure, yet they are still recorded: the history below holds
        // both starts.
        shell_exec::SetStartResult(false);
        // Under a shell this argument would split at the semicolon; here it must stay one
        // argument, as the last comparison checks.
        QVERIFY(!shell_exec::Start(QStringLiteral("viewer"), {QStringLiteral("a; rm -rf b")}));
        const QList<shell_exec::Started>& h = shell_exec::History();
        QCOMPARE(h.size(), 2);
        QCOMPARE(h[0].program, QStringLiteral("/usr/bin/javac"));
        QCOMPARE(h[0].arguments.size(), 3);
        QCOMPARE(h[0].arguments[2], QStringLiteral("/home/u/My App.java")); // one argument, blank and all
        QCOMPARE(h[0].workingDirectory, QStringLiteral("/home/u"));
        QCOMPARE(h[1].arguments, QStringList{QStringLiteral("a; rm -rf b")});
        // Beginning a script again in the middle of a test empties the history and resets the
        // start result to success.
        shell_exec::BeginScript();
        QVERIFY(shell_exec::History().isEmpty());
        QVERIFY(shell_exec::Start(QStringLiteral("viewer"), {})); // a new script starts with success again
    }

    // A document opened through its association is recorded with the program the desktop names for it.
    void openingWithTheAssociation() {
        // The folder and the page in it are removed when the test returns.
        QTemporaryDir dir;
        const QString page = dir.filePath(QStringLiteral("my page.html"));
        // The page must exist: associationsByLowerCaseSuffix shows that a missing file has no
        // associated program.
        QVERIFY(test_support::WriteFile(page, "x"));
        // A scripted association maps a suffix straight to a program, with no desktop files read.
        shell_exec::SetAssociation(QStringLiteral("html"), QStringLiteral("/usr/bin/browser"));
        QVERIFY(shell_exec::OpenWithAssociation(page));
        // The failing open is still recorded, so the history holds two entries.
        shell_exec::SetStartResult(false);
        QVERIFY(!shell_exec::OpenWithAssociation(page));
        const QList<shell_exec::Started>& h = shell_exec::History();
        QCOMPARE(h.size(), 2);
        QCOMPARE(h[0].program, QStringLiteral("/usr/bin/browser"));
        // The page path is the only argument, kept whole despite the blank in its name.
        QCOMPARE(h[0].arguments, QStringList{page});
        QCOMPARE(h[0].kind, shell_exec::Kind::Association);
    }

    // Scripted, a watched program ends when the test says so, and only for a context still alive.
    void watchedProgramsScripted() {
        // Collects the exit codes that reach the callbacks, in the order they arrive.
        QList<int> codes;
        // Allocated on the heap so it can be deleted while its program is still watched; `kept`
        // outlives every call below.
        auto* gone = new QObject;
        QObject kept;
        shell_exec::StartWatched(QStringLiteral("/bin/prog"), {QStringLiteral("a b")}, QString(), gone,
                                 [&codes](const shell_exec::Ended& e) { codes << e.exitCode; });
        shell_exec::StartWatched(QStringLiteral("/bin/prog"), {}, QString(), &kept,
                                 [&codes](const shell_exec::Ended& e) { codes << e.exitCode; });
        QCOMPARE(shell_exec::History().size(), 2);
        QCOMPARE(shell_exec::History()[0].kind, shell_exec::Kind::Watched);
        QCOMPARE(shell_exec::History()[0].arguments, QStringList{QStringLiteral("a b")});
        // With its context gone, the first program's callback must never run.
        delete gone;
        shell_exec::Ended e;
        e.exitCode = 7;
        // The first EndWatched ends the first program started, whose context is gone, so it
        // returns true but code 7 reaches no one; the second ends kept's program and delivers 8;
        // the third finds nothing left and returns false.
        QVERIFY(shell_exec::EndWatched(e));
        e.exitCode = 8;
        QVERIFY(shell_exec::EndWatched(e));
        QVERIFY(!shell_exec::EndWatched(e));
        QCOMPARE(codes, QList<int>{8});
    }

    // A real watched program: its exit code and error output arrive once it has ended; a program that
    // does not exist is reported as not started.
    void watchedProgramsReal() {
        // init began a script; ending it makes StartWatched launch the shell for real.
        shell_exec::EndScript();
        QObject context;
        QList<shell_exec::Ended> ended;
        const auto note = [&ended](const shell_exec::Ended& e) { ended << e; };
        // The shell writes "oops" to its error output and exits with 3.
        shell_exec::StartWatched(QStringLiteral("/bin/sh"),
                                 {QStringLiteral("-c"), QStringLiteral("echo oops >&2; exit 3")}, QString(), &context,
                                 note);
        // Polls while processing events for up to 30 seconds, since the end is reported through
        // the event loop and not during StartWatched.
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 30000);
        QVERIFY(ended[0].started);
        QCOMPARE(ended[0].exitCode, 3);
        QVERIFY(!ended[0].crashed);
        QCOMPARE(ended[0].standardError, QByteArray("oops\n"));
        QTemporaryDir dir;
        // The folder is empty, so this program cannot exist; the failure still comes through the
        // callback, with started false and an error text.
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
        // The shell reads where its own descriptor 1 points through /proc and writes that to its
        // error output, showing where standard output was sent.
        shell_exec::StartWatched(QStringLiteral("/bin/sh"),
                                 {QStringLiteral("-c"), QStringLiteral("x=$(readlink /proc/$$/fd/1); echo \"$x\" >&2")},
                                 QString(), &context, note);
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 30000);
        // Standard output was connected to /dev/null.
        QCOMPARE(ended[0].standardError, QByteArray("/dev/null\n"));
        // Output this short is kept whole and not marked as cut.
        QVERIFY(!ended[0].standardErrorCut);
        // 20,000 numbered lines, far more than is kept.
        shell_exec::StartWatched(
            QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), QStringLiteral("i=0; while [ $i -lt 20000 ]; do echo \"trace line $i\"; i=$((i+1)); "
                                                  "done >&2")},
            QString(), &context, note);
        // The loop writes 20,000 lines of up to 17 bytes each, over 300 KB, all to the error
        // output.
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 2, 30000);
        const QByteArray tail = ended[1].standardError;
        // Only the tail survives, and the result says it was cut.
        QVERIFY(ended[1].standardErrorCut);
        QVERIFY(tail.size() <= shell_exec::kErrorTailBytes);
        // Together with the check above, the kept tail is at most kErrorTailBytes long and more
        // than half of it, so trimming back to a line start drops less than half the buffer.
        QVERIFY(tail.size() > shell_exec::kErrorTailBytes / 2);
        // The tail begins at a line start, never in the middle of a line.
        QVERIFY(tail.startsWith("trace line "));
        // The newest line is kept complete, newline included.
        QVERIFY(tail.endsWith("trace line 19999\n"));
    }

    // A stopped program is ended at once and reports nothing.
    void stoppingAWatchedProgram() {
        shell_exec::EndScript();
        QTemporaryDir dir;
        const QString pidFile = dir.filePath(QStringLiteral("pid"));
        QObject context;
        int reports = 0;
        // The shell writes its pid to the file passed as $0, then execs sleep in the same process,
        // so the recorded pid is the sleeping program's.
        const shell_exec::WatchId id =
            shell_exec::StartWatched(QStringLiteral("/bin/sh"),
                                     {QStringLiteral("-c"), QStringLiteral("echo $$ > \"$0\"; exec sleep 60"), pidFile},
                                     QString(), &context, [&reports](const shell_exec::Ended&) { ++reports; });
        // A real start returns a nonzero id, which StopWatched takes below.
        QVERIFY(id != 0);
        // Waits until the shell has written the pid before reading it.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pidFile).size() > 0, 30000);
        QFile f(pidFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString proc = QStringLiteral("/proc/") + QString::fromLatin1(f.readAll().trimmed());
        // The process is alive before it is stopped.
        QVERIFY(QFileInfo::exists(proc));
        shell_exec::StopWatched(id);
        // The entry goes once the program has been reaped, which is when its end is handled.
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(proc), 30000);
        // Delivers any report still queued, so a late callback would be counted before the check.
        QCoreApplication::processEvents();
        // A stopped program reports nothing, even though its end was handled.
        QCOMPARE(reports, 0);
    }

    // A program that started another and waits for it, or left it running: when the program is stopped,
    // when every watched program is stopped, and when it ends by itself, what it started ends too.
    void nothingOfItsGroupOutlivesIt_data() {
        // Picks how the watched shell ends: stopped alone, stopped with all others, or by itself.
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
        // Both scripts start sleep in the background and write its pid; with "wait" the shell
        // stays until it is stopped, without it the shell exits at once and leaves sleep running,
        // which must still be ended when the shell's end is handled.
        const QString script = end.isEmpty() ? QStringLiteral("sleep 1000 & echo $! > \"$0\"")
                                             : QStringLiteral("sleep 1000 & echo $! > \"$0\"; wait");
        QObject context;
        int reports = 0;
        const shell_exec::WatchId id =
            shell_exec::StartWatched(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, pidFile}, QString(),
                                     &context, [&reports](const shell_exec::Ended&) { ++reports; });
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pidFile).size() > 0, 30000);
        // The pid read is the background sleep's, not the shell's.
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
        // Whichever way the shell ended, the sleep it started must be gone too.
        QTRY_VERIFY_WITH_TIMEOUT(!test_support::ProcessRunning(child), 30000);
        QCoreApplication::processEvents();
        // Only a program that ended by itself reports; a stopped one reports nothing.
        QCOMPARE(reports, end.isEmpty() ? 1 : 0);
    }

    // Scripted stopping: nothing runs, and Stopped lists the ids that were stopped.
    void stoppingAScriptedProgram() {
        QObject context;
        int reports = 0;
        const auto note = [&reports](const shell_exec::Ended&) { ++reports; };
        const shell_exec::WatchId first =
            shell_exec::StartWatched(QStringLiteral("/bin/a"), {}, QString(), &context, note);
        const shell_exec::WatchId second =
            shell_exec::StartWatched(QStringLiteral("/bin/b"), {}, QString(), &context, note);
        // Each watched start gets its own id.
        QVERIFY(first != second);
        shell_exec::StopWatched(first);
        // StopWatched records the id while scripted instead of ending anything.
        QCOMPARE(shell_exec::Stopped(), QList<shell_exec::WatchId>{first});
        // With the first program stopped, EndWatched ends only the second and reports once; after
        // that no watched program is left.
        QVERIFY(shell_exec::EndWatched(shell_exec::Ended{}));
        QVERIFY(!shell_exec::EndWatched(shell_exec::Ended{}));
        QCOMPARE(reports, 1);
        const shell_exec::WatchId third =
            shell_exec::StartWatched(QStringLiteral("/bin/c"), {}, QString(), &context, note);
        const shell_exec::WatchId fourth =
            shell_exec::StartWatched(QStringLiteral("/bin/d"), {}, QString(), &context, note);
        // Stops the third and fourth; first was already stopped and second has ended, so the list
        // grows by exactly those two, in start order.
        shell_exec::StopAllWatched();
        QCOMPARE(shell_exec::Stopped(), (QList<shell_exec::WatchId>{first, third, fourth}));
        // Every remaining program was stopped, so there is nothing left to end and no report
        // comes.
        QVERIFY(!shell_exec::EndWatched(shell_exec::Ended{}));
        QCOMPARE(reports, 1);
    }

    // Suffixes are compared without regard to case: "Htm" is set and "Index.HTM" is found.
    void associationsByLowerCaseSuffix() {
        QTemporaryDir dir;
        const QString page = dir.filePath(QStringLiteral("Index.HTM"));
        const QString other = dir.filePath(QStringLiteral("notes.txt"));
        QVERIFY(test_support::WriteFile(page, "x"));
        QVERIFY(test_support::WriteFile(other, "x"));
        shell_exec::SetAssociation(QStringLiteral("Htm"), QStringLiteral("/usr/bin/browser"));
        QCOMPARE(shell_exec::AssociatedProgram(page), QStringLiteral("/usr/bin/browser"));
        // No association exists for "txt", so the result is empty.
        QCOMPARE(shell_exec::AssociatedProgram(other), QString());
        // A file that does not exist gets no program, even with a matching suffix.
        QCOMPARE(shell_exec::AssociatedProgram(dir.filePath(QStringLiteral("gone.htm"))), QString());
        // Looking up a program never starts one.
        QVERIFY(shell_exec::History().isEmpty());
    }

    // As on the machine where a page went to no program: a text editor for text/plain, nothing for
    // text/html. The type goes by the name, whatever the file holds, so a page is never "found" a
    // program that the file's contents would suggest; what the lookup names is what is started.
    void typeGoesByTheName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("contents");
        // Whether the editor is expected to be found and started.
        QTest::addColumn<bool>("toEditor");
        // An empty file named as a page gets no program, whatever its contents could be taken for.
        QTest::newRow("empty page") << "0001.html" << QByteArray() << false;
        QTest::newRow("page of plain text") << "0001.html" << QByteArray("abcde\n") << false;
        QTest::newRow("page of markup") << "index.htm" << QByteArray("<html><body>x</body></html>") << false;
        // Markup in a file named .txt still counts as text/plain, so the editor opens it.
        QTest::newRow("text file of markup") << "notes.txt" << QByteArray("<html><body>x</body></html>") << true;
        // A name with no suffix has no known type, so the text inside it does not matter.
        QTest::newRow("name of no known type") << "notes" << QByteArray("abcde\n") << false;
    }
    void typeGoesByTheName() {
        QFETCH(QString, name);
        QFETCH(QByteArray, contents);
        QFETCH(bool, toEditor);
        // A desktop of the test's own; files are placed in it with write and found with filePath.
        test_support::OwnDesktop desktop;
        QVERIFY(desktop.isValid());
        // addProgram returns the path of the new program, which the Exec line quotes.
        const QString editor = desktop.addProgram(QStringLiteral("editor"));
        // The entry lists text/english and text/plain but not text/html.
        QVERIFY(desktop.write(QStringLiteral("system/applications/editor.desktop"),
                              entry(u'"' + editor + QStringLiteral("\" %F"), "text/english;text/plain;").toUtf8()));
        // Lookups now read the desktop's entries instead of scripted suffixes; starts are still
        // only recorded.
        shell_exec::UseDesktopAssociations();
        const QString file = desktop.filePath(name);
        QVERIFY(test_support::WriteFile(file, contents));

        // The lookup and the open must agree: a page with no program is neither named one nor
        // opened.
        QCOMPARE(shell_exec::AssociatedProgram(file), toEditor ? editor : QString());
        QCOMPARE(shell_exec::OpenWithAssociation(file), toEditor);
        const QList<shell_exec::Started>& h = shell_exec::History();
        // An open with no program records nothing, unlike a scripted failure, which is still
        // recorded.
        QCOMPARE(h.size(), toEditor ? 1 : 0);
        if (toEditor) {
            QCOMPARE(h[0].program, editor);
            QCOMPARE(h[0].arguments, QStringList{file});
            QCOMPARE(h[0].kind, shell_exec::Kind::Association);
        }
    }

    // Which entry is the default for page.html: the files of the test's desktop by name ("%B" stands for
    // its folder of programs, where "viewer" and "other" lie), the program expected ("" for none).
    void defaultApplication_data() {
        // Paths within the test's desktop mapped to their contents.
        QTest::addColumn<Files>("files");
        QTest::addColumn<QString>("expected");
        const QString viewer = QStringLiteral("system/applications/viewer.desktop");
        const QString other = QStringLiteral("system/applications/other.desktop");
        // An entry for "viewer" that lists text/html among its types.
        const QString listsPage = entry("\"%B/viewer\" %u", "text/plain;text/html;");
        // "other" lists no types, so only a default or an added association can choose it.
        const QString listsNothing = entry("\"%B/other\" %u", "");
        // The user's list of defaults and associations.
        const QString userList = QStringLiteral("config/mimeapps.list");
        const QString otherDefault = QStringLiteral("[Default Applications]\ntext/html=other.desktop\n");
        // With no defaults, the single entry that lists text/html is chosen.
        QTest::newRow("an entry that lists the type") << Files{{viewer, listsPage}} << "viewer";
        // A default wins even over an entry that lists the type, and even when the default lists
        // none.
        QTest::newRow("the default before the entries that list the type")
            << Files{{viewer, listsPage}, {other, listsNothing}, {userList, otherDefault}} << "other";
        // The user's config list is read before the one under config-dirs, so "other" is chosen
        // and not "viewer".
        QTest::newRow("the user's list before the system's")
            << Files{{viewer, listsPage},
                     {other, listsNothing},
                     {userList, otherDefault},
                     {"config-dirs/mimeapps.list", "[Default Applications]\ntext/html=viewer.desktop\n"}}
            << "other";
        // A mimeapps.list in the applications folder also supplies defaults.
        QTest::newRow("the applications folder's list")
            << Files{{viewer, listsPage}, {other, listsNothing}, {"data/applications/mimeapps.list", otherDefault}}
            << "other";
        // Defaults are tried in order: missing.desktop has no entry, gone.desktop names a program
        // that does not exist, untried.desktop has a TryExec that is not found, so other.desktop
        // is the first that can start.
        QTest::newRow("the first default that can be started")
            << Files{{other, listsNothing},
                     {"system/applications/gone.desktop", entry("\"%B/no-such-program\" %f", "text/html;")},
                     {"system/applications/untried.desktop",
                      entry("\"%B/viewer\" %f", "text/html;", "TryExec=%B/gone\n")},
                     {userList, "[Default Applications]\n"
                                "text/html=missing.desktop;gone.desktop;untried.desktop;other.desktop\n"}}
            << "other";
        // Type names in a list are compared without regard to case.
        QTest::newRow("a default of a type name in other letters")
            << Files{{other, listsNothing}, {userList, "[Default Applications]\nText/HTML=other.desktop\n"}} << "other";
        // An added association comes before entries that merely list the type.
        QTest::newRow("an added association before the entries that list the type")
            << Files{{viewer, listsPage},
                     {other, listsNothing},
                     {userList, "[Added Associations]\ntext/html=other.desktop;\n"}}
            << "other";
        // Removing the only candidate leaves the page with no program.
        QTest::newRow("a removed association")
            << Files{{viewer, listsPage}, {userList, "[Removed Associations]\ntext/html=viewer.desktop;\n"}} << "";
        // A user entry with the same id and Hidden=true hides the system's entry.
        QTest::newRow("hidden by the user's entry of that id")
            << Files{{viewer, listsPage}, {"data/applications/viewer.desktop", "[Desktop Entry]\nHidden=true\n"}} << "";
        // An entry in a subfolder has an id of the folder and file name joined by a dash:
        // vendor/other.desktop becomes vendor-other.desktop.
        QTest::newRow("an entry in a subfolder, by its id")
            << Files{{"system/applications/vendor/other.desktop", listsNothing},
                     {userList, "[Default Applications]\ntext/html=vendor-other.desktop\n"}}
            << "other";
        // An entry of Type=Link is never a candidate, even though it has an Exec line and lists
        // the type.
        QTest::newRow("a link is no application")
            << Files{{viewer, "[Desktop Entry]\nType=Link\nURL=https://example.org\nExec=\"%B/viewer\" %u\n"
                              "MimeType=text/html;\n"}}
            << "";
        // A default for text/plain says nothing about text/html.
        QTest::newRow("only text/plain has a program")
            << Files{{viewer, entry("\"%B/viewer\" %u", "text/plain;")},
                     {userList, "[Default Applications]\ntext/plain=viewer.desktop\n"}}
            << "";
    }
    void defaultApplication() {
        QFETCH(Files, files);
        QFETCH(QString, expected);
        test_support::OwnDesktop desktop;
        QVERIFY(desktop.isValid());
        // Both programs lie in the bin folder, which "%B" names.
        QVERIFY(!desktop.addProgram(QStringLiteral("viewer")).isEmpty());
        QVERIFY(!desktop.addProgram(QStringLiteral("other")).isEmpty());
        const QString bin = desktop.filePath(QStringLiteral("bin"));
        // "%B" in every file is replaced with the bin folder before the file is written.
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            QVERIFY(desktop.write(it.key(), QString(it.value()).replace(QStringLiteral("%B"), bin).toUtf8()));
        // Associations are now read from the desktop; starts are still only recorded.
        shell_exec::UseDesktopAssociations();
        const QString page = desktop.filePath(QStringLiteral("my site/page.html"));
        // The page lies in a folder whose name has a blank.
        QVERIFY(desktop.write(QStringLiteral("my site/page.html"), "abcde\n"));

        // The expected name maps to that program in bin, or to an empty path when none is
        // expected.
        const QString program = expected.isEmpty() ? QString() : desktop.filePath(QStringLiteral("bin/") + expected);
        QCOMPARE(shell_exec::AssociatedProgram(page), program);
        // Opening succeeds exactly when a program is expected.
        QCOMPARE(shell_exec::OpenWithAssociation(page), !expected.isEmpty());
        if (expected.isEmpty()) {
            // With no program, nothing is recorded.
            QVERIFY(shell_exec::History().isEmpty());
            return;
        }
        QCOMPARE(shell_exec::History().size(), 1);
        QCOMPARE(shell_exec::History()[0].program, program); // the program named is the one started
        // The page is the only argument.
        QCOMPARE(shell_exec::History()[0].arguments.size(), 1);
    }

    // The command line of an entry for "my site/page 1.html": its Exec line split by the entry format's
    // quoting and its field codes expanded ("%B" stands for the folder of programs, quoted in an Exec
    // line, "%P" for the page's path, "%U" for its URL, "%K" for the entry's file); program "" where it
    // cannot be started.
    void commandLines_data() {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QString>("more"); // further lines of the entry
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environment");
        // "%f" becomes the page's path as one argument.
        QTest::newRow("%f") << "\"%B/viewer\" %f"
                            << ""
                            << "%B/viewer" << QStringList{"%P"} << QStringList{};
        // "%U" becomes the page's URL, after the option that precedes it.
        QTest::newRow("%U, after an option") << "\"%B/viewer\" --new-window %U"
                                             << ""
                                             << "%B/viewer" << QStringList{"--new-window", "%U"} << QStringList{};
        // With no field code in the Exec line, the page's path is appended as the last argument.
        QTest::newRow("no field code: the file is appended")
            << "\"%B/viewer\" --flag"
            << ""
            << "%B/viewer" << QStringList{"--flag", "%P"} << QStringList{};
        // "%i" becomes two arguments, "--icon" and the Icon value; "%c" the entry's Name, "Test";
        // "%k" the entry's file; "%%" a single percent sign; codes inside a word are expanded in
        // place.
        QTest::newRow("%i, %c, %k, %% and codes inside a word")
            << "\"%B/viewer\" %i --title=%c --entry %k 100%% --file=%f"
            << "Icon=gw-icon\n"
            << "%B/viewer" << QStringList{"--icon", "gw-icon", "--title=Test", "--entry", "%K", "100%", "--file=%P"}
            << QStringList{};
        // With no Icon, "%i" yields nothing, and the deprecated codes are dropped.
        QTest::newRow("%i without an icon, deprecated codes") << "\"%B/viewer\" %i %d %D %n %N %v %m %f"
                                                              << ""
                                                              << "%B/viewer" << QStringList{"%P"} << QStringList{};
        // A quoted program path keeps its blank.
        QTest::newRow("a program with a blank, quoted") << "\"%B/my viewer\" %f"
                                                        << ""
                                                        << "%B/my viewer" << QStringList{"%P"} << QStringList{};
        // Two layers of escapes: the C++ literal gives the file `\\"`, the key-file reading turns
        // that into `\"`, and the Exec quoting into `"`; likewise `\\\\` in the file ends as a
        // single backslash.
        QTest::newRow("escapes inside quotes")
            << "\"%B/viewer\" \"say \\\\\"hi\\\\\" for \\\\$5 \\\\\\\\\" %f"
            << ""
            << "%B/viewer" << QStringList{"say \"hi\" for $5 \\", "%P"} << QStringList{};
        // Single quotes keep their two blanks; each key-file `\s` becomes a blank, so the quoted
        // word and "%f" become separate arguments.
        QTest::newRow("single quotes and key-file escapes")
            << "\"%B/viewer\" 'a  b'\\s\\s%f"
            << ""
            << "%B/viewer" << QStringList{"a  b", "%P"} << QStringList{};
        // An env prefix with only NAME=VALUE settings is taken apart: the settings go to the
        // environment and the program after them is the one started.
        QTest::newRow("settings through env")
            << "env GW_MARK=set LANG=C \"%B/viewer\" %u"
            << ""
            << "%B/viewer" << QStringList{"%U"} << QStringList{"GW_MARK=set", "LANG=C"};
        // When env is given an option it stays the program, found on the search path, and
        // everything after it becomes arguments.
        QTest::newRow("env with an option is the program")
            << "env -u HOME \"%B/viewer\" %f"
            << ""
            << "env" << QStringList{"-u", "HOME", "%B/viewer", "%P"} << QStringList{};
        // A bare name is found on the search path, which here leads to the desktop's bin folder.
        QTest::newRow("a program on PATH") << "viewer %f"
                                           << ""
                                           << "%B/viewer" << QStringList{"%P"} << QStringList{};
        // Terminal=true runs x-terminal-emulator with "-e", then the resolved viewer and the page;
        // "%F" yields one path here.
        QTest::newRow("a terminal program")
            << "viewer %F"
            << "Terminal=true\n"
            << "%B/x-terminal-emulator" << QStringList{"-e", "%B/viewer", "%P"} << QStringList{};
        // Path= becomes the working directory; the check on workingDirectory reads it from `more`.
        QTest::newRow("a working folder") << "\"%B/viewer\" %f"
                                          << "Path=%B\n"
                                          << "%B/viewer" << QStringList{"%P"} << QStringList{};
        // An unclosed quote makes the entry unusable, so no command results.
        QTest::newRow("a quote left open") << "\"%B/viewer\" \"%f"
                                           << ""
                                           << "" << QStringList{} << QStringList{};
        QTest::newRow("no such program") << "\"%B/no-such-program\" %f"
                                         << ""
                                         << "" << QStringList{} << QStringList{};
        // A relative path containing a slash is not resolved, so nothing can start.
        QTest::newRow("a relative path") << "bin/viewer %f"
                                         << ""
                                         << "" << QStringList{} << QStringList{};
        // An entry whose TryExec cannot be found yields no command.
        QTest::newRow("its TryExec not found") << "\"%B/viewer\" %f"
                                               << "TryExec=gw-no-such-program\n"
                                               << "" << QStringList{} << QStringList{};
    }
    void commandLines() {
        QFETCH(QString, exec);
        QFETCH(QString, more);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        test_support::OwnDesktop desktop;
        QVERIFY(desktop.isValid());
        const QString bin = desktop.filePath(QStringLiteral("bin"));
        const QString viewer = desktop.addProgram(QStringLiteral("viewer"));
        QVERIFY(!viewer.isEmpty());
        QVERIFY(!desktop.addProgram(QStringLiteral("my viewer")).isEmpty());
        // The terminal program must exist for the Terminal=true case to resolve.
        QVERIFY(!desktop.addProgram(QStringLiteral("x-terminal-emulator")).isEmpty());
        const QString file = desktop.filePath(QStringLiteral("app.desktop"));
        // replace changes exec and more in place, so `more` already holds the bin path when its
        // Path= line is checked below.
        QVERIFY(
            desktop.write(QStringLiteral("app.desktop"), entry(exec.replace(QStringLiteral("%B"), bin), "text/html;",
                                                               more.replace(QStringLiteral("%B"), bin))
                                                             .toUtf8()));
        const QString page = desktop.filePath(QStringLiteral("my site/page 1.html"));
        // The fully encoded URL writes each blank as %20, which the check confirms.
        const QString url = QUrl::fromLocalFile(page).toString(QUrl::FullyEncoded);
        QVERIFY(url.contains(QStringLiteral("my%20site/page%201.html")));
        // Replaces the placeholders in the expected values, in the same way the entry's text was
        // filled.
        const auto fill = [&](QString s) {
            return s.replace(QStringLiteral("%B"), bin)
                .replace(QStringLiteral("%P"), page)
                .replace(QStringLiteral("%U"), url)
                .replace(QStringLiteral("%K"), file);
        };
        // env lies in different places on different systems, so its expected path is looked up.
        if (program == QLatin1String("env")) program = QStandardPaths::findExecutable(QStringLiteral("env"));
        for (QString& a : arguments)
            a = fill(a);

        shell_exec_desktop::Entry e;
        QVERIFY(shell_exec_desktop::ReadEntry(file, &e));
        // CommandFor turns the entry and the page into the program, arguments, environment and
        // working folder.
        const shell_exec_desktop::Command c = shell_exec_desktop::CommandFor(e, page);
        QCOMPARE(c.program, fill(program));
        QCOMPARE(c.arguments, arguments);
        QCOMPARE(c.environment, environment);
        QCOMPARE(c.workingDirectory, more.startsWith(QLatin1String("Path=")) ? bin : QString());
        // The program that opens the page: the one started, or the one its terminal runs.
        QCOMPARE(c.opener, program.isEmpty()                                          ? QString()
                           : c.program.endsWith(QLatin1String("x-terminal-emulator")) ? viewer
                                                                                      : c.program);
    }

    // Unscripted, the associated program really starts with the page as its argument and with the
    // settings its entry gives; with no program for the type nothing starts.
    void associationStarts() {
        // A real start: the entry's program runs.
        shell_exec::EndScript();
        test_support::OwnDesktop desktop;
        QVERIFY(desktop.isValid());
        const QString viewer = desktop.addProgram(QStringLiteral("viewer"));
        // The entry sets GW_MARK through env, so the start must carry that setting in the
        // environment.
        QVERIFY(desktop.write(
            QStringLiteral("data/applications/viewer.desktop"),
            entry(QStringLiteral("env GW_MARK=from-entry \"") + viewer + QStringLiteral("\" %f"), "text/html;")
                .toUtf8()));
        const QString page = desktop.filePath(QStringLiteral("my page.html"));
        QVERIFY(test_support::WriteFile(page, ""));
        QCOMPARE(shell_exec::AssociatedProgram(page), viewer);
        QVERIFY(shell_exec::OpenWithAssociation(page));
        // The program from addProgram writes its arguments to a .args file and GW_MARK to a .mark
        // file, which show what it was started with.
        QTRY_COMPARE_WITH_TIMEOUT(test_support::ReadFile(viewer + QStringLiteral(".args")),
                                  QFile::encodeName(page) + '\n', 30000);
        QCOMPARE(test_support::ReadFile(viewer + QStringLiteral(".mark")), QByteArray("from-entry"));

        const QString text = desktop.filePath(QStringLiteral("notes.txt"));
        QVERIFY(test_support::WriteFile(text, ""));
        // No entry lists text/plain here, so the text file gets no program and opening it fails.
        QCOMPARE(shell_exec::AssociatedProgram(text), QString());
        QVERIFY(!shell_exec::OpenWithAssociation(text));
    }

    void executableFiles() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("tool"));
        QVERIFY(test_support::WriteFile(file, "#!/bin/sh\n"));
        // A file without an execute bit is no program.
        QVERIFY(!shell_exec::IsExecutableFile(file));
        QVERIFY(QFile::setPermissions(file, QFile::permissions(file) | QFile::ExeOwner | QFile::ExeUser));
        // With the owner's execute bit set it counts as executable.
        QVERIFY(shell_exec::IsExecutableFile(file));
        QVERIFY(!shell_exec::IsExecutableFile(dir.path())); // a folder is no program
        QVERIFY(!shell_exec::IsExecutableFile(dir.filePath(QStringLiteral("none"))));
    }
};

// Creates the application object the tests need and runs every test slot.
QTEST_MAIN(tst_shell_exec)
#include "tst_shell_exec.moc"
