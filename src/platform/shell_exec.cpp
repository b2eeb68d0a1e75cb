#include "platform/shell_exec.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <memory>

namespace {
bool g_scripted = false;
bool g_startResult = true;
QMap<QString, QString> g_assoc;
QList<shell_exec::Started> g_started;
struct Waiting {
    QPointer<QObject> context;
    std::function<void(const shell_exec::Ended&)> whenEnded;
};
QList<Waiting> g_waiting;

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

bool OpenWithAssociation(const QString& document) {
    if (g_scripted) {
        g_started.append({AssociatedProgram(document), {document}, QString(), Kind::Association});
        return g_startResult;
    }
    const QString absolute = QFileInfo(document).absoluteFilePath();
    // As a URL the document can never be read as one of the opener's options.
    const QUrl url = QUrl::fromLocalFile(absolute);
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (!gio.isEmpty() && QProcess::startDetached(gio, {QStringLiteral("open"), url.toString(QUrl::FullyEncoded)}))
        return true;
    return QDesktopServices::openUrl(url);
}

void StartWatched(const QString& program, const QStringList& arguments, const QString& workingDirectory,
                  QObject* context, std::function<void(const Ended&)> whenEnded) {
    if (g_scripted) {
        g_started.append({program, arguments, workingDirectory, Kind::Watched});
        g_waiting.append({context, std::move(whenEnded)});
        return;
    }
    // The process belongs to the application, so that it is not killed with the window that waits for
    // it; the window's going away only drops the report.
    auto* p = new QProcess(QCoreApplication::instance());
    p->setProgram(program);
    p->setArguments(arguments);
    if (!workingDirectory.isEmpty()) p->setWorkingDirectory(workingDirectory);
    p->setStandardInputFile(QProcess::nullDevice());
    auto report = std::make_shared<std::function<void(const Ended&)>>(std::move(whenEnded));
    QPointer<QObject> alive = context;
    QObject::connect(p, &QProcess::finished, p, [p, report, alive](int code, QProcess::ExitStatus status) {
        Ended e;
        e.started = true;
        e.exitCode = code;
        e.crashed = status == QProcess::CrashExit;
        e.standardError = p->readAllStandardError();
        if (e.crashed) e.error = p->errorString();
        p->deleteLater();
        if (alive) (*report)(e);
    });
    QObject::connect(p, &QProcess::errorOccurred, p, [p, report, alive](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return; // a crash is reported by finished
        Ended e;
        e.error = p->errorString();
        p->deleteLater();
        if (alive) (*report)(e);
    });
    p->start();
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
    g_waiting.clear();
}
void EndScript() {
    g_scripted = false;
    g_waiting.clear();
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
bool EndWatched(const Ended& ended) {
    if (g_waiting.isEmpty()) return false;
    const Waiting w = g_waiting.takeFirst();
    if (w.context) w.whenEnded(ended);
    return true;
}

} // namespace shell_exec
