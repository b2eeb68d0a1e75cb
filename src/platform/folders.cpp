#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString g_programFolder;
QString g_tempFolder;
QString g_stateFolder;
QString g_temporaryFallback;
// Set where the private folder was refused and no XDG_RUNTIME_DIR named another: the program then has no
// runtime folder, and the fresh one Qt is given for its own start (removed at the end) is not the
// program's.
bool g_runtimeRefused = false;
QString g_runtimeStandIn;

bool isPrivateFolder(const QString& path) {
    return folders::PrivateFolderRefusal(path).isEmpty();
}

// The system's temporary folder as Qt answers it, or "" where that is no existing folder: Qt answers ""
// when TMPDIR names a folder that does not exist, and a folder joined to "" would be made at the root of
// the file system (Qt's own fallback runtime folder among them).
QString qtTemporaryFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    const QFileInfo fi(base);
    return !base.isEmpty() && fi.isAbsolute() && fi.isDir() ? base : QString();
}

// The system's temporary folder: /tmp stands in for any TMPDIR that is not an existing folder.
QString temporaryBase() {
    const QString base = qtTemporaryFolder();
    if (base.isEmpty()) return g_temporaryFallback.isEmpty() ? QStringLiteral("/tmp") : g_temporaryFallback;
    return base;
}
// A relative XDG_RUNTIME_DIR is invalid under the XDG base-directory rules and is ignored: left set, Qt
// would make that folder below whatever folder the program was started in.
void dropRelativeRuntimeFolder() {
    const QByteArray named = qgetenv("XDG_RUNTIME_DIR");
    if (!named.isEmpty() && !named.startsWith('/')) qunsetenv("XDG_RUNTIME_DIR");
}

// Makes the folder and the missing folders above it, each new one with mode 0700.
bool makePath(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) return true;
    const QString parent = info.absolutePath();
    if (parent != path && !makePath(parent)) return false;
    const QByteArray p = QFile::encodeName(path);
    if (mkdir(p.constData(), 0700) == 0) return chmod(p.constData(), 0700) == 0;
    return errno == EEXIST && QFileInfo(path).isDir();
}
} // namespace

namespace folders {

QString ProgramFolder() {
    if (g_programFolder.isEmpty()) g_programFolder = QCoreApplication::applicationDirPath();
    return g_programFolder;
}

void SetProgramFolder(const QString& path) {
    g_programFolder = path;
}

QString PrivateFolderRefusal(const QString& path) {
    struct stat st {};
    if (lstat(QFile::encodeName(path).constData(), &st) != 0) return QStringLiteral("cannot be made.");
    if (S_ISLNK(st.st_mode)) return QStringLiteral("is a link.");
    if (!S_ISDIR(st.st_mode)) return QStringLiteral("is not a folder.");
    if (st.st_uid != getuid()) return QStringLiteral("belongs to another user.");
    if ((st.st_mode & 0077) != 0) return QStringLiteral("is open to others.");
    return QString();
}

QString FixedPrivateFolderPath() {
    return Join(temporaryBase(), QStringLiteral("glyphweaver-%1").arg(getuid()));
}

QString FixedPrivateFolder() {
    const QString wanted = FixedPrivateFolderPath();
    const QByteArray w = QFile::encodeName(wanted);
    // A folder made here gets exactly 0700 whatever the umask; one that already exists must pass the test below.
    if (mkdir(w.constData(), 0700) == 0) chmod(w.constData(), 0700);
    return isPrivateFolder(wanted) ? wanted : QString();
}

QString PrivateTempFolder() {
    if (!g_tempFolder.isEmpty() && isPrivateFolder(g_tempFolder)) return g_tempFolder;
    const QString wanted = FixedPrivateFolder();
    if (!wanted.isEmpty()) {
        g_tempFolder = wanted;
        return g_tempFolder;
    }
    // The fixed name is taken by someone else or has loose rights: use a fresh unguessable folder.
    QTemporaryDir fresh(Join(temporaryBase(), QStringLiteral("glyphweaver-XXXXXX")));
    if (!fresh.isValid()) return QString();
    fresh.setAutoRemove(false);
    g_tempFolder = fresh.path();
    chmod(QFile::encodeName(g_tempFolder).constData(), 0700);
    return g_tempFolder;
}

QString RuntimeFolder() {
    if (g_runtimeRefused) return QString();
    dropRelativeRuntimeFolder();
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && qtTemporaryFolder().isEmpty()) return QString();
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

void RemoveRuntimeStandIn() {
    if (g_runtimeStandIn.isEmpty()) return;
    QDir(g_runtimeStandIn).removeRecursively();
    g_runtimeStandIn.clear();
}

void KeepRuntimeFolderOffTheRoot() {
    dropRelativeRuntimeFolder();
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") || !qtTemporaryFolder().isEmpty()) return;
    // Whatever Qt falls back to lies under the temporary folder that the program uses in its place.
    const QString base = temporaryBase();
    qputenv("TMPDIR", QFile::encodeName(base));
    const QString fixed = FixedPrivateFolder();
    if (!fixed.isEmpty()) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(fixed));
        return;
    }
    // Refused (another user's, open to others, a link): the program does not start, but Qt's start asks
    // for a runtime folder before it can say so. A fresh private folder serves Qt until the end.
    g_runtimeRefused = true;
    QByteArray pattern = QFile::encodeName(Join(base, QStringLiteral("glyphweaver-XXXXXX")));
    if (!::mkdtemp(pattern.data())) return;
    g_runtimeStandIn = QFile::decodeName(pattern);
    qputenv("XDG_RUNTIME_DIR", pattern);
    static const bool removedAtExit = [] { return std::atexit([] { RemoveRuntimeStandIn(); }) == 0; }();
    Q_UNUSED(removedAtExit);
}

void ForgetRuntimeFolder() {
    RemoveRuntimeStandIn();
    g_runtimeRefused = false;
}

void SetPrivateTempFolder(const QString& path) {
    g_tempFolder = path;
}

void SetTemporaryFallback(const QString& path) {
    g_temporaryFallback = path;
}

QString StateFolder() {
    if (!g_stateFolder.isEmpty()) return g_stateFolder;
    // As the XDG base directories have it: a relative XDG_STATE_HOME is ignored.
    QString base = QFile::decodeName(qgetenv("XDG_STATE_HOME"));
    if (base.isEmpty() || !QFileInfo(base).isAbsolute()) base = Join(QDir::homePath(), QStringLiteral(".local/state"));
    if (!makePath(base)) return QString();
    const QString folder = Join(base, QStringLiteral("glyphweaver"));
    const QByteArray f = QFile::encodeName(folder);
    if (mkdir(f.constData(), 0700) != 0 && errno != EEXIST) return QString();
    struct stat st {};
    if (lstat(f.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) return QString();
    // Made here, or made open by an earlier tool: the copies of documents kept there are the user's alone.
    if ((st.st_mode & 07777) != 0700 && chmod(f.constData(), 0700) != 0) return QString();
    return folder;
}

void SetStateFolder(const QString& path) {
    g_stateFolder = path;
}

QString Join(const QString& folder, const QString& name) {
    if (folder.endsWith(u'/')) return folder + name;
    return folder + u'/' + name;
}

} // namespace folders
