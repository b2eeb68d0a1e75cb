#pragma once
// The desktop's association of a file, decided and carried out in one place so that the program named
// is the program started: the file's type told by its name alone (as an association by extension
// does), the default application of that type in the mimeapps.list files and the desktop entries of
// the XDG folders, and the command line that the entry's Exec gives for the file.
#include <QString>
#include <QStringList>

namespace shell_exec_desktop {

// A desktop entry's Exec value (its key-file escapes already undone) split into words by the entry
// format's quoting; empty when a quote is left open.
QStringList SplitExec(const QString& exec);

// The [Desktop Entry] group of a desktop file, the keys the launch needs.
struct Entry {
    QString path;
    QString type;
    QString name;
    QString icon;
    QString exec;
    QString tryExec;
    QString workingDirectory; // Path=
    bool terminal = false;
    bool hidden = false;
    QStringList mimeTypes;
};
// False when the file cannot be read or has no [Desktop Entry] group.
bool ReadEntry(const QString& path, Entry* entry);

// What is started to open a file.
struct Command {
    QString program; // "" when the entry cannot be started here
    QStringList arguments;
    QStringList environment;  // "NAME=value" set for the program (an Exec line that starts with env)
    QString workingDirectory; // "" for the caller's own
    QString opener;           // the program that opens the file: the program, or the one a terminal runs
};

// The command the entry gives for the file: its field codes expanded (%f the path, %u the file's
// URL, %i, %c, %k; the deprecated ones dropped), the path appended when the line takes no file, a
// terminal put in front for a terminal program. program is "" when the entry is no application, its
// TryExec or its program is not found, or no terminal is there for it.
Command CommandFor(const Entry& entry, const QString& file);

// The command of the default application for the type that the file's name tells ("text/html" for
// page.html; none for a name of no known type): the first that can be started of the
// Default Applications of the mimeapps.list files, most important first, then of their Added
// Associations, then of the entries whose MimeType lists the type (less the Removed Associations).
// program is "" when there is none.
Command DefaultCommand(const QString& file);

} // namespace shell_exec_desktop
