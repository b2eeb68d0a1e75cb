// Java > Compile and Java > Applet Viewer: what they start (through the program-start seam), the
// checks before, the docking of the compiler-message window and the report of the compiler's end; and
// one compile through the real javac.
#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "editor_fixture.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/shell_exec.h"
#include "platform/vb_timer.h"
#include "shell/main_window.h"
#include "shell/preferences.h"
#include "shell/startup_program.h"
#include "test_support.h"
#include "tools/frmDebuggingInfo.h"
#include "tools/installed_javac.h"
#include "tools/message_excerpt.h"
#include "tools/message_window_placement.h"
#include "tools/tools.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QtTest>
#include <csignal>
#include <memory>

using editor_fixture::DropAllEditors;
using editor_fixture::OpenDocument;
using message_window_placement::MainWindowSizes;
using message_window_placement::Placement;

namespace {

const QString kJavac = QStringLiteral("/opt/jdk/bin/javac");
const QString kViewer = QStringLiteral("/opt/jdk/bin/appletviewer");

QString Golden(const QString& name) {
    return QStringLiteral(GW_SOURCE_DIR "/tests/tools/data/javac/") + name;
}

// The modal dialog runs a loop of its own; this queued call (re-queued a bounded number of times until
// the dialog is up) notes it and closes it from inside.
void CloseNextModal(QStringList* seen, int tries) {
    QMetaObject::invokeMethod(
        qApp,
        [seen, tries] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                *seen << QString::fromLatin1(d->metaObject()->className())
                      << (d->parentWidget() ? QStringLiteral("owned") : QStringLiteral("no owner"));
                d->reject();
            } else if (tries > 0) {
                CloseNextModal(seen, tries - 1);
            }
        },
        Qt::QueuedConnection);
}

// Copies the files under a folder of the test data, sub-folders and all, into to.
bool CopyData(const QString& name, const QString& to) {
    const QDir from(QStringLiteral(GW_SOURCE_DIR "/tests/tools/data/") + name);
    QDirIterator it(from.path(), QDir::Files, QDirIterator::Subdirectories);
    bool any = false;
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(to).filePath(from.relativeFilePath(file));
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file, target)) return false;
        any = true;
    }
    return any;
}

// The ids, in start order, of what the script compiler started.
QList<qint64> StartedByScript(const QString& script) {
    QList<qint64> ids;
    for (const QByteArray& line : test_support::ReadFile(script + QStringLiteral(".pids")).split('\n'))
        if (!line.trimmed().isEmpty()) ids << line.trimmed().toLongLong();
    return ids;
}

QStringList GridRow(QTableWidget* g, int row) {
    QStringList cells;
    for (int c = 0; c < g->columnCount(); ++c)
        cells << (g->item(row, c) ? g->item(row, c)->text() : QString());
    return cells;
}

} // namespace

class tst_java_tools : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog;

    QString compilerOutput() const { return tools::CompilerOutputPath(); }

    // A document whose file lies at path (folders made as needed), open and active.
    frmHTMLChild* document(const QString& path, const QByteArray& bytes = "class A {}\n") {
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !test_support::WriteFile(path, bytes)) return nullptr;
        return OpenDocument(QString::fromUtf8(bytes), path);
    }

private slots:
    void initTestCase() {
        editor_fixture::ShowMainWindow();
        // The constructions loader would re-read the preferences file over the paths a test sets, at
        // whatever moment its timer comes due.
        MainWindow().timloadConstructions->setEnabled(false);
    }
    void init() {
        QVERIFY(test_support::StartFresh(prog));
        Prefs.JavacPath = kJavac;
        Prefs.AppletViewerPath = kViewer;
    }
    void cleanup() {
        tools::UnloadCompilerMessageWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DropAllEditors();
        shell_exec::EndScript();
        prog.reset();
    }
    void cleanupTestCase() { UnloadMainWindow(); }

    // The bottom quarter of the free area; a height of a quarter ending in one half goes to the even
    // neighbour.
    void placement_data() {
        QTest::addColumn<double>("freeHeight"); // H: the main window's height minus the top bar and 750
        QTest::addColumn<bool>("panelVisible");
        QTest::addColumn<Placement>("expected");
        QTest::newRow("H 10: height 2, top 8") << 10.0 << true << Placement{0, 8, 9000 - 600 - 3000 - 200, 2};
        QTest::newRow("H 14: height 4, top 10") << 14.0 << true << Placement{0, 10, 5200, 4};
        QTest::newRow("H 9630") << 9630.0 << true << Placement{0, 9630 - 2408, 5200, 2408};
        QTest::newRow("panel hidden: the width of the main window minus the left bar and 200")
            << 10.0 << false << Placement{0, 8, 9000 - 600 - 200, 2};
    }
    void placement() {
        QFETCH(double, freeHeight);
        QFETCH(bool, panelVisible);
        QFETCH(Placement, expected);
        MainWindowSizes m;
        m.topBarHeight = 900;
        m.height = freeHeight + 900 + 750;
        m.width = 9000;
        m.leftBarWidth = 600;
        m.panelVisible = panelVisible;
        m.panelWidth = 3000;
        QCOMPARE(message_window_placement::Compute(m), expected);
    }

    void gridColumns() {
        QCOMPARE(message_window_placement::GridColumns(990),
                 (message_window_placement::ColumnWidths{59, 59, 436, 436}));
    }

    // The compiler runs in the document's folder and gets "-Xstdout" and the output file, "-sourcepath"
    // and the document's source root, and the document, each one argument, blanks and all; ".java"
    // anywhere in the path lets the document through.
    void compileArguments_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("sourcePath"); // in the program folder; as it stands when it starts with "."
        QTest::newRow("blanks in folder and name")
            << "my src/Hello World.java" << QByteArray("class A {}\n") << "my src";
        QTest::newRow("folder named src.java") << "src.java/notes.txt" << QByteArray("class A {}\n") << "src.java";
        QTest::newRow("capital letters") << "HELLO.JAVA" << QByteArray("class A {}\n") << "";
        // A blank at the end is part of the name: the compiler gets that file, not "Hello.java".
        QTest::newRow("a blank at the end of the name") << "Hello.java " << QByteArray("class A {}\n") << "";
        QTest::newRow("package in its folders")
            << "src/com/example/A.java" << QByteArray("/* A */\npackage com.example;\nclass A {}\n") << "src";
        QTest::newRow("package outside its folders") << "src/A.java" << QByteArray("package com.example;\n") << "src";
        // A source path is split at colons: such a root is named from the folder the compiler runs in.
        QTest::newRow("colon in the folder") << "odd:dir/A.java" << QByteArray("class A {}\n") << ".";
        QTest::newRow("colon above the package")
            << "odd:dir/com/example/A.java" << QByteArray("package com.example;\n") << "../..";
    }
    void compileArguments() {
        QFETCH(QString, file);
        QFETCH(QByteArray, source);
        QFETCH(QString, sourcePath);
        const QString path = prog->filePath(file);
        QVERIFY(document(path, source));
        QVERIFY(test_support::WriteFile(compilerOutput(), "stale messages"));

        tools::CompileActiveDocument();

        QVERIFY(msgbox_seam::History().isEmpty());
        QCOMPARE(shell_exec::History().size(), 1);
        const shell_exec::Started& s = shell_exec::History()[0];
        QCOMPARE(s.program, kJavac);
        const QString expectedSourcePath =
            sourcePath.startsWith(u'.') ? sourcePath : QDir::cleanPath(prog->filePath(sourcePath));
        QCOMPARE(s.arguments, (QStringList{QStringLiteral("-Xstdout"), compilerOutput(), QStringLiteral("-sourcepath"),
                                           expectedSourcePath, path}));
        QCOMPARE(s.workingDirectory, QFileInfo(path).absolutePath());
        QCOMPARE(s.kind, shell_exec::Kind::Watched);
        QVERIFY(!QFile::exists(compilerOutput()));
        frmDebuggingInfo* w = CompilerMessageWindowIfLoaded();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Informations for ") + path);
        QCOMPARE(w->flgDebuggingInfo->rowCount(), 1); // one empty row under the titles
        QCOMPARE(w->txtDebuggingInfoOutput->toPlainText(), frmDebuggingInfo::RunningText());
        QCOMPARE(w->subWindow()->mdiArea(), MainWindow().mdiArea);
    }

    void compileDoesNothing_data() {
        QTest::addColumn<QString>("file"); // "" for no editor, "-" for an unsaved document
        QTest::newRow("no editor") << "";
        QTest::newRow("unsaved document") << "-";
        QTest::newRow("no Java document") << "page.html";
    }
    void compileDoesNothing() {
        QFETCH(QString, file);
        if (file == QLatin1String("-"))
            QVERIFY(OpenDocument(QStringLiteral("class A {}")));
        else if (!file.isEmpty())
            QVERIFY(document(prog->filePath(file)));
        QVERIFY(test_support::WriteFile(compilerOutput(), "kept"));
        tools::CompileActiveDocument();
        QVERIFY(shell_exec::History().isEmpty());
        QVERIFY(msgbox_seam::History().isEmpty());
        QVERIFY(!CompilerMessageWindowIfLoaded());
        QVERIFY(QFile::exists(compilerOutput()));
    }

    // Without a compiler path the old output is still removed, and the preferences are offered: Yes
    // shows them modally, without an owner.
    void compileWithoutCompilerPath_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("No") << int(vb::vbNo);
        QTest::newRow("Yes") << int(vb::vbYes);
    }
    void compileWithoutCompilerPath() {
        QFETCH(int, answer);
        Prefs.JavacPath = QStringLiteral("   ");
        QVERIFY(document(prog->filePath(QStringLiteral("A.java"))));
        QVERIFY(test_support::WriteFile(compilerOutput(), "stale"));
        msgbox_seam::QueueAnswer(answer);
        QStringList modals;
        if (answer == vb::vbYes) CloseNextModal(&modals, 40);
        tools::CompileActiveDocument();
        QCoreApplication::processEvents();
        QCOMPARE(modals, answer == vb::vbYes ? (QStringList{"frmPreferences", "no owner"}) : QStringList{});
        QCOMPARE(msgbox_seam::History().size(), 1);
        const msgbox_seam::Shown& m = msgbox_seam::History()[0];
        QCOMPARE(m.prompt, QStringLiteral("No Path for javac found!\nDo You want to open the preferences window?"));
        QCOMPARE(m.style, int(vb::vbYesNo | vb::vbInformation));
        QCOMPARE(m.title, QStringLiteral("Information"));
        QVERIFY(shell_exec::History().isEmpty());
        QVERIFY(!CompilerMessageWindowIfLoaded());
        QVERIFY(!QFile::exists(compilerOutput()));
    }

    // How the compiler ended decides what the window shows: its parsed output, or one message when it
    // could not start or failed without writing any.
    void compilerEnd_data() {
        QTest::addColumn<bool>("started");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("golden"); // the output file it wrote, "" for none
        QTest::addColumn<QByteArray>("standardError");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("message"); // a part of the one message, "" for none
        QTest::addColumn<QString>("shown");   // a part of the text box, "" for an empty one
        QTest::newRow("errors and a warning") << true << 1 << "ErrorsAndWarning.out" << QByteArray() << 3 << ""
                                              << "2 errors\n1 warning";
        QTest::newRow("warnings only") << true << 0 << "WarningsOnly.out" << QByteArray() << 2 << ""
                                       << "2 warnings";
        QTest::newRow("clean") << true << 0 << "" << QByteArray() << 0 << ""
                               << "no errors and no warnings";
        QTest::newRow("not started") << false << -1 << "" << QByteArray() << 0 << "could not be started"
                                     << "";
        QTest::newRow("failed without output")
            << true << 2 << "" << QByteArray("error: file not found: Gone.java\nUsage: javac <options>\n") << 0
            << "error: file not found: Gone.java"
            << "error: file not found: Gone.java";
    }
    void compilerEnd() {
        QFETCH(bool, started);
        QFETCH(int, exitCode);
        QFETCH(QString, golden);
        QFETCH(QByteArray, standardError);
        QFETCH(int, rows);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QVERIFY(document(prog->filePath(QStringLiteral("A.java"))));
        tools::CompileActiveDocument();
        if (!golden.isEmpty()) QVERIFY(QFile::copy(Golden(golden), compilerOutput()));
        shell_exec::Ended ended;
        ended.started = started;
        ended.exitCode = exitCode;
        ended.error = started ? QString() : QStringLiteral("No such file or directory");
        ended.standardError = standardError;
        QVERIFY(shell_exec::EndWatched(ended));

        frmDebuggingInfo* w = CompilerMessageWindowIfLoaded();
        QVERIFY(w);
        QCOMPARE(w->flgDebuggingInfo->rowCount(), rows);
        if (message.isEmpty()) {
            QVERIFY(msgbox_seam::History().isEmpty());
        } else {
            QCOMPARE(msgbox_seam::History().size(), 1);
            QVERIFY2(msgbox_seam::History()[0].prompt.contains(message), qPrintable(msgbox_seam::History()[0].prompt));
        }
        const QString text = w->txtDebuggingInfoOutput->toPlainText();
        if (shown.isEmpty())
            QVERIFY(text.isEmpty());
        else
            QVERIFY2(text.contains(shown), qPrintable(text));
    }

    // A compiler ended by a signal is said to be so, and what it wrote to its error output follows
    // without a claim that it wrote nothing.
    void compilerEndedBySignal_data() {
        QTest::addColumn<QByteArray>("standardError");
        QTest::addColumn<QString>("message");
        QTest::newRow("with error output")
            << QByteArray("javac: interrupted\n")
            << "The Java compiler was ended by the signal SIGTERM (15). What it wrote to its error output:\n"
               "javac: interrupted";
        QTest::newRow("without") << QByteArray()
                                 << "The Java compiler was ended by the signal SIGTERM (15) and wrote no messages.";
    }
    void compilerEndedBySignal() {
        QFETCH(QByteArray, standardError);
        QFETCH(QString, message);
        QVERIFY(document(prog->filePath(QStringLiteral("A.java"))));
        tools::CompileActiveDocument();
        shell_exec::Ended ended;
        ended.started = true;
        ended.exitCode = 15; // a process ended by a signal reports its number here
        ended.crashed = true;
        ended.error = QStringLiteral("Process crashed");
        ended.standardError = standardError;
        QVERIFY(shell_exec::EndWatched(ended));
        QCOMPARE(msgbox_seam::History().size(), 1);
        QCOMPARE(msgbox_seam::History()[0].prompt, message);
        QCOMPARE(CompilerMessageWindowIfLoaded()->txtDebuggingInfoOutput->toPlainText().trimmed(),
                 QString::fromLatin1(standardError).trimmed());
    }

    // A later compile ends the compiler still running for the earlier one, whose report never comes;
    // the window is not loaded twice.
    void laterCompileWins() {
        QVERIFY(document(prog->filePath(QStringLiteral("A.java"))));
        tools::CompileActiveDocument();
        frmDebuggingInfo* w = CompilerMessageWindowIfLoaded();
        QVERIFY(shell_exec::Stopped().isEmpty());
        tools::CompileActiveDocument();
        QCOMPARE(CompilerMessageWindowIfLoaded(), w);
        QCOMPARE(MainWindow().mdiArea->subWindowList().count(w->subWindow()), 1);
        QCOMPARE(shell_exec::Stopped().size(), 1);
        QCOMPARE(w->txtDebuggingInfoOutput->toPlainText(), frmDebuggingInfo::RunningText());
        QVERIFY(QFile::copy(Golden(QStringLiteral("ErrorsOnly.out")), compilerOutput()));
        shell_exec::Ended ended;
        ended.started = true;
        ended.exitCode = 1;
        QVERIFY(shell_exec::EndWatched(ended)); // the second run's
        QCOMPARE(w->flgDebuggingInfo->rowCount(), 2);
        QVERIFY(!shell_exec::EndWatched(ended)); // nothing else waits
        tools::CompileActiveDocument();
        QCOMPARE(shell_exec::Stopped().size(), 1); // an ended compiler is not stopped again
    }

    // Only the first 2,000,000 characters of the output file are read: a message behind them is not seen.
    void outputReadUpToItsLimit() {
        QVERIFY(document(prog->filePath(QStringLiteral("A.java"))));
        tools::CompileActiveDocument();
        const QByteArray filler = QByteArray(99, 'x') + '\n';
        QByteArray output;
        output.reserve(frmDebuggingInfo::kOutputLimit + 100);
        while (output.size() < frmDebuggingInfo::kOutputLimit)
            output += filler;
        QCOMPARE(output.size(), frmDebuggingInfo::kOutputLimit);
        output += "A.java:3: error: late\n  go();\n  ^\n1 error\n";
        QVERIFY(test_support::WriteFile(compilerOutput(), output));
        shell_exec::Ended ended;
        ended.started = true;
        ended.exitCode = 1;
        QVERIFY(shell_exec::EndWatched(ended));
        frmDebuggingInfo* w = CompilerMessageWindowIfLoaded();
        QCOMPARE(w->flgDebuggingInfo->rowCount(), 0);
        QVERIFY(w->txtDebuggingInfoOutput->toPlainText().size() <= frmDebuggingInfo::kOutputLimit);
        QVERIFY(!w->txtDebuggingInfoOutput->toPlainText().contains(QStringLiteral("late")));
    }

    // A compiler that fails with a long error output (a crash trace): the message shows a screenful of
    // short lines, the output tab the whole of it.
    void longErrorOutput() {
        QVERIFY(document(prog->filePath(QStringLiteral("A.java"))));
        tools::CompileActiveDocument();
        QByteArray trace = "Exception in thread \"main\" java.lang.OutOfMemoryError: " + QByteArray(400, 'w') + '\n';
        for (int i = 1; i <= 111; ++i)
            trace += "\tat com.sun.tools.javac.Frame" + QByteArray::number(i) + "(Main.java:" + QByteArray::number(i) +
                     ")\n";
        shell_exec::Ended ended;
        ended.started = true;
        ended.exitCode = 4;
        ended.standardError = trace;
        QVERIFY(shell_exec::EndWatched(ended));
        QCOMPARE(msgbox_seam::History().size(), 1);
        const QStringList lines = msgbox_seam::History()[0].prompt.split(u'\n');
        QVERIFY2(lines.size() <= 1 + message_excerpt::kMaxLines, qPrintable(QString::number(lines.size())));
        for (const QString& l : lines)
            QVERIFY2(l.size() <= 120, qPrintable(l));
        QVERIFY(lines.last().contains(QStringLiteral("more lines")));
        const QString shown = CompilerMessageWindowIfLoaded()->txtDebuggingInfoOutput->toPlainText();
        QVERIFY(shown.contains(QString(400, u'w')));
        QVERIFY(shown.contains(QStringLiteral("Frame111(Main.java:111)")));
    }

    // A window closed while the compiler runs gets no report; the next compile loads it afresh.
    void closedWindowGetsNoReport() {
        QVERIFY(document(prog->filePath(QStringLiteral("A.java"))));
        tools::CompileActiveDocument();
        QVERIFY(CompilerMessageWindowIfLoaded());
        tools::UnloadCompilerMessageWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!CompilerMessageWindowIfLoaded());
        QCOMPARE(shell_exec::Stopped().size(), 1); // the compiler is ended with the window
        QVERIFY(!shell_exec::EndWatched(shell_exec::Ended{}));
        QVERIFY(msgbox_seam::History().isEmpty());
        QVERIFY(!CompilerMessageWindowIfLoaded());
    }

    // The applet viewer looks at its path before the document; it runs in the document's folder on
    // "./name".
    void appletViewer_data() {
        QTest::addColumn<QString>("viewer");
        QTest::addColumn<QString>("file"); // "" for no editor, "-" for an unsaved document
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("started"); // the one argument, "" for nothing started
        const QString noPath =
            QStringLiteral("No Path for appletviewer found!\nDo You want to open the preferences window?");
        const QString noHtml = QStringLiteral("Active Editor Document is no html one!");
        QTest::newRow("no editor") << kViewer << ""
                                   << ""
                                   << "";
        QTest::newRow("no path, a Java document") << ""
                                                  << "A.java" << noPath << "";
        QTest::newRow("unsaved document") << kViewer << "-" << noHtml << "";
        QTest::newRow("Java document") << kViewer << "A.java" << noHtml << "";
        QTest::newRow("HTML document in a folder with a blank") << kViewer << "my site/Applet.html"
                                                                << ""
                                                                << "./Applet.html";
        QTest::newRow("a blank at the end of the name") << kViewer << "Applet.html "
                                                        << ""
                                                        << "./Applet.html ";
        QTest::newRow("name starting with a dash") << kViewer << "-x.htm"
                                                   << ""
                                                   << "./-x.htm";
        QTest::newRow("folder named .htm") << kViewer << "old.htm/Applet.txt"
                                           << ""
                                           << "./Applet.txt";
    }
    void appletViewer() {
        QFETCH(QString, viewer);
        QFETCH(QString, file);
        QFETCH(QString, message);
        QFETCH(QString, started);
        Prefs.AppletViewerPath = viewer;
        if (file == QLatin1String("-"))
            QVERIFY(OpenDocument(QStringLiteral("<applet>")));
        else if (!file.isEmpty())
            QVERIFY(document(prog->filePath(file)));
        msgbox_seam::QueueAnswer(vb::vbNo);
        const QString before = QDir::currentPath();

        MainWindow().mnuJavaAppletViewer->trigger();

        QCOMPARE(QDir::currentPath(), before);
        if (message.isEmpty()) {
            QVERIFY(msgbox_seam::History().isEmpty());
        } else {
            QCOMPARE(msgbox_seam::History().size(), 1);
            QCOMPARE(msgbox_seam::History()[0].prompt, message);
            QCOMPARE(msgbox_seam::History()[0].icon(), int(vb::vbInformation));
        }
        if (started.isEmpty()) {
            QVERIFY(shell_exec::History().isEmpty());
        } else {
            QCOMPARE(shell_exec::History().size(), 1);
            const shell_exec::Started& s = shell_exec::History()[0];
            QCOMPARE(s.program, kViewer);
            QCOMPARE(s.arguments, QStringList{started});
            QCOMPARE(s.workingDirectory, QFileInfo(prog->filePath(file)).absolutePath() + u'/');
        }
    }

    // The Java strip: cell 1 compiles, cell 2 starts the applet viewer; the top two pixels do nothing.
    void javaStrip_data() {
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("program");
        QTest::newRow("y 2") << 2.0 << "";
        QTest::newRow("y 3: compile") << 3.0 << kJavac;
        QTest::newRow("y 47: applet viewer") << 47.0 << kViewer;
        QTest::newRow("y 48: below the cells") << 48.0 << "";
    }
    void javaStrip() {
        QFETCH(double, y);
        QFETCH(QString, program);
        // A Java source that is also an HTML document by its folder, so both commands take it.
        QVERIFY(document(prog->filePath(QStringLiteral("pages.htm/A.java"))));
        MainWindow().picJava_MouseUp(2, 0, 0.0, y);
        QCOMPARE(shell_exec::History().size(), program.isEmpty() ? 0 : 1);
        if (!program.isEmpty()) QCOMPARE(shell_exec::History()[0].program, program);
    }

    // The real compiler on a source with two errors and a warning, in a folder with a blank, through to
    // the message window's grid.
    void realCompiler() {
        const QString javac = installed_javac::Find();
        if (javac.isEmpty()) QSKIP("no javac installed");
        shell_exec::EndScript();
        Prefs.JavacPath = javac;
        const QString path = prog->filePath(QStringLiteral("java src/ErrorsAndWarning.java"));
        QFile source(Golden(QStringLiteral("ErrorsAndWarning.java")));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QVERIFY(document(path, source.readAll()));

        MainWindow().mnuJavaCompile->trigger();

        frmDebuggingInfo* w = CompilerMessageWindowIfLoaded();
        QVERIFY(w);
        QTRY_VERIFY_WITH_TIMEOUT(w->txtDebuggingInfoOutput->toPlainText().contains(QStringLiteral("1 warning")),
                                 120000);
        QTableWidget* g = w->flgDebuggingInfo;
        QCOMPARE(g->rowCount(), 3);
        QCOMPARE(GridRow(g, 0), (QStringList{"1", "4",
                                             "warning: [removal] Integer(int) in Integer has been deprecated and "
                                             "marked for removal",
                                             "        Integer boxed = new Integer(5);"}));
        QCOMPARE(GridRow(g, 1), (QStringList{"2", "5", "error: incompatible types: int cannot be converted to String",
                                             "        String name = 42;"}));
        QCOMPARE(GridRow(g, 2),
                 (QStringList{"3", "6", "error: cannot find symbol", "        return undefinedCounter + boxed;"}));
        QVERIFY(w->txtDebuggingInfoOutput->toPlainText().contains(path + QStringLiteral(":6: error")));
        QVERIFY(msgbox_seam::History().isEmpty());
    }

    // The real compiler on a program of two files, the document using a class of the other file: it is
    // found from the document's source root, so only the document's real error is reported. When the
    // other file has an error too, its row names it, whatever form of its path javac prints.
    void realCompilerFindsTheOtherFile_data() {
        QTest::addColumn<QString>("data");     // the program's files in the test data
        QTest::addColumn<QString>("folder");   // where they are put in the program folder
        QTest::addColumn<QString>("document"); // the document, in that folder
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("helperLine"); // where an error is put into Helper.java, "" for none
        QTest::newRow("unnamed package, files side by side") << "java-two-files"
                                                             << "two files"
                                                             << "Main.java"
                                                             << "5"
                                                             << "";
        QTest::newRow("package app, in its folder") << "java-package"
                                                    << "src"
                                                    << "app/Main.java"
                                                    << "12"
                                                    << "";
        QTest::newRow("package app, a colon in the root's name") << "java-package"
                                                                 << "odd:src"
                                                                 << "app/Main.java"
                                                                 << "12"
                                                                 << "";
        QTest::newRow("unnamed package, an error in the other file too") << "java-two-files"
                                                                         << "two files"
                                                                         << "Main.java"
                                                                         << "5"
                                                                         << "3";
        QTest::newRow("package app, a colon in the root's name, an error in the other file too") << "java-package"
                                                                                                 << "odd:src"
                                                                                                 << "app/Main.java"
                                                                                                 << "12"
                                                                                                 << "5";
    }
    void realCompilerFindsTheOtherFile() {
        QFETCH(QString, data);
        QFETCH(QString, folder);
        QFETCH(QString, document);
        QFETCH(QString, line);
        QFETCH(QString, helperLine);
        const QString javac = installed_javac::Find();
        if (javac.isEmpty()) QSKIP("no javac installed");
        shell_exec::EndScript();
        Prefs.JavacPath = javac;
        const QString root = prog->filePath(folder);
        QVERIFY(CopyData(data, root));
        const QString path = QDir(root).filePath(document);
        if (!helperLine.isEmpty()) {
            const QString helper = QFileInfo(path).dir().filePath(QStringLiteral("Helper.java"));
            QByteArray text = test_support::ReadFile(helper);
            const QByteArray before = "        return \"Hello, \" + who;\n";
            QVERIFY(text.contains(before));
            text.replace(before, "        int y = \"oops\";\n" + before);
            QVERIFY(test_support::WriteFile(helper, text));
        }
        QVERIFY(OpenDocument(QString::fromUtf8(test_support::ReadFile(path)), path));

        MainWindow().mnuJavaCompile->trigger();

        frmDebuggingInfo* w = CompilerMessageWindowIfLoaded();
        QVERIFY(w);
        QTRY_VERIFY_WITH_TIMEOUT(w->txtDebuggingInfoOutput->toPlainText().contains(QStringLiteral("error")), 120000);
        const QString summary = helperLine.isEmpty() ? QStringLiteral("\n1 error") : QStringLiteral("\n2 errors");
        QVERIFY2(w->txtDebuggingInfoOutput->toPlainText().trimmed().endsWith(summary),
                 qPrintable(w->txtDebuggingInfoOutput->toPlainText()));
        const QString incompatible = QStringLiteral("error: incompatible types: String cannot be converted to int");
        QCOMPARE(w->flgDebuggingInfo->rowCount(), helperLine.isEmpty() ? 1 : 2);
        QCOMPARE(GridRow(w->flgDebuggingInfo, 0),
                 (QStringList{"1", line, incompatible, "        int x = \"not a number\";"}));
        if (!helperLine.isEmpty())
            QCOMPARE(GridRow(w->flgDebuggingInfo, 1),
                     (QStringList{"2", helperLine, "Helper.java: " + incompatible, "        int y = \"oops\";"}));
    }

    // A compiler that starts a program and waits for it (a script): on a new compile, on closing the
    // message window and on leaving the program by either door, the compiler ends with all it started.
    void compilerEndsWithAllItStarted_data() {
        QTest::addColumn<QString>("end");
        QTest::newRow("a new compile") << "compile";
        QTest::newRow("the window closed") << "close";
        QTest::newRow("File > Quit") << "quit";
        QTest::newRow("the main window closed") << "main";
    }
    void compilerEndsWithAllItStarted() {
        QFETCH(QString, end);
        shell_exec::EndScript();
        const QString script = prog->filePath(QStringLiteral("kit/javac"));
        QVERIFY(QDir().mkpath(QFileInfo(script).absolutePath()));
        QVERIFY(test_support::WriteFile(script, "#!/bin/sh\nsleep 1000 &\necho $! >> \"$0.pids\"\nwait\n"));
        QVERIFY(QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner | QFile::ExeUser));
        Prefs.JavacPath = script;
        QVERIFY(document(prog->filePath(QStringLiteral("A.java"))));
        // Whatever is left when a check fails is ended all the same.
        const auto reap = qScopeGuard([script] {
            for (const qint64 id : StartedByScript(script))
                if (test_support::ProcessRunning(id)) ::kill(pid_t(id), SIGKILL);
            ExitConfirmed = 0;
            startup::ResetForTests();
        });

        MainWindow().mnuJavaCompile->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(StartedByScript(script).size(), 1, 30000);
        const qint64 first = StartedByScript(script)[0];
        QVERIFY(test_support::ProcessRunning(first));

        if (end == QLatin1String("compile")) {
            MainWindow().mnuJavaCompile->trigger();
            QTRY_COMPARE_WITH_TIMEOUT(StartedByScript(script).size(), 2, 30000);
            QVERIFY(test_support::ProcessRunning(StartedByScript(script)[1])); // the new compile's runs on
        } else if (end == QLatin1String("close")) {
            tools::UnloadCompilerMessageWindow();
        } else {
            msgbox_seam::QueueAnswer(vb::vbYes);
            if (end == QLatin1String("quit"))
                MainWindow().mnuFileQuit_Click();
            else
                QVERIFY(MainWindow().MDIForm_QueryUnload(vbFormControlMenu));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!test_support::ProcessRunning(first), 30000);
    }

    // The real compiler on a document in a folder named "odd:12:dir", opened by a relative name: the
    // compiler gets the absolute path, and the line number is read behind it, not from the folder's name.
    void realCompilerInAnOddFolder() {
        const QString javac = installed_javac::Find();
        if (javac.isEmpty()) QSKIP("no javac installed");
        shell_exec::EndScript();
        Prefs.JavacPath = javac;
        const QString folder = prog->filePath(QStringLiteral("odd:12:dir"));
        QVERIFY(QDir().mkpath(folder));
        QFile source(Golden(QStringLiteral("odd:12:dir/OddFolder.java")));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray text = source.readAll();
        QVERIFY(test_support::WriteFile(folder + QStringLiteral("/OddFolder.java"), text));
        const QString oldCurrent = QDir::currentPath();
        QVERIFY(QDir::setCurrent(prog->path()));
        QVERIFY(OpenDocument(QString::fromUtf8(text), QStringLiteral("odd:12:dir/OddFolder.java")));
        tools::CompileActiveDocument();
        QVERIFY(QDir::setCurrent(oldCurrent));

        frmDebuggingInfo* w = CompilerMessageWindowIfLoaded();
        QVERIFY(w);
        QTRY_VERIFY_WITH_TIMEOUT(w->txtDebuggingInfoOutput->toPlainText().contains(QStringLiteral("1 error")), 120000);
        QCOMPARE(GridRow(w->flgDebuggingInfo, 0),
                 (QStringList{"1", "4", "error: incompatible types: String cannot be converted to int",
                              "        int size = \"text\";"}));
        QVERIFY(w->txtDebuggingInfoOutput->toPlainText().startsWith(QDir(folder).canonicalPath() +
                                                                    QStringLiteral("/OddFolder.java:4:")));
    }
};

QTEST_MAIN(tst_java_tools)
#include "tst_java_tools.moc"
