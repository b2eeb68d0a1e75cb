#pragma once
// Making written data last through a power loss: a file's bytes and, for a name made, renamed or
// removed, the folder that holds the name. Every writer syncs through here, so that a test can watch
// what was synced and when.
#include <QString>
#include <functional>

namespace durable {

// fsync of the open file; false with errno kept.
bool SyncFd(int fd);
// Syncs the folder itself, so that the names made, renamed or removed in it last. False with errno kept
// when the folder cannot be opened or synced.
bool SyncFolder(const QString& folder);
// The folder that holds the name at path (links followed, as a replace follows them).
QString FolderOf(const QString& path);

// Tests: watcher(fd) runs just before every sync made here (a file's or a folder's). Empty stops it.
void SetSyncWatcher(std::function<void(int fd)> watcher);

} // namespace durable
