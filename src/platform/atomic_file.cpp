#include "platform/atomic_file.h"

#include <QSaveFile>

namespace atomic_file {

namespace {
bool replace(const QString& path, const std::function<bool(QIODevice&)>& write, bool inPlaceFallback,
             QString* error) {
    QSaveFile f(path);
    f.setDirectWriteFallback(inPlaceFallback);
    const auto fail = [&] {
        if (error) *error = f.errorString();
        f.cancelWriting();
        return false;
    };
    if (!f.open(QIODevice::WriteOnly)) return fail();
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

bool ReplaceWith(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error) {
    return replace(path, write, false, error);
}

bool ReplaceDocument(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error) {
    return replace(path, write, true, error);
}

} // namespace atomic_file
