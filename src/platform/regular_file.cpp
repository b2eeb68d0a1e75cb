/*
 * Opens paths only when the opened descriptor is a regular file, and builds reading on top of
 * that. OpenRegularFd checks the file and returns a blocking descriptor. OpenForReading hands that
 * descriptor to a QFile, which then owns and closes it. ReadAll and ReadAllBounded read through
 * that QFile. ExceedsSize and tooLarge give the size limit and its message, while Exists checks by
 * name only.
 */
#include "platform/regular_file.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace regular_file {

int OpenRegularFd(const QString& path, int flags, int mode, QString* error, qint64* size) {
    const auto fail = [&](const QString& why) {
        if (error) *error = why;
        return -1;
    };
    // Not blocking: a FIFO opened for reading otherwise waits in open() until a writer comes.
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) return fail(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat st {};
    // The check is made on the opened descriptor, so a name swapped after open() cannot pass; when
    // fstat fails, st stays zeroed and the message is the not-a-regular-file one.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(st.st_mode) ? QStringLiteral("It is a folder, not a file.")
                                        : QStringLiteral("It is not a regular file."));
    }
    if (size) *size = st.st_size;
    // Blocking mode is restored so that later reads wait for data instead of returning early.
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    return fd;
}

bool OpenForReading(QFile& file, QString* error) {
    const int fd = OpenRegularFd(file.fileName(), O_RDONLY, 0, error);
    if (fd < 0) return false;
    // With AutoCloseHandle the QFile owns fd and closes it; only when open fails must it be closed
    // here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

bool ReadAll(const QString& path, QByteArray& out, QString* error) {
    QFile f(path);
    if (!OpenForReading(f, error)) return false;
    out = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error) *error = f.errorString();
        return false;
    }
    return true;
}

namespace {
QString tooLarge(qint64 size, qint64 maxBytes) {
    return QStringLiteral("The file is too large (%1 bytes; at most %2 are expected).").arg(size).arg(maxBytes);
}
} // namespace

bool ExceedsSize(const QFile& file, qint64 maxBytes, QString* error) {
    const qint64 size = file.size();
    // A file of exactly maxBytes passes: with maxBytes 100, a 100-byte file is read and a 101-byte
    // one refused.
    if (size <= maxBytes) return false;
    if (error) *error = tooLarge(size, maxBytes);
    return true;
}

bool ReadAllBounded(const QString& path, qint64 maxBytes, QByteArray& out, QString* error) {
    QFile f(path);
    if (!OpenForReading(f, error)) return false;
    if (ExceedsSize(f, maxBytes, error)) return false;
    // read() stops at maxBytes + 1 even if the file grew since the size was taken.
    out = f.read(maxBytes + 1);
    if (f.error() != QFileDevice::NoError) {
        if (error) *error = f.errorString();
        return false;
    }
    if (out.size() > maxBytes) { // it grew meanwhile
        // f.size() gives the size as it is now, after the growth.
        if (error) *error = tooLarge(f.size(), maxBytes);
        out.clear();
        return false;
    }
    return true;
}

bool Exists(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

} // namespace regular_file
