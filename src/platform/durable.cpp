/*
 * Wraps fsync for open files and for folders, first calling the optional watcher. SyncFolder opens
 * the folder read-only as a directory, syncs it and closes it.
 */
#include "platform/durable.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace durable {

namespace {
std::function<void(int)>& watcher() {
    static std::function<void(int)> w;
    return w;
}
} // namespace

bool SyncFd(int fd) {
    if (watcher()) watcher()(fd);
    return ::fsync(fd) == 0;
}

bool SyncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = SyncFd(fd);
    // close could overwrite fsync's errno, so it is saved and restored for the caller.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}

QString FolderOf(const QString& path) {
    const QFileInfo info(path);
    const QString real = info.canonicalFilePath();
    return real.isEmpty() ? info.absolutePath() : QFileInfo(real).absolutePath();
}

void SetSyncWatcher(std::function<void(int fd)> w) {
    watcher() = std::move(w);
}

} // namespace durable
