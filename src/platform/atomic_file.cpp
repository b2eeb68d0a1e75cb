#include "platform/atomic_file.h"

#include "platform/durable.h"
#include "platform/folders.h"
#include "platform/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace atomic_file {

namespace {

QString errnoText(int e) {
    return QString::fromLocal8Bit(std::strerror(e));
}

// Writes straight to a file descriptor and keeps the system's reason for a failed write: a full disk
// is then reported as such, where a buffered file's own reason may have lost it ("Unknown error").
class FdWriter : public QIODevice {
public:
    explicit FdWriter(int fd) : fd_(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    // Why the last write failed; empty when none did.
    const QString& failure() const { return failure_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override {
        qint64 done = 0;
        while (done < len) {
            const ssize_t n = ::write(fd_, data + done, static_cast<size_t>(len - done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                failure_ = errnoText(n < 0 ? errno : ENOSPC);
                setErrorString(failure_);
                return -1;
            }
            done += n;
        }
        return done;
    }

private:
    int fd_;
    QString failure_;
};

// The reason a write callback failed: the device's, or a plain one when the callback gave up itself.
QString writeFailure(const FdWriter& out) {
    return out.failure().isEmpty() ? QStringLiteral("The text could not be written.") : out.failure();
}

bool syncFd(int fd, QString* error) {
    if (durable::SyncFd(fd)) return true;
    if (error) *error = errnoText(errno);
    return false;
}

// The rest of an opened file written to fd a piece at a time; false with the reason otherwise.
bool copyAll(QFile& in, int fd, QString* error = nullptr) {
    FdWriter w(fd);
    for (;;) {
        const QByteArray piece = in.read(1 << 20);
        if (in.error() != QFileDevice::NoError) {
            if (error) *error = in.errorString();
            return false;
        }
        if (piece.isEmpty()) return true;
        if (w.write(piece) != piece.size()) {
            if (error) *error = w.failure();
            return false;
        }
    }
}

// The old file's owner and group go to the new one where this user may give them (root: both; the
// owner: a group of their own). False when the new file would not carry both.
bool keepOwner(int fd, const struct stat& old) {
    return ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

// A copy of a document's old contents kept while it is written in place, and beside it a marker that
// names the document: the marker lives exactly as long as the write, so one found at start-up tells of
// a write that never ended.
const QString kCopySuffix = QStringLiteral(".old");
const QString kMarkerSuffix = QStringLiteral(".saving");

struct Copy {
    QString path;
    QString marker;
};

void removeQuietly(const QString& path) {
    ::unlink(QFile::encodeName(path).constData());
}

// Writes the bytes as a new file at path (mode 0600; made here or not at all, never through a link),
// synced; false with the reason otherwise, a file half written removed again. openErrno gets the
// error of the open when the name could not be made.
bool writeNewFile(const QString& path, const QByteArray& bytes, QString* error, int* openErrno = nullptr) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (openErrno) *openErrno = errno;
        if (error) *error = errnoText(errno);
        return false;
    }
    FdWriter out(fd);
    QString why;
    bool ok = out.write(bytes) == bytes.size();
    if (!ok) why = out.failure();
    if (ok) ok = syncFd(fd, &why);
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = errnoText(errno);
    }
    if (ok) return true;
    ::unlink(name.constData());
    if (error) *error = why;
    return false;
}

// A new file, mode 0600, named start + six random letters and digits + end in the folder; its
// descriptor and name, or -1 with errno kept. Made by name at once (not as an unnamed file linked later),
// so that what is synced is the named file.
int createUnique(const QString& folder, const QString& start, const QString& end, QString& name) {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString random;
        for (int i = 0; i < 6; ++i)
            random += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))]);
        name = folders::Join(folder, start + random + end);
        const int fd =
            ::open(QFile::encodeName(name).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Copies the regular file at path into a new file of the user's state folder, on disk rather than in a
// temporary folder that a power loss empties, and makes the copy, its marker and their names last
// before the document is touched.
bool keepCopy(const QString& path, Copy& copy, QString* error) {
    const auto fail = [&](const QString& why) {
        if (error) *error = QStringLiteral("No copy of its old contents could be kept: %1").arg(why);
        return false;
    };
    const QString folder = folders::StateFolder();
    if (folder.isEmpty()) return fail(QStringLiteral("the user's state folder cannot be made."));
    QFile in(path);
    QString why;
    if (!regular_file::OpenForReading(in, &why)) return fail(why);
    QString name;
    const int fd = createUnique(folder, QFileInfo(path).fileName() + u'.', kCopySuffix, name);
    if (fd < 0) return fail(errnoText(errno));
    const QString marker = name + kMarkerSuffix;
    bool ok = copyAll(in, fd, &why) && syncFd(fd, &why);
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = errnoText(errno);
    }
    if (ok) ok = writeNewFile(marker, QFile::encodeName(QFileInfo(path).absoluteFilePath()), &why);
    if (ok && !durable::SyncFolder(folder)) {
        ok = false;
        why = errnoText(errno);
    }
    if (!ok) {
        removeQuietly(marker);
        removeQuietly(name);
        return fail(why);
    }
    copy = Copy{name, marker};
    return true;
}

// Puts the copy's bytes back into the opened file (after a failed write in place).
bool putBack(int fd, const QString& copy) {
    QFile in(copy);
    if (!in.open(QIODevice::ReadOnly) || ::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) return false;
    return copyAll(in, fd) && durable::SyncFd(fd);
}

// The file written where it is, so that it stays the same file: its other names, owner, group, mode and
// rights stay as they are, and a file this user may not write is refused as any write would be. A
// crash half-way would cut the file short, so a synced copy of the old contents waits in the state
// folder until the new contents are synced; a failure puts the old contents back, and names the copy
// where they could not be.
bool writeInPlace(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = errnoText(errno);
        return false;
    }
    Copy copy;
    if (!keepCopy(path, copy, error)) {
        ::close(fd);
        return false;
    }
    QString why;
    bool ok = ::ftruncate(fd, 0) == 0;
    if (!ok) why = errnoText(errno);
    if (ok) {
        FdWriter out(fd);
        ok = write(out);
        if (!ok) why = writeFailure(out);
    }
    if (ok) ok = syncFd(fd, &why);
    // Whether the old contents are whole in the file again, put back and synced.
    bool putBackWhole = !ok && putBack(fd, copy.path);
    if (::close(fd) != 0) {
        if (ok) why = errnoText(errno);
        ok = putBackWhole = false; // what the file holds cannot be known
    }
    // The write has ended either way: the copy goes wherever the file is whole again, with the new contents
    // or the old, and stays, named in the failure, wherever it may be the only whole copy.
    if (ok || putBackWhole) removeQuietly(copy.path);
    removeQuietly(copy.marker);
    durable::SyncFolder(QFileInfo(copy.path).absolutePath());
    if (ok) return true;
    if (error)
        *error =
            putBackWhole ? why : QStringLiteral("%1\nA copy of its old contents is in \"%2\".").arg(why, copy.path);
    return false;
}

bool replace(const QString& path, const std::function<bool(QIODevice&)>& write, bool document, QString* error) {
    struct stat old {};
    const bool exists = ::stat(QFile::encodeName(path).constData(), &old) == 0 && S_ISREG(old.st_mode);
    // A document with further names keeps them all on the new contents.
    if (document && exists && old.st_nlink > 1) return writeInPlace(path, write, error);
    QSaveFile f(path);
    const auto fail = [&](const QString& why) {
        if (error) *error = why;
        f.cancelWriting();
        return false;
    };
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // No temporary file beside it because the folder is read-only, but the file itself may be written
        // (never after any other failure, a full disk say, where writing in place could cut the file short).
        const QFileInfo target(path);
        const QFileInfo folder(target.absolutePath());
        if (document && target.isFile() && target.isWritable() && folder.isDir() && !folder.isWritable())
            return writeInPlace(path, write, error);
        return fail(f.errorString());
    }
    if (exists && !keepOwner(f.handle(), old)) {
        // Another user's document in a shared folder, or one whose group this user is not in: a new file
        // would change hands (in a sticky folder it could not even take the name), so it is written in place.
        if (document) {
            f.cancelWriting();
            return writeInPlace(path, write, error);
        }
        // A data file is the program's own: it becomes this user's, in its old group where this user may give it.
        [[maybe_unused]] const int ignored = ::fchown(f.handle(), static_cast<uid_t>(-1), old.st_gid);
    }
    FdWriter out(f.handle());
    if (!write(out)) return fail(writeFailure(out));
    QString why;
    if (!syncFd(f.handle(), &why)) return fail(why);
    if (!f.commit()) {
        if (error) *error = f.errorString();
        return false;
    }
    durable::SyncFolder(durable::FolderOf(path));
    return true;
}

bool failWith(QString* error, const QString& why) {
    if (error) *error = why;
    return false;
}

} // namespace

bool Replace(const QString& path, const QByteArray& bytes, QString* error) {
    return replace(
        path, [&](QIODevice& d) { return d.write(bytes) == bytes.size(); }, false, error);
}

bool ReplaceDocument(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error) {
    return replace(path, write, true, error);
}

bool CreateFresh(const QString& path, const QByteArray& bytes, QString* error) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode))
            return failWith(error, QStringLiteral("The name is a symbolic link, which is never followed here."));
        if (st.st_uid != ::geteuid()) return failWith(error, QStringLiteral("The file belongs to another user."));
        if (!S_ISREG(st.st_mode))
            return failWith(error, QStringLiteral("The name is taken by something other than a file."));
        if (::unlink(name.constData()) != 0 && errno != ENOENT) return failWith(error, errnoText(errno));
    } else if (errno != ENOENT) {
        return failWith(error, errnoText(errno));
    }
    // Created here or not at all: a link or file that appeared since the removal makes this fail.
    QString why;
    int openErrno = 0;
    if (!writeNewFile(path, bytes, &why, &openErrno)) {
        if (openErrno == EEXIST || openErrno == ELOOP)
            return failWith(error, QStringLiteral("Another program took the name while it was being written."));
        return failWith(error, why);
    }
    durable::SyncFolder(QFileInfo(path).absolutePath());
    return true;
}

QList<KeptCopy> InterruptedSaves() {
    QList<KeptCopy> found;
    const QString folder = folders::StateFolder();
    if (folder.isEmpty()) return found;
    const QStringList markers = QDir(folder).entryList({QStringLiteral("*") + kCopySuffix + kMarkerSuffix},
                                                       QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : markers) {
        const QString marker = folders::Join(folder, name);
        const QString copy = marker.chopped(kMarkerSuffix.size());
        QByteArray document;
        // A path is all a marker holds; anything larger is no marker of ours and names no document.
        if (!regular_file::ReadAllBounded(marker, 64 * 1024, document)) document.clear();
        struct stat st {};
        if (::lstat(QFile::encodeName(copy).constData(), &st) == 0 && S_ISREG(st.st_mode))
            found.append(KeptCopy{QFile::decodeName(document), copy});
        removeQuietly(marker);
    }
    if (!markers.isEmpty()) durable::SyncFolder(folder);
    return found;
}

} // namespace atomic_file
