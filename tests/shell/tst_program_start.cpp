// The program's own start: the rules program_start::Prepare puts in force for every window, checked as a
// user meets them after that call (not after a test's copy of it), and the built program itself, started
// as a user starts it.
#include "platform/file_icons.h"
#include "shell/install_table.h"
#include "shell/program_start.h"
#include "shell/startup_program.h"
#include "test_support.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QDragEnterEvent>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

// The first file below `folder` whose name matches `pattern`, or empty.
QString findBelow(const QString& folder, const QString& pattern) {
    QDirIterator it(folder, {pattern}, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

} // namespace

class tst_program_start : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QByteArray name("glyphweaver");
        char* argv[] = {name.data(), nullptr};
        program_start::Prepare(install_table::StartupTestTable(), 1, argv);
    }

    void cleanupTestCase() { startup::ResetForTests(); }

    // Keys: a letter pressed with Alt (and Shift) types nothing into a text box; the others type as usual.
    void altLettersTypeNothing() {
        QWidget window;
        auto* field = new QLineEdit(&window);
        window.show();
        QApplication::setActiveWindow(&window);
        field->setFocus();
        QWindow* handle = window.windowHandle();
        QTest::keyClick(handle, 'a');
        QTest::keyClick(handle, 'b');
        QTest::keyClick(handle, 'q', Qt::AltModifier);
        QTest::keyClick(handle, 'Z', Qt::AltModifier | Qt::ShiftModifier);
        QTest::keyClick(handle, 'c');
        QCOMPARE(field->text(), QStringLiteral("abc"));
    }

    // Drops: a text box takes no dropped file, not even as its name.
    void textBoxesTakeNoDroppedFile() {
        QWidget window;
        auto* field = new QLineEdit(&window);
        window.show();
        const QString file = QStringLiteral("/etc/hostname");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        data.setText(file);
        const QPoint at = field->rect().center();
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(field, &enter);
        QDragMoveEvent move(at, offered, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(field, &move);
        QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(field, &drop);
        QCOMPARE(field->text(), QString());
    }

    // Qt's own dialogs: no desktop dialogs; a message box made as Qt's dialogs make theirs (rich text by
    // default) shows its text as plain text.
    void messageBoxesArePlainText() {
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
        QMessageBox box(QMessageBox::Question, QStringLiteral("Print"),
                        QStringLiteral("<b>x.pdf already exists.\nDo you want to overwrite it?"),
                        QMessageBox::Yes | QMessageBox::No);
        box.show();
        QCOMPARE(box.textFormat(), Qt::PlainText);
        auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    // File lists: a file model that Qt or anyone makes lists by names and status alone once it takes in
    // what its folder holds.
    void fileModelsListByName() {
        QTemporaryDir dir;
        QVERIFY(test_support::WriteFile(dir.filePath(QStringLiteral("notes")), "plain words\n"));
        QFileSystemModel model;
        model.setRootPath(dir.path());
        QTRY_COMPARE(model.rowCount(model.index(dir.path())), 1);
        QCOMPARE(model.iconProvider(), NameOnlyFileIcons::Shared());
    }

    // The look and the command line.
    void lookAndCommandLine() {
        QCOMPARE(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
        QCOMPARE(startup::CommandLine(), QString());
        QVERIFY(startup::InstallTable());
        QCOMPARE(startup::InstallTable()->size(), install_table::StartupTestTable().size());
    }

    // The built program, started from a folder of the user's with a relative XDG_RUNTIME_DIR: it comes up
    // (its splash takes the instance lock in Qt's runtime folder under TMPDIR) and makes no folder of that
    // relative name where it was started.
    void builtProgramStarts() {
        test_support::TempProgramFolder prog;
        QVERIFY(prog.isValid());
        for (const InstalledFile& f : install_table::GeneratedFiles()) {
            QVERIFY(QDir().mkpath(QFileInfo(prog.filePath(f.name)).path()));
            QVERIFY2(prog.installBuiltFile(f.name), qPrintable(f.name));
        }
        const QString program = prog.filePath(QStringLiteral("glyphweaver"));
        QVERIFY(QFile::copy(QStringLiteral(GW_BUILD_DIR "/glyphweaver"), program));
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QTemporaryDir tmp, start, home;
        QVERIFY(tmp.isValid() && start.isValid() && home.isValid());

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("relative-run"));
        env.insert(QStringLiteral("TMPDIR"), tmp.path());
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_STATE_HOME"), prog.stateHome());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess child;
        child.setProcessEnvironment(env);
        child.setWorkingDirectory(start.path());
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(program, {});
        QVERIFY(child.waitForStarted());
        const auto stop = qScopeGuard([&] {
            if (child.state() == QProcess::NotRunning) return;
            ::kill(pid_t(child.processId()), SIGTERM);
            if (!child.waitForFinished(10000)) child.kill();
            child.waitForFinished();
        });
        QString lock;
        for (QDeadlineTimer deadline(60000); lock.isEmpty() && !deadline.hasExpired();) {
            lock = findBelow(tmp.path(), QStringLiteral("glyphweaver-*.lock"));
            if (lock.isEmpty() && child.waitForFinished(20)) QFAIL(child.readAll().constData());
        }
        QVERIFY2(!lock.isEmpty(), "the program takes its instance lock");
        QVERIFY2(!QFileInfo::exists(start.filePath(QStringLiteral("relative-run"))),
                 "no folder named by the relative XDG_RUNTIME_DIR");
        QVERIFY(child.state() == QProcess::Running);
    }
};

QTEST_MAIN(tst_program_start)
#include "tst_program_start.moc"
