// Replacing files: the reason of a failure, the file's owner, group and other names (kept also when
// another user saves), a write in place that a crash cannot cut short without a copy of the old contents
// left behind, and syncs that make a replace last.
#include "child_save.h"
#include "platform/atomic_file.h"
#include "platform/durable.h"
#include "platform/folders.h"
#include "platform/record_file.h"
#include "test_support.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct stat statOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

bool replace(bool document, const QString& path, const QByteArray& bytes, QString* error) {
    if (!document) return atomic_file::Replace(path, bytes, error);
    return atomic_file::ReplaceDocument(
        path, [&](QIODevice& d) { return d.write(bytes) == bytes.size(); }, error);
}

// Everything in the state folder: the copies of old contents and their markers.
QStringList stateFiles() {
    return QDir(folders::StateFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

QString canonical(const QString& path) {
    return QFileInfo(path).canonicalFilePath();
}

// What every sync made while it lives was about: the path of the file or folder synced, and what the
// watched file held at that moment.
class SyncLog {
public:
    struct Sync {
        QString path;
        QByteArray watchedFile;
    };
    explicit SyncLog(const QString& watched = QString()) {
        durable::SetSyncWatcher([this, watched](int fd) {
            const QString link = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
            syncs.append(Sync{link, watched.isEmpty() ? QByteArray() : test_support::ReadFile(watched)});
        });
    }
    ~SyncLog() { durable::SetSyncWatcher({}); }
    QStringList paths() const {
        QStringList out;
        for (const Sync& s : syncs)
            out << s.path;
        return out;
    }
    QList<Sync> syncs;
};

// A second user for the saves in shared folders, made once (useradd, when this runs as root).
struct OtherUser {
    uid_t uid = 0;
    gid_t gid = 0;
    QString name = QStringLiteral("gwtest-b");
    bool valid = false;
};

OtherUser otherUser() {
    OtherUser user;
    const QByteArray name = user.name.toLatin1();
    // Other test runs may add the user at the same moment: useradd then waits for the lock or finds it there.
    for (int attempt = 0; attempt < 5 && !::getpwnam(name.constData()); ++attempt)
        if (QProcess::execute(QStringLiteral("useradd"),
                              {QStringLiteral("--no-create-home"), QStringLiteral("--user-group"),
                               QStringLiteral("--shell"), QStringLiteral("/usr/sbin/nologin"), user.name}) != 0)
            QThread::msleep(200);
    if (const passwd* pw = ::getpwnam(name.constData())) {
        user.uid = pw->pw_uid;
        user.gid = pw->pw_gid;
        user.valid = user.uid != 0;
    }
    return user;
}

// An immutable folder (binding root too) for as long as it lives; isValid() false where that cannot be.
class ImmutableFolder {
public:
    explicit ImmutableFolder(const QString& path) : path_(path) {
        valid_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) == 0;
    }
    ~ImmutableFolder() {
        if (valid_) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
    }
    bool isValid() const { return valid_; }

private:
    QString path_;
    bool valid_ = false;
};

} // namespace

class tst_atomic_file : public QObject {
    Q_OBJECT

    // How a write in place ends.
    enum Outcome { Saved, Fails, PutBackFails };

    static void kinds_data() {
        QTest::addColumn<bool>("document");
        QTest::newRow("document") << true;
        QTest::newRow("data file") << false;
    }

private slots:
    // A file of another owner and group, saved by root, stays theirs, with its mode.
    void ownerGroupAndModeAreKept_data() { kinds_data(); }
    void ownerGroupAndModeAreKept() {
        QFETCH(bool, document);
        if (::geteuid() != 0) QSKIP("only root can give a file to another user");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("doc.htm"));
        QVERIFY(test_support::WriteFile(path, "old\r\n"));
        const QByteArray native = QFile::encodeName(path);
        QCOMPARE(::chown(native.constData(), 4242, 4343), 0);
        QCOMPARE(::chmod(native.constData(), 0640), 0);
        QString error;
        QVERIFY2(replace(document, path, "new\r\n", &error), qPrintable(error));
        QCOMPARE(test_support::ReadFile(path), QByteArray("new\r\n"));
        const struct stat st = statOf(path);
        QCOMPARE(st.st_uid, uid_t(4242));
        QCOMPARE(st.st_gid, gid_t(4343));
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
    }

    // A document with a second name is written where it is: both names show the new text.
    void hardLinksOfADocumentAreKept() {
        test_support::TempProgramFolder prog;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("doc.htm"));
        const QString other = dir.filePath(QStringLiteral("other name.htm"));
        QVERIFY(test_support::WriteFile(path, "old\r\n"));
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
        const ino_t inode = statOf(path).st_ino;
        QString error;
        QVERIFY2(replace(true, path, "new\r\n", &error), qPrintable(error));
        QCOMPARE(test_support::ReadFile(other), QByteArray("new\r\n"));
        QCOMPARE(statOf(path).st_ino, inode);
        QCOMPARE(statOf(path).st_nlink, nlink_t(2));
        QVERIFY(stateFiles().isEmpty());
    }

    // Written in place (a folder that takes no new file, or a file with a second name): while the new
    // text is written, a copy of the old one lies in the user's state folder, synced and its name synced
    // with the folder; it goes once the new text is synced. A failed or refused write puts the old text
    // back, and the copy goes too: the error is the reason alone. Where the old text cannot be put back
    // (the system takes no byte more once the write has failed), the copy may be the only whole one: it
    // stays and is named (said once: no start-up notice follows).
    void writeInPlaceKeepsACopyOfTheOldText_data() {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::addColumn<int>("outcome");
        QTest::newRow("read-only folder") << true << int(Saved);
        QTest::newRow("read-only folder, write fails") << true << int(Fails);
        QTest::newRow("read-only folder, write fails, no put-back") << true << int(PutBackFails);
        QTest::newRow("hard link") << false << int(Saved);
        QTest::newRow("hard link, write fails") << false << int(Fails);
        QTest::newRow("hard link, write fails, no put-back") << false << int(PutBackFails);
    }
    void writeInPlaceKeepsACopyOfTheOldText() {
        QFETCH(bool, readOnlyFolder);
        QFETCH(int, outcome);
        test_support::TempProgramFolder prog;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("doc.htm"));
        const QByteArray old = QByteArray("old text\r\n").repeated(1000);
        QVERIFY(test_support::WriteFile(path, old));
        if (!readOnlyFolder)
            QCOMPARE(::link(QFile::encodeName(path).constData(),
                            QFile::encodeName(dir.filePath(QStringLiteral("second.htm"))).constData()),
                     0);
        std::unique_ptr<ImmutableFolder> immutable;
        if (readOnlyFolder) {
            immutable = std::make_unique<ImmutableFolder>(dir.path());
            if (!immutable->isValid()) QSKIP("the folder cannot be made immutable here");
        }
        SyncLog log;
        QStringList filesWhileWriting;
        QStringList syncedBeforeWriting;
        QByteArray copyWhileWriting;
        QString copy;
        bool syncedCopy = false;
        QTemporaryDir elsewhere;
        std::unique_ptr<test_support::WriteBlocker> noMoreBytes;
        const auto write = [&](QIODevice& d) {
            syncedBeforeWriting = log.paths();
            filesWhileWriting = stateFiles();
            const QStringList copies = filesWhileWriting.filter(QRegularExpression(QStringLiteral("\\.old$")));
            if (copies.size() == 1) {
                copy = folders::Join(folders::StateFolder(), copies[0]);
                syncedCopy = syncedBeforeWriting.contains(canonical(copy));
                copyWhileWriting = test_support::ReadFile(copy);
            }
            // From here on this process may write no byte to any file, the put-back's included.
            if (outcome == PutBackFails) noMoreBytes = std::make_unique<test_support::WriteBlocker>(elsewhere.path());
            if (d.write("new") != 3) return false;
            return outcome == Saved && d.write(" text\r\n") == 7;
        };
        QString error;
        const bool saved = atomic_file::ReplaceDocument(path, write, &error);
        noMoreBytes.reset();
        immutable.reset();
        QVERIFY2(!copy.isEmpty(), qPrintable(filesWhileWriting.join(u',')));
        QVERIFY(copy.startsWith(prog.filePath(QStringLiteral("state/glyphweaver/doc.htm."))));
        QCOMPARE(copyWhileWriting, old);
        QVERIFY2(syncedCopy, qPrintable(syncedBeforeWriting.join(u',')));
        QVERIFY(syncedBeforeWriting.contains(canonical(folders::StateFolder())));
        switch (outcome) {
        case Saved:
            QVERIFY2(saved, qPrintable(error));
            QCOMPARE(test_support::ReadFile(path), QByteArray("new text\r\n"));
            QVERIFY(stateFiles().isEmpty());
            return;
        case Fails:
            QVERIFY(!saved);
            QCOMPARE(test_support::ReadFile(path), old);
            QCOMPARE(stateFiles(), QStringList{});
            QCOMPARE(error, QStringLiteral("The text could not be written."));
            break;
        default:
            QVERIFY(!saved);
            QVERIFY(test_support::ReadFile(path) != old);
            QCOMPARE(stateFiles(), QStringList{QFileInfo(copy).fileName()});
            QCOMPARE(error, QStringLiteral("%1\nA copy of its old contents is in \"%2\".")
                                .arg(QString::fromLocal8Bit(std::strerror(EFBIG)), copy));
            QCOMPARE(test_support::ReadFile(copy), old);
        }
        QVERIFY(atomic_file::InterruptedSaves().isEmpty());
    }

    // A save in place cut off in the middle (the program stopped) leaves the copy of the old contents;
    // the next start learns once which document it belongs to and where it is, and the copy stays.
    void anInterruptedSaveIsNamedOnce() {
        test_support::TempProgramFolder prog;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("doc.htm"));
        const QByteArray old = QByteArray("old text\r\n").repeated(100);
        QVERIFY(test_support::WriteFile(path, old));
        QCOMPARE(::link(QFile::encodeName(path).constData(),
                        QFile::encodeName(dir.filePath(QStringLiteral("second.htm"))).constData()),
                 0);
        test_support::ChildSave save;
        save.path = path;
        save.text = QByteArray("new text\r\n").repeated(100);
        save.cutOff = true;
        save.stateHome = prog.stateHome();
        QCOMPARE(test_support::RunChildSave(save), test_support::kChildCutOff);
        QVERIFY(test_support::ReadFile(path) != old); // cut short: only the copy holds the old text

        const QList<atomic_file::KeptCopy> kept = atomic_file::InterruptedSaves();
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept[0].document, path);
        QCOMPARE(QFileInfo(kept[0].copy).absolutePath(), folders::StateFolder());
        QCOMPARE(test_support::ReadFile(kept[0].copy), old);
        QVERIFY(atomic_file::InterruptedSaves().isEmpty());
        QCOMPARE(stateFiles(), QStringList{QFileInfo(kept[0].copy).fileName()});
    }

    // Another user saves a writable file in a shared (777) or sticky (1777) folder: written in place, so
    // it keeps its owner, group, mode and inode, and no copy stays behind, also where the write fails and
    // the old text is put back. A file that user may not write is refused and stays as it was.
    void anotherUsersSaveKeepsTheFile_data() {
        QTest::addColumn<uint>("folderMode");
        QTest::addColumn<uint>("fileMode");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("saved");
        QTest::newRow("shared folder") << 0777u << 0666u << false << true;
        QTest::newRow("sticky folder") << 01777u << 0666u << false << true;
        QTest::newRow("sticky folder, write fails") << 01777u << 0666u << true << false;
        QTest::newRow("shared folder, file not writable") << 0777u << 0644u << false << false;
    }
    void anotherUsersSaveKeepsTheFile() {
        QFETCH(uint, folderMode);
        QFETCH(uint, fileMode);
        QFETCH(bool, fails);
        QFETCH(bool, saved);
        if (::geteuid() != 0) QSKIP("needs root, to make the second user and save as that user");
        const OtherUser user = otherUser();
        if (!user.valid) QSKIP("no second user could be made (useradd)");
        QTemporaryDir base;
        const QByteArray b = QFile::encodeName(base.path());
        QCOMPARE(::chmod(b.constData(), 0755), 0);
        // A copy of this program the other user may start, and a state folder of that user's own.
        const QString program = base.filePath(QStringLiteral("tst_atomic_file"));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
        QVERIFY(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                   QFileDevice::ExeOther));
        const QString stateHome = base.filePath(QStringLiteral("state"));
        QVERIFY(QDir().mkdir(stateHome));
        QCOMPARE(::chown(QFile::encodeName(stateHome).constData(), user.uid, user.gid), 0);
        const QString shared = base.filePath(QStringLiteral("shared"));
        QVERIFY(QDir().mkdir(shared));
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), folderMode), 0);
        const QString path = folders::Join(shared, QStringLiteral("doc.htm"));
        QVERIFY(test_support::WriteFile(path, "old\r\n"));
        const QByteArray native = QFile::encodeName(path);
        QCOMPARE(::chown(native.constData(), 4242, 4343), 0);
        QCOMPARE(::chmod(native.constData(), fileMode), 0);
        const ino_t inode = statOf(path).st_ino;

        test_support::ChildSave save;
        save.path = path;
        save.text = "new text\r\n";
        save.fails = fails;
        save.program = program;
        save.prefix = {QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(user.uid),
                       QStringLiteral("--regid=%1").arg(user.gid), QStringLiteral("--init-groups")};
        save.stateHome = stateHome;
        const int rc = test_support::RunChildSave(save);
        QCOMPARE(rc, saved ? test_support::kChildSaved : test_support::kChildRefused);
        if (saved) {
            QVERIFY2(save.output.isEmpty(), qPrintable(save.output));
            QCOMPARE(test_support::ReadFile(path), QByteArray("new text\r\n"));
        } else {
            QVERIFY(!save.output.isEmpty());
            QCOMPARE(test_support::ReadFile(path), QByteArray("old\r\n"));
        }
        if (fails) QCOMPARE(save.output, QStringLiteral("The text could not be written."));
        const struct stat st = statOf(path);
        QCOMPARE(st.st_uid, uid_t(4242));
        QCOMPARE(st.st_gid, gid_t(4343));
        QCOMPARE(st.st_mode & 07777, mode_t(fileMode));
        QCOMPARE(st.st_ino, inode);
        QCOMPARE(QDir(shared).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("doc.htm")});
        QCOMPARE(QDir(folders::Join(stateHome, QStringLiteral("glyphweaver"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{});
    }

    // After the rename of a replace, and after making a fresh file, the folder is synced, so that a power
    // loss cannot bring back the old file or lose the new name; the file itself was synced before.
    void theFolderIsSyncedAfterTheNewName_data() {
        QTest::addColumn<int>("writer");
        QTest::newRow("document") << 0;
        QTest::newRow("data file") << 1;
        QTest::newRow("record file") << 2;
        QTest::newRow("fresh copy") << 3;
    }
    void theFolderIsSyncedAfterTheNewName() {
        QFETCH(int, writer);
        test_support::TempProgramFolder prog;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("file.dat"));
        if (writer != 3) QVERIFY(test_support::WriteFile(path, "old!"));
        const QByteArray bytes = "new!";
        SyncLog log(path);
        QString error;
        bool ok = false;
        switch (writer) {
        case 0:
            ok = replace(true, path, bytes, &error);
            break;
        case 1:
            ok = replace(false, path, bytes, &error);
            break;
        case 2:
            ok = RecordFile::writeAllAtomic(path, {bytes}, 4, &error);
            break;
        default:
            ok = atomic_file::CreateFresh(path, bytes, &error);
        }
        QVERIFY2(ok, qPrintable(error));
        QVERIFY(log.syncs.size() >= 2);
        // The last sync is the folder's, made when the name already gave the new contents.
        QCOMPARE(log.syncs.last().path, canonical(dir.path()));
        QCOMPARE(log.syncs.last().watchedFile, bytes);
        // Before it the new contents themselves were synced, under their own (temporary) name.
        const SyncLog::Sync& contents = log.syncs.at(log.syncs.size() - 2);
        QCOMPARE(QFileInfo(contents.path).absolutePath(), canonical(dir.path()));
        QVERIFY(contents.path != canonical(dir.path()));
    }

    // A write the system refuses is reported in its own words, and the old file stays whole.
    void theSystemsReasonIsReported_data() { kinds_data(); }
    void theSystemsReasonIsReported() {
        QFETCH(bool, document);
        test_support::TempProgramFolder prog;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("doc.htm"));
        QVERIFY(test_support::WriteFile(path, "old\r\n"));
        QString error;
        {
            test_support::WriteBlocker blocked(dir.path()); // the largest file this process may write: none
            QVERIFY(!replace(document, path, "new\r\n", &error));
        }
        const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
        QVERIFY2(error.contains(tooLarge), qPrintable(error));
        QCOMPARE(test_support::ReadFile(path), QByteArray("old\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("doc.htm")});
    }

    // A full disk (a small memory file system) says so.
    void aFullDiskSaysSo_data() { kinds_data(); }
    void aFullDiskSaysSo() {
        QFETCH(bool, document);
        QTemporaryDir dir;
        const QByteArray mountPoint = QFile::encodeName(dir.path());
        if (::geteuid() != 0 || ::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("no small file system can be mounted here");
        const QString path = dir.filePath(QStringLiteral("doc.htm"));
        const bool written = test_support::WriteFile(path, "old\r\n");
        QString error;
        const bool saved = replace(document, path, QByteArray(256 * 1024, 'x'), &error);
        const QByteArray kept = test_support::ReadFile(path);
        const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        ::umount(mountPoint.constData());
        QVERIFY(written);
        QVERIFY(!saved);
        QCOMPARE(error, QString::fromLocal8Bit(std::strerror(ENOSPC)));
        QCOMPARE(kept, QByteArray("old\r\n"));
        QCOMPARE(files, QStringList{QStringLiteral("doc.htm")});
    }
};

GW_TEST_MAIN_WITH_CHILD(tst_atomic_file)
#include "tst_atomic_file.moc"
