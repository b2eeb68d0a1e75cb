/*
 * Gives each test a throwaway program folder that the folders module points at, with private temp
 * and state subfolders and default preferences. StartFresh makes the folder, then scripts the
 * seams, then resets shared state; WriteBlocker blocks writes while alive, and ProcessRunning
 * reads /proc.
 */
#include "test_support.h"

#include "editor/editor_registry.h"
#include "platform/common_dialog.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/shell_exec.h"
#include "shell/preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace test_support {

TempProgramFolder::TempProgramFolder(const QString& nameTemplate)
    : dir_(nameTemplate.isEmpty() ? QString() : QDir::tempPath() + u'/' + nameTemplate) {
    // Without a folder nothing is redirected.
    if (!dir_.isValid()) return;
    folders::SetProgramFolder(dir_.path());
    const QString temp = filePath(QStringLiteral("temp"));
    mkdir(QFile::encodeName(temp).constData(), 0700);
    // chmod follows mkdir because the umask can narrow mkdir's mode, and it also fixes a folder
    // that already existed.
    chmod(QFile::encodeName(temp).constData(), 0700);
    folders::SetPrivateTempFolder(temp);
    // The user's state folder as $XDG_STATE_HOME/glyphweaver would give it, below stateHome().
    const QString state = folders::Join(stateHome(), QStringLiteral("glyphweaver"));
    QDir().mkpath(state);
    chmod(QFile::encodeName(state).constData(), 0700);
    folders::SetStateFolder(state);
    writeFile(QStringLiteral("preferences.dat"), preferences::InstalledDefaults().encode());
}

QString TempProgramFolder::stateHome() const {
    return filePath(QStringLiteral("state"));
}

QString TempProgramFolder::filePath(const QString& name) const {
    return folders::Join(dir_.path(), name);
}

bool TempProgramFolder::writeFile(const QString& name, const QByteArray& bytes) const {
    return WriteFile(filePath(name), bytes);
}

QByteArray TempProgramFolder::readFile(const QString& name) const {
    return ReadFile(filePath(name));
}

bool TempProgramFolder::installBuiltFile(const QString& name) const {
    const QString built = QStringLiteral(GW_BUILD_DIR "/") + name;
    // The existence check keeps a missing build file from being written as an empty file, since
    // ReadFile gives an empty array then.
    return QFileInfo::exists(built) && writeFile(name, ReadFile(built));
}

void ScriptAllSeams() {
    msgbox_seam::BeginScript();
    dialog_seam::BeginScript();
    shell_exec::BeginScript();
}

void ResetSharedState() {
    preferences::ResetForTests();
    ResetEditorRegistry();
}

bool StartFresh(std::unique_ptr<TempProgramFolder>& prog) {
    prog = std::make_unique<TempProgramFolder>();
    if (!prog->isValid()) return false;
    ScriptAllSeams();
    ResetSharedState();
    return true;
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A short write or a failed flush also counts as failure.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

WriteBlocker::WriteBlocker(const QString& folder) : folder_(folder) {
    const QByteArray p = QFile::encodeName(folder_);
    struct stat st {};
    // If stat fails oldMode_ stays 0 and the destructor leaves the folder's mode alone.
    if (stat(p.constData(), &st) == 0) oldMode_ = st.st_mode & 07777;
    chmod(p.constData(), 0555);
    getrlimit(RLIMIT_FSIZE, &oldLimit_);
    rlimit none = oldLimit_;
    none.rlim_cur = 0;
    // SIGXFSZ is ignored before the limit drops to 0, so an oversized write fails with an error
    // rather than ending the process.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &none);
}

WriteBlocker::~WriteBlocker() {
    setrlimit(RLIMIT_FSIZE, &oldLimit_);
    std::signal(SIGXFSZ, oldHandler_ == SIG_ERR ? SIG_DFL : oldHandler_);
    if (oldMode_) chmod(QFile::encodeName(folder_).constData(), oldMode_);
}

bool ProcessRunning(qint64 pid) {
    if (pid <= 0) return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    // The state follows the command name, which is in parentheses and may hold blanks of its own.
    const QByteArray line = stat.readAll();
    // Example: in "42 (a) b) S 1" the last ')' is at index 8, so the state is 'S' at index 10.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0 || close + 2 >= line.size()) return false;
    const char state = line[close + 2];
    // 'Z' is a zombie awaiting reaping and 'X' a dead process.
    return state != 'Z' && state != 'X';
}

} // namespace test_support
