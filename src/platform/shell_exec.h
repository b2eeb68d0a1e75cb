#pragma once
// The one launcher: outside programs are started with an argument list (never through a shell), a
// document goes to the program the desktop associates with its type, the very program the lookup
// names, and a program can be watched until it ends. Tests script all of it and read back what was
// started.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

class QObject;

namespace shell_exec {

// Starts the program detached; false when it cannot be started.
bool Start(const QString& program, const QStringList& arguments, const QString& workingDirectory = QString());

// Opens the document with the program AssociatedProgram names for it, started as its desktop entry's
// command line gives it (an argument list, never a shell). False when there is no such program or it
// cannot be started; what the program then does is not watched.
bool OpenWithAssociation(const QString& document);

// How much of a watched program's error output is kept: its last bytes, from the start of a line.
inline constexpr qsizetype kErrorTailBytes = 64 * 1024;

// How a watched program ended.
struct Ended {
    bool started = false; // false: it could not be started at all (error says why)
    int exitCode = -1;
    bool crashed = false;
    QString error;
    QByteArray standardError;      // at most the last kErrorTailBytes of it
    bool standardErrorCut = false; // true when its beginning was dropped
};
// Names a watched program while it runs; 0 names none.
using WatchId = quint64;
// Starts the program and returns at once; whenEnded runs on the event loop once the program has ended
// or failed to start, never after `context` is gone. Its standard output is thrown away unread (a
// program that writes without end would otherwise fill the memory); of its error output only the
// last kErrorTailBytes are kept. It runs in a process group of its own: whatever it starts and leaves
// running is ended when it ends or is stopped.
WatchId StartWatched(const QString& program, const QStringList& arguments, const QString& workingDirectory,
                     QObject* context, std::function<void(const Ended&)> whenEnded);
// Ends the watched program when it still runs (killed, with every process of its group); its
// whenEnded is not called.
void StopWatched(WatchId id);
// Stops every watched program that still runs: at the program's end nothing it started may go on.
void StopAllWatched();

// Full path of the program that opens the file: the desktop's default application for the type that
// the file's name tells (the mimeapps.list files and desktop entries of the XDG folders), as an
// association goes by the extension. "" when the file does not exist or no program of its type can be
// started.
QString AssociatedProgram(const QString& file);

// True for a regular file this user may execute.
bool IsExecutableFile(const QString& path);

enum class Kind { Program, Association, Watched };
struct Started {
    QString program;
    QStringList arguments;
    QString workingDirectory;
    Kind kind = Kind::Program;
    QStringList environment; // "NAME=value" set for the program
};

// While scripted nothing is started: Start records the call and returns the scripted result
// (true unless SetStartResult(false)); AssociatedProgram answers from the scripted table,
// keyed by lower-case file suffix ("htm"), "" for unknown ones, or, after UseDesktopAssociations,
// from the desktop's associations as unscripted. OpenWithAssociation records what it would start (from
// the table: the program and the document as its one argument) and returns the scripted result, or
// false, recording nothing, when there is no program. StartWatched records the call and keeps whenEnded until the test
// ends the oldest watched program with EndWatched (false when none is waiting). StopWatched drops the program's waiting
// report and records its id in Stopped(); StopAllWatched does so for every waiting one.
void BeginScript();
void EndScript();
bool IsScripted();
void SetStartResult(bool ok);
void SetAssociation(const QString& suffix, const QString& program);
void UseDesktopAssociations();
QList<Started>& History();
bool EndWatched(const Ended& ended);
QList<WatchId>& Stopped();

} // namespace shell_exec
