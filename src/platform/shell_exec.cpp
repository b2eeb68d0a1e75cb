#include "platform/shell_exec.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

namespace {
bool g_scripted = false;
bool g_startResult = true;
QMap<QString, QString> g_assoc;
QList<shell_exec::Started> g_started;

QString run(const QString& program, const QStringList& args) {
    const QString exe = QStandardPaths::findExecutable(program);
    if (exe.isEmpty()) return QString();
    QProcess p;
    p.start(exe, args);
    if (!p.waitForFinished(5000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        return QString();
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

QStringList applicationDirs() {
    QStringList dirs;
    for (const QString& d : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        dirs << d;
    return dirs;
}

// The desktop entry named by id ("firefox-esr.desktop"), searched in the applications folders.
QString desktopFile(const QString& id) {
    for (const QString& dir : applicationDirs()) {
        QString path = dir + u'/' + id;
        if (QFileInfo::exists(path)) return path;
        // ids with a dash may stand for a subfolder ("kde-foo.desktop" -> kde/foo.desktop)
        path = dir + u'/' + QString(id).replace(u'-', u'/');
        if (QFileInfo::exists(path)) return path;
    }
    return QString();
}

// First word of the entry's Exec line, resolved on PATH.
QString programOfDesktopEntry(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
    bool inEntry = false;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry || !line.startsWith(QLatin1String("Exec="))) continue;
        const QStringList words = QProcess::splitCommand(line.mid(5));
        for (const QString& w : words) {
            if (w.contains(u'=') && !w.startsWith(u'/')) continue; // env assignments
            if (w == QLatin1String("env")) continue;
            const QString exe = QFileInfo(w).isAbsolute() ? w : QStandardPaths::findExecutable(w);
            return exe.isEmpty() ? QString() : QFileInfo(exe).absoluteFilePath();
        }
        return QString();
    }
    return QString();
}

// The default application id for a MIME type from the mimeapps.list files, when xdg-mime is missing.
QString defaultFromMimeApps(const QString& mime) {
    QStringList lists;
    lists << QStandardPaths::locateAll(QStandardPaths::GenericConfigLocation, QStringLiteral("mimeapps.list"));
    for (const QString& d : applicationDirs())
        lists << d + QStringLiteral("/mimeapps.list") << d + QStringLiteral("/defaults.list");
    for (const QString& l : lists) {
        if (!QFileInfo::exists(l)) continue;
        QSettings s(l, QSettings::IniFormat);
        for (const char* group : {"Default Applications", "Added Associations"}) {
            s.beginGroup(QLatin1String(group));
            const QString v = s.value(mime).toStringList().join(u';');
            s.endGroup();
            const QString first = v.split(u';', Qt::SkipEmptyParts).value(0);
            if (!first.isEmpty()) return first;
        }
    }
    for (const QString& d : applicationDirs()) {
        QSettings s(d + QStringLiteral("/mimeinfo.cache"), QSettings::IniFormat);
        s.beginGroup(QStringLiteral("MIME Cache"));
        const QString first = s.value(mime).toStringList().join(u';').split(u';', Qt::SkipEmptyParts).value(0);
        if (!first.isEmpty()) return first;
    }
    return QString();
}
} // namespace

namespace shell_exec {

bool Start(const QString& program, const QStringList& arguments, const QString& workingDirectory) {
    if (g_scripted) {
        g_started.append({program, arguments, workingDirectory});
        return g_startResult;
    }
    if (program.trimmed().isEmpty()) return false;
    return QProcess::startDetached(program, arguments, workingDirectory);
}

bool IsExecutableFile(const QString& path) {
    const QFileInfo fi(path);
    return fi.isFile() && fi.isExecutable();
}

QString AssociatedProgram(const QString& file) {
    const QFileInfo fi(file);
    if (g_scripted) {
        if (!fi.exists()) return QString();
        return g_assoc.value(fi.suffix().toLower());
    }
    if (!fi.exists()) return QString();
    QString mime =
        run(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("filetype"), fi.absoluteFilePath()});
    if (mime.isEmpty()) mime = QMimeDatabase().mimeTypeForFile(fi).name();
    if (mime.isEmpty()) return QString(); // no MIME database to tell the type
    QString id = run(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mime});
    if (id.isEmpty()) id = defaultFromMimeApps(mime);
    if (id.isEmpty()) return QString();
    const QString entry = desktopFile(id.split(u';').first());
    return entry.isEmpty() ? QString() : programOfDesktopEntry(entry);
}

void BeginScript() {
    g_scripted = true;
    g_startResult = true;
    g_assoc.clear();
    g_started.clear();
}
void EndScript() {
    g_scripted = false;
}
bool IsScripted() {
    return g_scripted;
}
void SetStartResult(bool ok) {
    g_startResult = ok;
}
void SetAssociation(const QString& suffix, const QString& program) {
    g_assoc.insert(suffix.toLower(), program);
}
QList<Started>& History() {
    return g_started;
}

} // namespace shell_exec
