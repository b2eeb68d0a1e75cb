#include "platform/atomic_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace atomic_file {

namespace {
// The file written where it is, for a folder that takes no temporary file beside it.
bool writeInPlace(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || !write(f) || !f.flush()) {
        if (error) *error = f.errorString();
        return false;
    }
    f.close();
    if (f.error() != QFileDevice::NoError) {
        if (error) *error = f.errorString();
        return false;
    }
    return true;
}

bool replace(const QString& path, const std::function<bool(QIODevice&)>& write, bool inPlaceFallback, QString* error) {
    QSaveFile f(path);
    const auto fail = [&] {
        if (error) *error = f.errorString();
        f.cancelWriting();
        return false;
    };
    if (!f.open(QIODevice::WriteOnly)) {
        // No temporary file beside it because the folder is read-only, but the file itself may be written
        // (never after any other failure, a full disk say, where writing in place could cut the file short).
        const QFileInfo target(path);
        const QFileInfo folder(target.absolutePath());
        if (inPlaceFallback && target.isFile() && target.isWritable() && folder.isDir() && !folder.isWritable())
            return writeInPlace(path, write, error);
        return fail();
    }
    if (!write(f) || !f.flush()) return fail();
    if (!f.commit()) {
        if (error) *error = f.errorString();
        return false;
    }
    return true;
}
} // namespace

bool Replace(const QString& path, const QByteArray& bytes, QString* error) {
    return replace(
        path, [&](QIODevice& d) { return d.write(bytes) == bytes.size(); }, false, error);
}

bool ReplaceDocument(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error) {
    return replace(path, write, true, error);
}

} // namespace atomic_file
