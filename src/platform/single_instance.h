#pragma once
// One running instance per user: a lock file in the user's runtime folder, a stale lock taken over.
#include <QString>
#include <memory>

class QLockFile;

class SingleInstanceGuard {
public:
    // lockPath empty: the user's runtime folder.
    explicit SingleInstanceGuard(const QString& lockPath = QString());
    ~SingleInstanceGuard();
    // True when this process now holds the lock; false when another live instance holds it.
    bool acquire();
    QString lockPath() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};
