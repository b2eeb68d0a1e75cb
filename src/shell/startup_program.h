#pragma once
// What belongs to the program as a whole at start-up: its command line, the one-instance lock, the
// installation test over the installed data files, and ending the program before its event loop runs.
#include "shell/install_table.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace startup {

// The command line the main window's load reads.
void SetCommandLine(const QString& commandLine);
QString CommandLine();

// The command line of the program's arguments after its name, as the operating system delivered their
// bytes: one argument exactly as given, blanks at its ends included (they are part of a file's name);
// several joined with one blank, as the whole command line names one file (a path with blanks typed
// without quotes). Empty arguments are no words of it. An argument whose bytes are no text in the
// locale's encoding (not UTF-8) gives "": its name read as text would be another file's.
QString CommandLineOf(const QList<QByteArray>& arguments);

// The command line exactly when it names an existing regular file (exact name in its folder); "" when
// it holds nothing but blanks or names no such file.
QString CommandLineFile(const QString& commandLine);

// The per-user instance lock, held from the splash's load to the end of the program.
// lockPath empty: the user's runtime folder.
void SetInstanceLockPath(const QString& lockPath);
// True when this process holds the lock (now or already); false when another instance holds it.
bool AcquireInstanceLock();
// Why the last AcquireInstanceLock failed when no other instance holds the lock (it could not be
// made); empty when another instance runs.
QString InstanceLockError();
void ReleaseInstanceLock();

// The table of installed files the splash tests. main() hands it over (the generated table is linked into the
// program, not into the library); none handed over counts as a failed test.
void SetInstallTable(const QList<InstalledFile>& table);
const QList<InstalledFile>* InstallTable();

// The index of the first table entry whose file is missing from the folder, is listed under a name that
// differs (letter case included), cannot be read or has not its expected length; -1 when all pass.
// Later entries are not examined.
int FirstFailingInstallEntry(const QString& folder, const QList<InstalledFile>& table);

// Ends the program at once: marks it ended and runs the handler (production: leave the event loop).
// The caller returns without doing anything more; main() does not enter the event loop once ended.
void EndProgram();
bool ProgramEnded();
void SetEndProgramHandler(std::function<void()> handler);

// Command line, lock, table, end mark and handler back to their state at program start.
void ResetForTests();

} // namespace startup
