#pragma once
// Fixtures shared by the tests.
//
//   TempProgramFolder prog;            // fresh program folder with the installed preferences.dat
//   test_support::ScriptAllSeams();    // no real message box, dialog or program from here on
//   test_support::ResetSharedState();  // Prefs and the editor registry as at program start
//
// A test that needs a damaged file makes it itself with prog.writeFile().
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace test_support {

// A program folder of the test's own in a temporary directory: preferences.dat holds the installed
// defaults, folders::ProgramFolder() names it, folders::PrivateTempFolder() names its "temp"
// subfolder and folders::StateFolder() its "state/glyphweaver" (both mode 0700). On destruction the directory is
// removed; the program folder then names a folder that no longer exists, so a stray use fails instead of touching the
// build's program folder.
class TempProgramFolder {
public:
    // nameTemplate: the folder's name, its last six X replaced (empty: the application's name).
    explicit TempProgramFolder(const QString& nameTemplate = QString());
    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    // The folder that XDG_STATE_HOME names for a process to find the same state folder.
    QString stateHome() const;
    QString filePath(const QString& name) const;
    bool writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& name) const;
    // Copies the data file of that name that the build generated into this folder (replacing one there);
    // false when the build has no such file or the copy fails.
    bool installBuiltFile(const QString& name) const;

private:
    QTemporaryDir dir_;
};

// Puts the message-box, common-dialog and program-start seams in their scripted mode with empty
// answer queues and histories.
void ScriptAllSeams();

// Prefs and the editor registry back to their state at program start.
void ResetSharedState();

// The start of a test that makes a program folder of its own for each case: a new one in prog, every
// seam scripted and the shared state as at program start. False when no temporary folder could be made.
bool StartFresh(std::unique_ptr<TempProgramFolder>& prog);

// Whole-file helpers; ReadFile gives an empty array for a missing file.
QByteArray ReadFile(const QString& path);
bool WriteFile(const QString& path, const QByteArray& bytes);

// True while the process of that id runs; one that has ended and waits to be reaped counts as ended.
bool ProcessRunning(qint64 pid);

// While it lives, writing files fails for this process: the folder is made read-only, and, because
// root ignores folder rights, the largest file this process may write is set to 0 bytes (the
// file-size signal is ignored so that the write reports an error instead). Both are restored after.
class WriteBlocker {
public:
    explicit WriteBlocker(const QString& folder);
    ~WriteBlocker();
    WriteBlocker(const WriteBlocker&) = delete;
    WriteBlocker& operator=(const WriteBlocker&) = delete;

private:
    QString folder_;
    unsigned oldMode_ = 0;
    rlimit oldLimit_{};
    void (*oldHandler_)(int) = nullptr;
};

} // namespace test_support

using test_support::TempProgramFolder;
