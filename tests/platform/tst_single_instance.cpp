// One running instance: a second guard on the same lock is refused while the first lives.
#include "platform/single_instance.h"

#include "platform/folders.h"

#include <QApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder with what TMPDIR may name below it ("tmp", which stands in for /tmp, "own tmp" and "a file"),
// TMPDIR pointed at one of them and XDG_RUNTIME_DIR unset while it lives; both are put back after.
class TemporaryFolders {
public:
    explicit TemporaryFolders(const QString& tmpdir)
        : oldTmp_(qgetenv("TMPDIR")), oldRuntime_(qgetenv("XDG_RUNTIME_DIR")) {
        QFile file(path(QStringLiteral("a file")));
        ready_ = base_.isValid() && QDir(base_.path()).mkdir(QStringLiteral("tmp")) &&
                 QDir(base_.path()).mkdir(QStringLiteral("own tmp")) && file.open(QIODevice::WriteOnly);
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(path(tmpdir)));
        folders::SetTemporaryFallback(path(QStringLiteral("tmp")));
    }
    ~TemporaryFolders() {
        for (const auto& [name, old] : {std::pair{"TMPDIR", oldTmp_}, std::pair{"XDG_RUNTIME_DIR", oldRuntime_}}) {
            if (old.isNull())
                qunsetenv(name);
            else
                qputenv(name, old);
        }
        folders::SetTemporaryFallback(QString());
        folders::ForgetRuntimeFolder();
    }
    bool ready() const { return ready_; }
    QString path(const QString& name) const { return base_.filePath(name); }

private:
    QTemporaryDir base_;
    QByteArray oldTmp_;
    QByteArray oldRuntime_;
    bool ready_ = false;
};

// Started with this argument (and the folder that stands in for /tmp), the test binary runs as the
// program's main() begins: the runtime folder's first step alone, then Qt's start. It prints what that
// step left in XDG_RUNTIME_DIR and the runtime folder Qt then gives.
const char* const kStartAsMain = "--gw-start-as-main";

int StartAsMain(int& argc, char** argv) {
    folders::SetTemporaryFallback(QFile::decodeName(argv[2]));
    folders::KeepRuntimeFolderOffTheRoot();
    const QByteArray left =
        qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") ? "XDG_RUNTIME_DIR=" + qgetenv("XDG_RUNTIME_DIR") : "unset";
    QApplication app(argc, argv);
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    std::printf("%s\n%s\n", left.constData(), QFile::encodeName(runtime).constData());
    return 0;
}

} // namespace

class tst_single_instance : public QObject {
    Q_OBJECT

private slots:
    void secondGuardIsRefusedWhileTheFirstLives() {
        QTemporaryDir dir;
        const QString lock = dir.filePath(QStringLiteral("gw.lock"));
        {
            SingleInstanceGuard first(lock);
            QVERIFY(first.acquire());
            SingleInstanceGuard second(lock);
            QVERIFY(!second.acquire());
            QVERIFY(!second.acquire()); // asking again does not break the first one's lock
            QVERIFY(QFileInfo::exists(lock));
        }
        SingleInstanceGuard third(lock);
        QVERIFY(third.acquire());
    }

    // A lock left behind by a process that has ended is taken over.
    void staleLockIsTakenOver() {
        QTemporaryDir dir;
        const QString lock = dir.filePath(QStringLiteral("gw.lock"));
        QProcess p;
        p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")});
        QVERIFY(p.waitForStarted());
        const qint64 deadPid = p.processId();
        QVERIFY(p.waitForFinished());
        QFile f(lock);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::number(deadPid) + "\nglyphweaver\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        f.close();
        SingleInstanceGuard g(lock);
        QVERIFY(g.acquire());
    }

    // Another instance is no error; a lock that cannot be made is, with its reason.
    void refusalsSayWhy() {
        QTemporaryDir dir;
        const QString lock = dir.filePath(QStringLiteral("gw.lock"));
        SingleInstanceGuard first(lock);
        QVERIFY(first.acquire());
        SingleInstanceGuard second(lock);
        QVERIFY(!second.acquire());
        QVERIFY(second.errorString().isEmpty());
        SingleInstanceGuard nowhere(dir.filePath(QStringLiteral("missing/gw.lock")));
        QVERIFY(!nowhere.acquire());
        QVERIFY(nowhere.errorString().contains(QStringLiteral("missing/gw.lock")));
    }

    // Without a runtime folder the lock goes to the user's private folder, never into the shared
    // temporary folder where another user could plant it.
    void withoutRuntimeFolderTheLockIsPrivate() {
        const QString folder = SingleInstanceGuard::LockFolder(QString());
        QVERIFY(!folder.isEmpty());
        QVERIFY(QDir(folder) != QDir(QDir::tempPath()));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &st), 0);
        QCOMPARE(st.st_uid, ::getuid());
        QCOMPARE(st.st_mode & 0777, 0700u);
    }

    // Without a runtime folder, a private folder that is refused is named in the message exactly as the
    // check found it, wherever TMPDIR points. A folder open to others stands for one of another user.
    void refusalNamesTheFolderThatWasChecked_data() {
        QTest::addColumn<QString>("tmpdir"); // below the test's folder
        QTest::addColumn<QString>("checked");
        QTest::newRow("TMPDIR missing: the folder that stands in for /tmp") << "no such folder"
                                                                            << "tmp";
        QTest::newRow("TMPDIR a regular file: the same") << "a file"
                                                         << "tmp";
        QTest::newRow("TMPDIR a folder") << "own tmp"
                                         << "own tmp";
    }
    void refusalNamesTheFolderThatWasChecked() {
        QFETCH(QString, tmpdir);
        QFETCH(QString, checked);
        const TemporaryFolders base(tmpdir);
        QVERIFY(base.ready());
        const QString refused = base.path(QStringLiteral("%1/glyphweaver-%2").arg(checked).arg(getuid()));
        QVERIFY(QDir().mkdir(refused));
        QCOMPARE(::chmod(QFile::encodeName(refused).constData(), 0777), 0);

        QString why;
        QVERIFY(SingleInstanceGuard::LockFolder(QString(), &why).isEmpty());
        QVERIFY2(why.contains(QStringLiteral("\"%1\"").arg(refused)), qPrintable(why));
    }

    // Without XDG_RUNTIME_DIR, Qt's fallback runtime folder lies under TMPDIR: it is taken only where TMPDIR
    // names a folder. Otherwise (Qt would make it at the root of the file system) the fixed private folder
    // under /tmp serves, for the lock and for Qt alike.
    // A relative XDG_RUNTIME_DIR is invalid and counts as unset: no folder of that name is made where the
    // program was started.
    void runtimeFolderNeverAtTheRoot_data() {
        QTest::addColumn<QString>("tmpdir");  // below the test's folder
        QTest::addColumn<QString>("xdg");     // XDG_RUNTIME_DIR; empty: unset
        QTest::addColumn<QString>("runtime"); // the same; the lock's folder
        const QString fixed = QStringLiteral("tmp/glyphweaver-%1").arg(getuid());
        const QString qtFallback =
            QStringLiteral("own tmp/runtime-%1").arg(QString::fromLocal8Bit(getpwuid(getuid())->pw_name));
        for (const QString& xdg : {QString(), QStringLiteral("relative-dir"), QStringLiteral("./relative-dir")}) {
            const QByteArray how = xdg.isEmpty() ? "unset" : "\"" + xdg.toUtf8() + "\"";
            QTest::addRow("TMPDIR missing, XDG_RUNTIME_DIR %s", how.constData()) << "no such folder" << xdg << fixed;
            QTest::addRow("TMPDIR a regular file, XDG_RUNTIME_DIR %s", how.constData()) << "a file" << xdg << fixed;
            QTest::addRow("TMPDIR a folder: Qt's fallback, XDG_RUNTIME_DIR %s", how.constData())
                << "own tmp" << xdg << qtFallback;
        }
    }
    void runtimeFolderNeverAtTheRoot() {
        QFETCH(QString, tmpdir);
        QFETCH(QString, xdg);
        QFETCH(QString, runtime);
        const TemporaryFolders base(tmpdir);
        QVERIFY(base.ready());
        // Started in a folder of the test's own, where a relative runtime folder would be made.
        const QString started = base.path(QStringLiteral("started here"));
        QVERIFY(QDir().mkdir(started));
        const QString workingFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(started));
        const auto back = qScopeGuard([&] { QDir::setCurrent(workingFolder); });
        if (!xdg.isEmpty()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(xdg));
        const QStringList atRootBefore = QDir(QStringLiteral("/")).entryList({QStringLiteral("runtime-*")});
        const bool qtFallback = tmpdir == QLatin1String("own tmp");

        QCOMPARE(folders::RuntimeFolder().isEmpty(), !qtFallback);
        folders::KeepRuntimeFolderOffTheRoot();
        QCOMPARE(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"), !qtFallback);
        const QString expected = base.path(runtime);
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), expected);
        SingleInstanceGuard guard;
        QCOMPARE(guard.lockPath(), QStringLiteral("%1/glyphweaver-%2.lock").arg(expected).arg(getuid()));
        QVERIFY(guard.acquire());
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(expected).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0700u);
        QCOMPARE(QDir(QStringLiteral("/")).entryList({QStringLiteral("runtime-*")}), atRootBefore);
        QCOMPARE(QDir(started).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // The same, in the order the program runs it: KeepRuntimeFolderOffTheRoot alone in a fresh process,
    // before Qt starts (Qt's start asks for the runtime folder). A relative XDG_RUNTIME_DIR goes in that
    // step, and nothing is made where the program was started.
    void runtimeFolderStepRunsAloneBeforeQtStarts_data() { runtimeFolderNeverAtTheRoot_data(); }
    void runtimeFolderStepRunsAloneBeforeQtStarts() {
        QFETCH(QString, tmpdir);
        QFETCH(QString, xdg);
        QFETCH(QString, runtime);
        const TemporaryFolders base(tmpdir);
        QVERIFY(base.ready());
        const QString started = base.path(QStringLiteral("started here"));
        QVERIFY(QDir().mkdir(started));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment(); // TMPDIR as base set it
        if (xdg.isEmpty())
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        else
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), xdg);
        QProcess child;
        child.setProcessEnvironment(env);
        child.setWorkingDirectory(started);
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kStartAsMain), base.path(QStringLiteral("tmp"))});
        QVERIFY(child.waitForFinished(60000));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 child.readAllStandardError().constData());

        const QString expected = base.path(runtime);
        const QString left = tmpdir == QLatin1String("own tmp") ? QStringLiteral("unset")
                                                                : QStringLiteral("XDG_RUNTIME_DIR=") + expected;
        const QStringList said = QString::fromLocal8Bit(child.readAllStandardOutput()).split(u'\n');
        QCOMPARE(said.value(0), left);
        QCOMPARE(said.value(1), expected);
        QCOMPARE(QDir(started).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // Where that private folder is refused (another user's, open to others, a link), the program has no
    // runtime folder and does not start: the lock is refused, naming the folder. Qt's own start is given
    // a fresh private folder under the temporary folder, so that it makes nothing at the root of the file
    // system, and the fresh folder goes again at the end.
    // The refusal gives the true reason.
    void refusedPrivateFolderMakesNothingAtTheRoot_data() {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<uint>("mode"); // of the folder, of the folder linked to, of the file
        QTest::addColumn<QString>("reason");
        QTest::newRow("another user's") << "another user's" << 0700u << "belongs to another user.";
        QTest::newRow("writable by others") << "folder" << 0777u << "is open to others.";
        QTest::newRow("open to its group") << "folder" << 0750u << "is open to others.";
        QTest::newRow("open to everyone to read") << "folder" << 0755u << "is open to others.";
        QTest::newRow("a link to a private folder") << "link" << 0700u << "is a link.";
        QTest::newRow("a regular file") << "file" << 0600u << "is not a folder.";
    }
    void refusedPrivateFolderMakesNothingAtTheRoot() {
        QFETCH(QString, refusal);
        QFETCH(uint, mode);
        QFETCH(QString, reason);
        if (refusal == QLatin1String("another user's") && getuid() != 0)
            QSKIP("only root can give a folder to another user");
        const TemporaryFolders base(QStringLiteral("no such folder"));
        QVERIFY(base.ready());
        const QString tmp = base.path(QStringLiteral("tmp"));
        const QString fixed = base.path(QStringLiteral("tmp/glyphweaver-%1").arg(getuid()));
        const QByteArray f = QFile::encodeName(fixed);
        if (refusal == QLatin1String("link")) {
            const QString own = base.path(QStringLiteral("own"));
            QVERIFY(QDir().mkdir(own));
            QCOMPARE(::chmod(QFile::encodeName(own).constData(), mode), 0);
            QVERIFY(QFile::link(own, fixed));
        } else if (refusal == QLatin1String("file")) {
            QFile file(fixed);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(::chmod(f.constData(), mode), 0);
        } else {
            QVERIFY(QDir().mkdir(fixed));
            QCOMPARE(::chmod(f.constData(), mode), 0);
            if (refusal == QLatin1String("another user's")) QCOMPARE(::chown(f.constData(), 65534, 65534), 0);
        }
        const QDir root(QStringLiteral("/"));
        const QStringList atRootBefore = root.entryList({QStringLiteral("runtime-*")});
        const auto cleanRoot = qScopeGuard([&] {
            for (const QString& made : root.entryList({QStringLiteral("runtime-*")}))
                if (!atRootBefore.contains(made)) root.rmdir(made);
        });

        folders::KeepRuntimeFolderOffTheRoot();
        const QString qtRuntime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        QCOMPARE(root.entryList({QStringLiteral("runtime-*")}), atRootBefore);
        QCOMPARE(folders::RuntimeFolder(), QString());
        QCOMPARE(QFileInfo(qtRuntime).absolutePath(), tmp);
        QVERIFY2(QFileInfo(qtRuntime).fileName().startsWith(QStringLiteral("glyphweaver-")), qPrintable(qtRuntime));
        QVERIFY(qtRuntime != fixed);
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(qtRuntime).constData(), &st), 0);
        QVERIFY(S_ISDIR(st.st_mode));
        QCOMPARE(st.st_uid, ::getuid());
        QCOMPARE(st.st_mode & 0777, 0700u);

        SingleInstanceGuard guard;
        QVERIFY(!guard.acquire());
        QCOMPARE(
            guard.errorString(),
            QStringLiteral("There is no folder for the lock that only you can write: \"%1\" %2").arg(fixed, reason));

        folders::RemoveRuntimeStandIn();
        QVERIFY(!QFileInfo::exists(qtRuntime));
    }

    void defaultLockLiesInTheUsersRuntimeFolder() {
        SingleInstanceGuard g;
        QVERIFY(g.lockPath().endsWith(QStringLiteral(".lock")));
        QVERIFY(QFileInfo(g.lockPath()).isAbsolute());
    }
};

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kStartAsMain) == 0) return StartAsMain(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_single_instance tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_single_instance.moc"
