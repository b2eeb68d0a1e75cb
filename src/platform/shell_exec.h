#pragma once
// Starting outside programs (always with an argument list, never through a shell) and finding the
// program the desktop associates with a file. Tests script both and read back what was started.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace shell_exec {

// Starts the program detached; false when it cannot be started.
bool Start(const QString& program, const QStringList& arguments, const QString& workingDirectory = QString());

// Full path of the program the desktop would open the file with (xdg-mime and the .desktop entry),
// or "" when the file does not exist or its type has no program.
QString AssociatedProgram(const QString& file);

// True for a regular file this user may execute.
bool IsExecutableFile(const QString& path);

struct Started {
    QString program;
    QStringList arguments;
    QString workingDirectory;
};

// While scripted nothing is started: Start records the call and returns the scripted result
// (true unless SetStartResult(false)); AssociatedProgram answers from the scripted table,
// keyed by lower-case file suffix ("htm"), "" for unknown ones.
void BeginScript();
void EndScript();
bool IsScripted();
void SetStartResult(bool ok);
void SetAssociation(const QString& suffix, const QString& program);
QList<Started>& History();

} // namespace shell_exec
