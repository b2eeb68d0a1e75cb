#include "platform/regular_file.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace regular_file {

bool OpenForReading(QFile& file, QString* error) {
    const QString path = file.fileName();
    const auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // Not blocking: a FIFO opened for reading otherwise waits in open() until a writer comes.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(st.st_mode) ? QStringLiteral("It is a folder, not a file.")
                                        : QStringLiteral("It is not a regular file."));
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file.errorString());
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

bool Exists(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

} // namespace regular_file
