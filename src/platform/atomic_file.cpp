#include "platform/atomic_file.h"

#include <QSaveFile>

namespace atomic_file {

bool Replace(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile f(path);
    const auto fail = [&] {
        if (error) *error = QStringLiteral("%1: %2").arg(path, f.errorString());
        f.cancelWriting();
        return false;
    };
    if (!f.open(QIODevice::WriteOnly)) return fail();
    if (f.write(bytes) != bytes.size() || !f.flush()) return fail();
    if (!f.commit()) {
        if (error) *error = QStringLiteral("%1: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

} // namespace atomic_file
