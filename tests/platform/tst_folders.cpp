// The program folder, the private temporary folder, the user's state folder and joining paths.
#include "platform/folders.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

unsigned modeOf(const QString& path) {
    struct stat st {};
    if (lstat(QFile::encodeName(path).constData(), &st) != 0) return 0xFFFF;
    return st.st_mode & 07777;
}

} // namespace

class tst_folders : public QObject {
    Q_OBJECT

private:
    QTemporaryDir base_;
    QByteArray oldTmp_;
    QByteArray oldHome_;
    QByteArray oldStateHome_;

    static void restore(const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    // XDG_STATE_HOME as the row gives it: "<base>" stands for the test's folder, a null text for unset.
    void setStateHome(const QString& value) {
        if (value.isNull())
            qunsetenv("XDG_STATE_HOME");
        else
            qputenv("XDG_STATE_HOME",
                    QFile::encodeName(QString(value).replace(QStringLiteral("<base>"), base_.path())));
    }

private slots:
    // The temporary folder is made below TMPDIR, which each test points into a folder of its own.
    void init() {
        QVERIFY(base_.isValid());
        oldTmp_ = qgetenv("TMPDIR");
        oldHome_ = qgetenv("HOME");
        oldStateHome_ = qgetenv("XDG_STATE_HOME");
        qputenv("TMPDIR", QFile::encodeName(base_.path()));
        qputenv("HOME", QFile::encodeName(base_.filePath(QStringLiteral("home"))));
        folders::SetPrivateTempFolder(QString());
        folders::SetStateFolder(QString());
    }
    void cleanup() {
        restore("TMPDIR", oldTmp_);
        restore("HOME", oldHome_);
        restore("XDG_STATE_HOME", oldStateHome_);
        folders::SetPrivateTempFolder(QString());
        for (const QString& e : QDir(base_.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            chmod(QFile::encodeName(base_.filePath(e)).constData(), 0700);
            QDir(base_.filePath(e)).removeRecursively();
        }
    }

    void privateTempFolderIsMadeWithMode0700() {
        const mode_t old = umask(0);
        const QString t = folders::PrivateTempFolder();
        umask(old);
        QCOMPARE(t, base_.filePath(QStringLiteral("glyphweaver-%1").arg(getuid())));
        QVERIFY(QFileInfo(t).isDir());
        QCOMPARE(modeOf(t), 0700u);
        QCOMPARE(folders::PrivateTempFolder(), t); // the same folder on every use
    }

    void umaskDoesNotLeaveItUnwritable() {
        const mode_t old = umask(0277);
        const QString t = folders::PrivateTempFolder();
        umask(old);
        QCOMPARE(modeOf(t), 0700u);
    }

    // A folder of that name open to others (made by someone else, or with loose rights) is not used.
    void folderOpenToOthersIsNotUsed() {
        const QString wanted = base_.filePath(QStringLiteral("glyphweaver-%1").arg(getuid()));
        QVERIFY(QDir().mkdir(wanted));
        QVERIFY(chmod(QFile::encodeName(wanted).constData(), 0777) == 0);
        const QString t = folders::PrivateTempFolder();
        QVERIFY(!t.isEmpty());
        QVERIFY(t != wanted);
        QVERIFY(t.startsWith(base_.path() + u'/'));
        QCOMPARE(modeOf(t), 0700u);
        QCOMPARE(modeOf(wanted), 0777u);
    }

    // TMPDIR naming no folder: the folder is made in /tmp, never at the root of the file system.
    void temporaryFolderMissing_data() {
        QTest::addColumn<QString>("tmpdir"); // below the test's own folder
        QTest::newRow("missing folder") << "no such folder";
        QTest::newRow("a file") << "a file";
    }
    void temporaryFolderMissing() {
        QFETCH(QString, tmpdir);
        QFile file(base_.filePath(QStringLiteral("a file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        qputenv("TMPDIR", QFile::encodeName(base_.filePath(tmpdir)));
        const QString atRoot = QStringLiteral("/glyphweaver-%1").arg(getuid());
        const bool wasAtRoot = QFileInfo::exists(atRoot);
        const QString t = folders::PrivateTempFolder();
        QVERIFY2(t.startsWith(QStringLiteral("/tmp/glyphweaver-")), qPrintable(t));
        QCOMPARE(modeOf(t), 0700u);
        QCOMPARE(QFileInfo::exists(atRoot), wasAtRoot);
        QVERIFY(folders::FixedPrivateFolder().startsWith(QStringLiteral("/tmp/")));
    }

    // The state folder: $XDG_STATE_HOME/glyphweaver, or ~/.local/state/glyphweaver when XDG_STATE_HOME is
    // unset or relative; made with mode 0700 (and so the folders above it) whatever the umask, and closed
    // to others when it is found open.
    void stateFolder_data() {
        QTest::addColumn<QString>("stateHome");
        QTest::addColumn<QString>("expected"); // below the test's folder
        QTest::addColumn<uint>("foundMode");   // of a folder there before; 0: none
        QTest::newRow("XDG_STATE_HOME") << "<base>/xdg/state"
                                        << "xdg/state/glyphweaver" << 0u;
        QTest::newRow("unset: in the home folder") << QString() << "home/.local/state/glyphweaver" << 0u;
        QTest::newRow("empty") << ""
                               << "home/.local/state/glyphweaver" << 0u;
        QTest::newRow("relative: ignored") << "xdg/state"
                                           << "home/.local/state/glyphweaver" << 0u;
        QTest::newRow("found open to others") << "<base>/xdg"
                                              << "xdg/glyphweaver" << 0755u;
    }
    void stateFolder() {
        QFETCH(QString, stateHome);
        QFETCH(QString, expected);
        QFETCH(uint, foundMode);
        const QString wanted = base_.filePath(expected);
        if (foundMode) {
            QVERIFY(QDir().mkpath(wanted));
            QVERIFY(chmod(QFile::encodeName(wanted).constData(), foundMode) == 0);
        }
        setStateHome(stateHome);
        const mode_t old = umask(0277);
        const QString folder = folders::StateFolder();
        umask(old);
        QCOMPARE(folder, wanted);
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(modeOf(folder), 0700u);
        if (!foundMode) QCOMPARE(modeOf(QFileInfo(folder).absolutePath()), 0700u);
    }

    // A link in the folder's place, or a folder of someone else, is not used.
    void stateFolderNotOursIsNotUsed_data() {
        QTest::addColumn<bool>("link");
        QTest::newRow("a link to a folder") << true;
        QTest::newRow("another user's folder") << false;
    }
    void stateFolderNotOursIsNotUsed() {
        QFETCH(bool, link);
        const QString other = base_.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkdir(other));
        QVERIFY(chmod(QFile::encodeName(other).constData(), 0700) == 0);
        const QString wanted = base_.filePath(QStringLiteral("xdg/glyphweaver"));
        QVERIFY(QDir().mkpath(base_.filePath(QStringLiteral("xdg"))));
        if (link) {
            QVERIFY(QFile::link(other, wanted));
        } else {
            if (geteuid() != 0) QSKIP("only root can give a folder to another user");
            QVERIFY(QDir().mkdir(wanted));
            QVERIFY(chmod(QFile::encodeName(wanted).constData(), 0700) == 0);
            QVERIFY(chown(QFile::encodeName(wanted).constData(), 4242, 4242) == 0);
        }
        setStateHome(QStringLiteral("<base>/xdg"));
        QCOMPARE(folders::StateFolder(), QString());
    }

    void programFolder() {
        QTemporaryDir dir;
        folders::SetProgramFolder(dir.path());
        QCOMPARE(folders::ProgramFolder(), dir.path());
    }

    void join_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("joined");
        QTest::newRow("plain") << "/opt/gw"
                               << "preferences.dat"
                               << "/opt/gw/preferences.dat";
        QTest::newRow("trailing slash") << "/opt/gw/"
                                        << "sc.dat"
                                        << "/opt/gw/sc.dat";
        QTest::newRow("sub path") << "/opt/gw"
                                  << "help/index.htm"
                                  << "/opt/gw/help/index.htm";
    }
    void join() {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, joined);
        QCOMPARE(folders::Join(folder, name), joined);
    }
};

QTEST_MAIN(tst_folders)
#include "tst_folders.moc"
