// Replacing files: the reason of a failure, the file's owner, group and other names, and a write in
// place that a crash cannot cut short without a copy of the old contents left behind.
#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "test_support.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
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

QStringList privateTempFiles() {
    return QDir(folders::PrivateTempFolder()).entryList(QDir::Files | QDir::Hidden);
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
        QVERIFY(privateTempFiles().isEmpty());
    }

    // Written in place (a folder that takes no new file, or a file with a second name): while the new
    // text is written, a copy of the old one lies in the private temporary folder; it goes once the new
    // text is synced. A failed write puts the old text back and names the copy, which stays.
    void writeInPlaceKeepsACopyOfTheOldText_data() {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::addColumn<bool>("fails");
        QTest::newRow("read-only folder") << true << false;
        QTest::newRow("read-only folder, write fails") << true << true;
        QTest::newRow("hard link") << false << false;
        QTest::newRow("hard link, write fails") << false << true;
    }
    void writeInPlaceKeepsACopyOfTheOldText() {
        QFETCH(bool, readOnlyFolder);
        QFETCH(bool, fails);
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
        QStringList copiesWhileWriting;
        QByteArray copyWhileWriting;
        const auto write = [&](QIODevice& d) {
            if (d.write("new") != 3) return false;
            copiesWhileWriting = privateTempFiles();
            if (copiesWhileWriting.size() == 1)
                copyWhileWriting =
                    test_support::ReadFile(folders::Join(folders::PrivateTempFolder(), copiesWhileWriting[0]));
            return !fails && d.write(" text\r\n") == 7;
        };
        QString error;
        const bool saved = atomic_file::ReplaceDocument(path, write, &error);
        immutable.reset();
        QCOMPARE(copiesWhileWriting.size(), 1);
        QCOMPARE(copyWhileWriting, old);
        if (!fails) {
            QVERIFY2(saved, qPrintable(error));
            QCOMPARE(test_support::ReadFile(path), QByteArray("new text\r\n"));
            QVERIFY(privateTempFiles().isEmpty());
            return;
        }
        QVERIFY(!saved);
        QCOMPARE(test_support::ReadFile(path), old);
        QCOMPARE(privateTempFiles(), copiesWhileWriting);
        const QString copy = folders::Join(folders::PrivateTempFolder(), copiesWhileWriting[0]);
        QVERIFY2(error.contains(QStringLiteral("A copy of its old contents is in \"%1\".").arg(copy)),
                 qPrintable(error));
        QCOMPARE(test_support::ReadFile(copy), old);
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

QTEST_MAIN(tst_atomic_file)
#include "tst_atomic_file.moc"
