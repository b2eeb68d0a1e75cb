#include "shell/startup_program.h"

#include "platform/record_file.h"
#include "platform/regular_file.h"
#include "platform/single_instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <optional>

namespace {
QString g_commandLine;
QString g_lockPath;
QString g_lockError;
std::unique_ptr<SingleInstanceGuard> g_lock;
bool g_ended = false;
std::function<void()> g_endHandler;
std::optional<QList<InstalledFile>> g_installTable;

// The folder listing's answer for one name: true only when a file of exactly that name is there.
bool ListedExactly(const QString& folder, const QString& name) {
    if (name.isEmpty()) return false;
    const QStringList found =
        QDir(folder).entryList(QStringList{name}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return found.contains(name, Qt::CaseSensitive);
}
} // namespace

namespace startup {

void SetCommandLine(const QString& commandLine) {
    g_commandLine = commandLine;
}
QString CommandLine() {
    return g_commandLine;
}

QString CommandLineOf(const QList<QByteArray>& arguments) {
    QStringList words;
    for (const QByteArray& argument : arguments) {
        if (argument.isEmpty()) continue;
        const QString word = QFile::decodeName(argument);
        if (QFile::encodeName(word) != argument) return QString();
        words << word;
    }
    return words.join(u' ');
}

QString CommandLineFile(const QString& commandLine) {
    // Blanks alone name nothing; any other command line is the path exactly, blanks at its ends included.
    if (TrimBlanks(commandLine).isEmpty()) return QString();
    // The name as it is (brackets, stars and question marks are no pattern), and only a regular file:
    // a FIFO or a device would block the start or never end.
    return regular_file::Exists(commandLine) ? commandLine : QString();
}

void SetInstanceLockPath(const QString& lockPath) {
    g_lockPath = lockPath;
}

bool AcquireInstanceLock() {
    if (g_lock) return true;
    auto guard = std::make_unique<SingleInstanceGuard>(g_lockPath);
    if (!guard->acquire()) {
        g_lockError = guard->errorString();
        return false;
    }
    g_lockError.clear();
    g_lock = std::move(guard);
    return true;
}

QString InstanceLockError() {
    return g_lockError;
}

void ReleaseInstanceLock() {
    g_lock.reset();
}

void SetInstallTable(const QList<InstalledFile>& table) {
    g_installTable = table;
}
const QList<InstalledFile>* InstallTable() {
    return g_installTable ? &*g_installTable : nullptr;
}

int FirstFailingInstallEntry(const QString& folder, const QList<InstalledFile>& table) {
    for (int i = 0; i < table.size(); ++i) {
        const InstalledFile& entry = table.at(i);
        if (!ListedExactly(folder, entry.name)) return i;
        // A file that is listed but cannot be opened fails like a wrong length.
        QFile f(QDir(folder).filePath(entry.name));
        if (!regular_file::OpenForReading(f)) return i;
        const qint64 length = f.size();
        f.close();
        if (length != entry.length) return i;
    }
    return -1;
}

void EndProgram() {
    g_ended = true;
    if (g_endHandler) g_endHandler();
}

bool ProgramEnded() {
    return g_ended;
}

void SetEndProgramHandler(std::function<void()> handler) {
    g_endHandler = std::move(handler);
}

void ResetForTests() {
    g_commandLine.clear();
    g_lockPath.clear();
    g_lockError.clear();
    g_lock.reset();
    g_ended = false;
    g_endHandler = nullptr;
    g_installTable.reset();
}

} // namespace startup
