// Starting programs and finding associated programs, scripted: nothing runs, every start is recorded.
#include "platform/shell_exec.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <QtTest>

class tst_shell_exec : public QObject {
    Q_OBJECT

private slots:
    void init() { shell_exec::BeginScript(); }
    void cleanup() { shell_exec::EndScript(); }

    void startsAreRecordedWithTheirArguments() {
        QVERIFY(shell_exec::Start(QStringLiteral("/usr/bin/javac"),
                                  {QStringLiteral("-Xstdout"), QStringLiteral("/tmp/x/compiler.dat"),
                                   QStringLiteral("/home/u/My App.java")},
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
