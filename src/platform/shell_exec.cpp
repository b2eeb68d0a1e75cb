#include "platform/shell_exec.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <csignal>
#include <memory>
#include <sys/types.h>
#include <unistd.h>

namespace {
bool g_scripted = false;
bool g_startResult = true;
QMap<QString, QString> g_assoc;
QList<shell_exec::Started> g_started;
struct Waiting {
    shell_exec::WatchId id = 0;
    QPointer<QObject> context;
    std::function<void(const shell_exec::Ended&)> whenEnded;
};
QList<Waiting> g_waiting;
QList<shell_exec::WatchId> g_stopped;
shell_exec::WatchId g_lastWatch = 0;
// The watched programs that still run, each the leader of a process group of its own.
struct Running {
    QPointer<QProcess> process;
    pid_t group = 0; // 0 until it has started
};
QHash<shell_exec::WatchId, Running> g_running;

// Ends every process of the group at once: what the program started goes with it, and nothing it
// runs can hold the end off.
void EndGroup(pid_t group) {
    if (group > 0) ::kill(-group, SIGKILL);
}

// The error output kept of a watched program: its tail, at most kErrorTailBytes.
struct ErrorTail {
    QByteArray bytes;
    bool cut = false;
    void append(const QByteArray& more) {
        bytes += more;
        if (bytes.size() <= shell_exec::kErrorTailBytes) return;
        bytes.remove(0, bytes.size() - shell_exec::kErrorTailBytes);
        cut = true;
    }
    // What is shown starts at a whole line when the beginning was dropped.
    QByteArray whole() const {
        if (!cut) return bytes;
        const qsizetype lf = bytes.indexOf('\n');
        return lf < 0 ? bytes : bytes.mid(lf + 1);
    }
};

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

WatchId StartWatched(const QString& program, const QStringList& arguments, const QString& workingDirectory,
                     QObject* context, std::function<void(const Ended&)> whenEnded) {
    const WatchId id = ++g_lastWatch;
    if (g_scripted) {
        g_started.append({program, arguments, workingDirectory, Kind::Watched});
        g_waiting.append({id, context, std::move(whenEnded)});
        return id;
    }
    // The process belongs to the application, so that it is not killed with the window that waits for
    // it; the window's going away only drops the report.
    auto* p = new QProcess(QCoreApplication::instance());
    p->setProgram(program);
    p->setArguments(arguments);
    if (!workingDirectory.isEmpty()) p->setWorkingDirectory(workingDirectory);
    p->setStandardInputFile(QProcess::nullDevice());
    p->setStandardOutputFile(QProcess::nullDevice());
    auto report = std::make_shared<std::function<void(const Ended&)>>(std::move(whenEnded));
    auto errors = std::make_shared<ErrorTail>();
    QPointer<QObject> alive = context;
    QObject::connect(p, &QProcess::readyReadStandardError, p,
                     [p, errors] { errors->append(p->readAllStandardError()); });
    // A group of its own, so that what it starts can be ended with it. The child sets it before it runs
    // the program, and the parent sets it as well, so that it holds as soon as start() returns.
    p->setChildProcessModifier([] { ::setpgid(0, 0); });
    QObject::connect(p, &QProcess::finished, p, [p, id, report, errors, alive](int code, QProcess::ExitStatus status) {
        const Running running = g_running.take(id);
        const bool stopped = !running.process;
        // What it left running ends with it. Its group keeps its number while one of them lives, so
        // the signal reaches no one else.
        EndGroup(running.group);
        errors->append(p->readAllStandardError());
        Ended e;
        e.started = true;
        e.exitCode = code;
        e.crashed = status == QProcess::CrashExit;
        e.standardError = errors->whole();
        e.standardErrorCut = errors->cut;
        if (e.crashed) e.error = p->errorString();
        p->deleteLater();
        if (alive && !stopped) (*report)(e);
    });
    QObject::connect(p, &QProcess::errorOccurred, p, [p, id, report, alive](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return; // a crash is reported by finished
        const bool stopped = !g_running.take(id).process;
        Ended e;
        e.error = p->errorString();
        p->deleteLater();
        if (alive && !stopped) (*report)(e);
    });
    g_running.insert(id, Running{p, 0});
    p->start();
    const pid_t pid = pid_t(p->processId());
    if (pid > 0 && g_running.contains(id)) {
        // EACCES once the child has run the program, by when it has made the group itself.
        if (::setpgid(pid, pid) == 0 || errno == EACCES) g_running[id].group = pid;
    }
    return id;
}

void StopWatched(WatchId id) {
    if (id == 0) return;
    if (g_scripted) {
        for (qsizetype i = 0; i < g_waiting.size(); ++i) {
            if (g_waiting[i].id != id) continue;
            g_waiting.removeAt(i);
            g_stopped.append(id);
            return;
        }
        return;
    }
    const Running running = g_running.take(id);
    EndGroup(running.group);
    if (running.process && running.process->state() != QProcess::NotRunning) running.process->kill();
}

void StopAllWatched() {
    if (g_scripted) {
        while (!g_waiting.isEmpty())
            StopWatched(g_waiting.first().id);
        return;
    }
    const QList<WatchId> ids = g_running.keys();
    for (const WatchId id : ids)
        StopWatched(id);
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
    g_stopped.clear();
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
QList<WatchId>& Stopped() {
    return g_stopped;
}

} // namespace shell_exec
