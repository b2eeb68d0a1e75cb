#include "platform/single_instance.h"

#include "platform/folders.h"

#include <QLockFile>

#include <unistd.h>

QString SingleInstanceGuard::LockFolder(const QString& runtimeFolder, QString* why) {
    if (!runtimeFolder.isEmpty()) return runtimeFolder;
    const QString own = folders::FixedPrivateFolder();
    if (own.isEmpty() && why) {
        const QString path = folders::FixedPrivateFolderPath();
        *why = QStringLiteral("There is no folder for the lock that only you can write: \"%1\" %2")
                   .arg(path, folders::PrivateFolderRefusal(path));
    }
    return own;
}

SingleInstanceGuard::SingleInstanceGuard(const QString& lockPath) : path_(lockPath) {
    if (path_.isEmpty()) {
        // Qt's runtime folder is the user's own (it is refused, empty, when it is not 0700 and theirs).
        const QString dir = LockFolder(folders::RuntimeFolder(), &error_);
        if (!dir.isEmpty()) path_ = dir + QStringLiteral("/glyphweaver-%1.lock").arg(getuid());
    }
}

SingleInstanceGuard::~SingleInstanceGuard() = default;

bool SingleInstanceGuard::acquire() {
    if (path_.isEmpty()) return false; // error_ says why
    error_.clear();
    lock_ = std::make_unique<QLockFile>(path_);
    // A lock whose process is gone counts as stale at once.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) return true;
    if (lock_->error() == QLockFile::LockFailedError) {
        if (lock_->removeStaleLockFile() && lock_->tryLock(0)) return true;
        if (lock_->error() == QLockFile::LockFailedError) return false; // another instance holds it
    }
    error_ = lock_->error() == QLockFile::PermissionError
                 ? QStringLiteral("The lock file \"%1\" cannot be created: permission denied.").arg(path_)
                 : QStringLiteral("The lock file \"%1\" cannot be created.").arg(path_);
    return false;
}
