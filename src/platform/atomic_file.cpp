#include "platform/atomic_file.h"

#include "platform/folders.h"
#include "platform/regular_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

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
    if (::fsync(fd) == 0) return true;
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
// owner: a group of their own); where not, the new file stays this user's.
void keepOwner(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) == 0) return;
    [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
}

// Copies the regular file at path into a new file of the private temporary folder and syncs it; the
// copy's path in copy.
bool keepCopy(const QString& path, QString& copy, QString* error) {
    const auto fail = [&](const QString& why) {
        if (error) *error = QStringLiteral("No copy of its old contents could be kept: %1").arg(why);
        return false;
    };
    const QString folder = folders::PrivateTempFolder();
    if (folder.isEmpty()) return fail(QStringLiteral("there is no private temporary folder."));
    QFile in(path);
    QString why;
    if (!regular_file::OpenForReading(in, &why)) return fail(why);
    QTemporaryFile out(folders::Join(folder, QFileInfo(path).fileName() + QStringLiteral(".XXXXXX.old")));
    out.setAutoRemove(false);
    if (!out.open()) return fail(out.errorString());
    const auto discard = [&](const QString& reason) {
        out.remove();
        return fail(reason);
    };
    if (!copyAll(in, out.handle(), &why) || !syncFd(out.handle(), &why)) return discard(why);
    copy = out.fileName();
    return true;
}

// Puts the copy's bytes back into the opened file (after a failed write in place).
bool putBack(int fd, const QString& copy) {
    QFile in(copy);
    if (!in.open(QIODevice::ReadOnly) || ::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) return false;
    return copyAll(in, fd) && ::fsync(fd) == 0;
}

// The file written where it is: for a folder that takes no temporary file beside it, and for a file
// with further hard links (a new file would leave them on the old contents). A crash half-way would cut
// the file short, so a synced copy of the old contents waits in the private temporary folder until the
// new contents are synced; a failure puts the old contents back and names the copy.
bool writeInPlace(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error) {
    QString copy;
    if (!keepCopy(path, copy, error)) return false;
    QString why;
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        why = errnoText(errno);
        QFile::remove(copy); // nothing was written
        if (error) *error = why;
        return false;
    }
    bool ok = ::ftruncate(fd, 0) == 0;
    if (!ok) why = errnoText(errno);
    if (ok) {
        FdWriter out(fd);
        ok = write(out);
        if (!ok) why = writeFailure(out);
    }
    if (ok) ok = syncFd(fd, &why);
    if (!ok) putBack(fd, copy);
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = errnoText(errno);
    }
    if (!ok) {
        if (error) *error = QStringLiteral("%1\nA copy of its old contents is in \"%2\".").arg(why, copy);
        return false;
    }
    QFile::remove(copy);
    return true;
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
    if (exists) keepOwner(f.handle(), old);
    FdWriter out(f.handle());
    if (!write(out)) return fail(writeFailure(out));
    QString why;
    if (!syncFd(f.handle(), &why)) return fail(why);
    if (!f.commit()) {
        if (error) *error = f.errorString();
        return false;
    }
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
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int code = errno;
        if (code == EEXIST || code == ELOOP)
            return failWith(error, QStringLiteral("Another program took the name while it was being written."));
        return failWith(error, errnoText(code));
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
    return failWith(error, why);
}

} // namespace atomic_file
