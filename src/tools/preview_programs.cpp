/*
 * Decides whether a target goes to the file binding and turns a configured command into a program,
 * its arguments and a flag for this program itself. Resolve first treats the whole command as one
 * program path, and otherwise splits it into words. It then looks up the first word and appends
 * the target as the last argument.
 */
#include "tools/preview_programs.h"

#include "platform/shell_exec.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace preview_programs {

bool BindingApplies(const QString& target, const QString& extension) {
    // Searching from index 1 skips a leading dot. With extension "txt", ".txt" does not match but
    // "a.txt" does.
    return target.indexOf(u'.' + extension, 1, Qt::CaseInsensitive) >= 0;
}

namespace {
QString Find(const QString& program) {
    if (program.contains(u'/'))
        return shell_exec::IsExecutableFile(program) ? QFileInfo(program).absoluteFilePath() : QString();
    return QStandardPaths::findExecutable(program);
}
} // namespace

Configured Resolve(const QString& command, const QString& target) {
    Configured c;
    QStringList words;
    if (shell_exec::IsExecutableFile(command)) {
        words << command;
    } else {
        words = QProcess::splitCommand(command);
        if (words.isEmpty()) return c;
    }
    const QString found = Find(words.takeFirst());
    if (found.isEmpty()) return c;
    // Compared by the files themselves, so that no link or other spelling of its path gets through.
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    c.isSelf = !self.isEmpty() && QFileInfo(found).canonicalFilePath() == self;
    c.program = found;
    c.arguments = words << target;
    return c;
}

} // namespace preview_programs
