// The program folder, the private temporary folder and joining paths.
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

private slots:
    // The temporary folder is made below TMPDIR, which each test points into a folder of its own.
    void init() {
        QVERIFY(base_.isValid());
        oldTmp_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(base_.path()));
        folders::SetPrivateTempFolder(QString());
    }
    void cleanup() {
        if (oldTmp_.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTmp_);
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
