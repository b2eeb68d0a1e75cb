/*
 * Gives tests their own desktop environment inside the folder dir_. It creates XDG data, config
 * and system folders, links the machine's MIME database, and puts a bin folder ahead on PATH. It
 * then points the XDG variables there and unsets XDG_CURRENT_DESKTOP. Each variable's earlier
 * value is kept in saved_, and the destructor puts them back. write places files under the folder.
 * addProgram puts a shell script in bin that records its GW_MARK value and its arguments beside
 * itself.
 */
#include "own_desktop.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace test_support {

OwnDesktop::OwnDesktop() {
    // Any early return leaves valid_ false and the environment untouched, because the variables
    // are changed only after every folder and link exists.
    if (!dir_.isValid()) return;
    // Found before the data folders are changed: the MIME database of the machine.
    const QString mime = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("mime"),
                                                QStandardPaths::LocateDirectory);
    for (const char* name : {"data/applications", "system/applications", "config", "config-dirs", "bin"})
        if (!QDir().mkpath(filePath(QLatin1String(name)))) return;
    if (!mime.isEmpty() && !QFile::link(mime, filePath(QStringLiteral("system/mime")))) return;
    const auto set = [this](const char* name, const QByteArray& value) {
        saved_.append({name, qgetenv(name)});
        // A null value, as given for XDG_CURRENT_DESKTOP, removes the variable instead of setting
        // it empty.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    set("XDG_DATA_HOME", QFile::encodeName(filePath(QStringLiteral("data"))));
    set("XDG_DATA_DIRS", QFile::encodeName(filePath(QStringLiteral("system"))));
    set("XDG_CONFIG_HOME", QFile::encodeName(config()));
    set("XDG_CONFIG_DIRS", QFile::encodeName(filePath(QStringLiteral("config-dirs"))));
    set("XDG_CURRENT_DESKTOP", QByteArray());
    set("PATH", QFile::encodeName(filePath(QStringLiteral("bin"))) + ':' + qgetenv("PATH"));
    valid_ = true;
}

OwnDesktop::~OwnDesktop() {
    // Restored last first; a saved null value means the variable was unset before.
    for (auto it = saved_.crbegin(); it != saved_.crend(); ++it) {
        if (it->second.isNull())
            qunsetenv(it->first.constData());
        else
            qputenv(it->first.constData(), it->second);
    }
}

bool OwnDesktop::write(const QString& name, const QByteArray& bytes) const {
    const QString path = filePath(name);
    // The parent folders are made first, so a name such as "data/applications/x.desktop" needs no
    // prior setup.
    return QDir().mkpath(QFileInfo(path).absolutePath()) && WriteFile(path, bytes);
}

QString OwnDesktop::addProgram(const QString& name) const {
    const QString path = filePath(QStringLiteral("bin/") + name);
    // The script writes $GW_MARK to "<path>.mark" and each argument on its own line to
    // "<path>.args".
    const QByteArray script =
        "#!/bin/sh\nprintf '%s' \"$GW_MARK\" > \"$0.mark\"\nprintf '%s\\n' \"$@\" > \"$0.args\"\n";
    if (!WriteFile(path, script)) return QString();
    // Without the owner's execute bit the script could not be started through PATH; an empty
    // result reports the failure.
    if (!QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser)) return QString();
    return path;
}

} // namespace test_support
