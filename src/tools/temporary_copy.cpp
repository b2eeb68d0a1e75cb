/*
 * Writes bytes as a new private file, refusing a link or another user's file at the path.
 * WriteFresh checks the name with lstat and removes only a regular file owned by the effective
 * user. It then creates the file exclusively without following links, writes every byte, syncs and
 * closes it. Any failure after creation removes the file. Fail and SystemReason turn a message or
 * an errno value into the error text and a false result.
 */
#include "tools/temporary_copy.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace temporary_copy {

namespace {

bool Fail(QString* error, const QString& why) {
    if (error) *error = why;
    return false;
}

QString SystemReason(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

bool WriteFresh(const QString& path, const QByteArray& bytes, QString* error) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (lstat(name.constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode))
            return Fail(error, QStringLiteral("The name is a symbolic link, which is never followed here."));
        if (st.st_uid != geteuid()) return Fail(error, QStringLiteral("The file belongs to another user."));
        if (!S_ISREG(st.st_mode))
            return Fail(error, QStringLiteral("The name is taken by something other than a file."));
        // ENOENT is accepted because the file may vanish between lstat and unlink.
        if (unlink(name.constData()) != 0 && errno != ENOENT) return Fail(error, SystemReason(errno));
    } else if (errno != ENOENT) {
        return Fail(error, SystemReason(errno));
    }
    // Created here or not at all: a link or file that appeared since the removal makes this fail.
    const int fd = open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int code = errno;
        if (code == EEXIST || code == ELOOP)
            return Fail(error, QStringLiteral("Another program took the name while it was being written."));
        return Fail(error, SystemReason(code));
    }
    qsizetype done = 0;
    int code = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            // A write interrupted by a signal is retried from the same offset.
            if (errno == EINTR) continue;
            code = errno;
            break;
        }
        done += n;
    }
    // The first error is kept: a failing close does not replace an earlier write or sync error.
    if (code == 0 && fsync(fd) != 0) code = errno;
    if (close(fd) != 0 && code == 0) code = errno;
    if (code == 0) return true;
    unlink(name.constData());
    return Fail(error, SystemReason(code));
}

} // namespace temporary_copy
