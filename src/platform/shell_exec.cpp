#include "platform/shell_exec.h"

#include "platform/shell_exec_desktop.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QProcess>
#include <cerrno>
#include <csignal>
#include <memory>
#include <sys/types.h>
#include <unistd.h>

namespace {
bool g_scripted = false;
bool g_startResult = true;
QMap<QString, QString> g_assoc;
bool g_desktopWhileScripted = false;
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

// The command that opens the file, by the scripted table or the desktop's associations.
shell_exec_desktop::Command AssociationOf(const QString& file) {
    const QFileInfo fi(file);
    if (!fi.exists()) return {};
    if (g_scripted && !g_desktopWhileScripted) {
        shell_exec_desktop::Command c;
        c.program = c.opener = g_assoc.value(fi.suffix().toLower());
        if (!c.program.isEmpty()) c.arguments = QStringList{file};
        return c;
    }
    return shell_exec_desktop::DefaultCommand(fi.absoluteFilePath());
}
} // namespace

namespace shell_exec {

bool Start(const QString& program, const QStringList& arguments, const QString& workingDirectory) {
    if (g_scripted) {
        g_started.append({program, arguments, workingDirectory, Kind::Program, {}});
        return g_startResult;
    }
    if (program.trimmed().isEmpty()) return false;
    return QProcess::startDetached(program, arguments, workingDirectory);
}

bool OpenWithAssociation(const QString& document) {
    const shell_exec_desktop::Command c = AssociationOf(document);
    if (c.program.isEmpty()) return false;
    if (g_scripted) {
        g_started.append({c.program, c.arguments, c.workingDirectory, Kind::Association, c.environment});
        return g_startResult;
    }
    QProcess p;
    p.setProgram(c.program);
    p.setArguments(c.arguments);
    p.setWorkingDirectory(c.workingDirectory);
    if (!c.environment.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& setting : c.environment) {
            const qsizetype eq = setting.indexOf(u'=');
            env.insert(setting.left(eq), setting.mid(eq + 1));
        }
        p.setProcessEnvironment(env);
    }
    return p.startDetached();
}

WatchId StartWatched(const QString& program, const QStringList& arguments, const QString& workingDirectory,
                     QObject* context, std::function<void(const Ended&)> whenEnded) {
    const WatchId id = ++g_lastWatch;
    if (g_scripted) {
        g_started.append({program, arguments, workingDirectory, Kind::Watched, {}});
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
    return AssociationOf(file).opener;
}

void BeginScript() {
    g_scripted = true;
    g_startResult = true;
    g_assoc.clear();
    g_desktopWhileScripted = false;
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
void UseDesktopAssociations() {
    g_desktopWhileScripted = true;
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
