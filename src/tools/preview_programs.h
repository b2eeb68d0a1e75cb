#pragma once
// The programs a preview may start: which target goes to the file binding, and how a configured
// command becomes a program and its arguments.
#include <QString>
#include <QStringList>

namespace preview_programs {

// The file binding takes the target when it holds a dot followed by the extension (letter case
// ignored) after its first character; an empty extension takes every target with such a dot.
bool BindingApplies(const QString& target, const QString& extension);

struct Configured {
    QString program;       // the program to start; "" when it cannot be found
    QStringList arguments; // the command's own arguments, then the target as one argument
    bool isSelf = false;   // the command names this program itself, which is never started
};

// A command as the preferences hold it: a path to a program (blanks and all) or a command line split
// once into the program and its arguments. The program is looked up on PATH when it has no folder.
Configured Resolve(const QString& command, const QString& target);

} // namespace preview_programs
