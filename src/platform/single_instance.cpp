#include "platform/single_instance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include <unistd.h>

SingleInstanceGuard::SingleInstanceGuard(const QString& lockPath) : path_(lockPath) {
    if (path_.isEmpty()) {
        QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (dir.isEmpty()) dir = QDir::tempPath();
        path_ = dir + QStringLiteral("/glyphweaver-%1.lock").arg(getuid());
    }
}

SingleInstanceGuard::~SingleInstanceGuard() = default;

bool SingleInstanceGuard::acquire() {
    lock_ = std::make_unique<QLockFile>(path_);
    // A lock whose process is gone counts as stale at once.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) return true;
    if (lock_->error() == QLockFile::LockFailedError) {
        if (lock_->removeStaleLockFile() && lock_->tryLock(0)) return true;
    }
    return false;
}
