#pragma once
// One running instance per user: a lock file in a folder only this user can write (the user's runtime
// folder, else the user's private 0700 folder under the temporary folder), a stale lock taken over.
#include <QString>
#include <memory>

class QLockFile;

class SingleInstanceGuard {
public:
    // lockPath empty: the lock in LockFolder(the user's runtime folder).
    explicit SingleInstanceGuard(const QString& lockPath = QString());
    ~SingleInstanceGuard();
    // True when this process now holds the lock; false when another live instance holds it or the
    // lock could not be made (then errorString() says why; it is empty for another instance).
    bool acquire();
    QString errorString() const { return error_; }
    QString lockPath() const { return path_; }

    // The folder of the default lock: runtimeFolder when it is given, else the user's private folder;
    // empty, with the reason, when there is none. Never the shared temporary folder itself, where
    // another user could plant the lock.
    static QString LockFolder(const QString& runtimeFolder, QString* why = nullptr);

private:
    QString path_;
    QString error_;
    std::unique_ptr<QLockFile> lock_;
};
