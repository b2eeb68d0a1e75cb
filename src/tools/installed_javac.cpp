#include "tools/installed_javac.h"

#include "platform/cp1252.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace installed_javac {

QString Find() {
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("javac"));
    if (onPath.isEmpty()) return QString();
    const QString resolved = QFileInfo(onPath).canonicalFilePath();
    // A path cut to fit, or with a character the record cannot hold, would name another file.
    if (resolved.isEmpty() || resolved.size() > 500 || !cp1252::canEncode(resolved)) return QString();
    return resolved;
}

} // namespace installed_javac
