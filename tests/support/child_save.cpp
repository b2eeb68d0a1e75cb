/*
 * Runs a document save in a second process of the test binary, and performs that save on the
 * child's side. RunChildSave passes the path, the text in hex and a mode word on the command line.
 * It can put a prefix command in front and set the child's XDG_STATE_HOME. RunChildMode, called
 * first in main, recognises those arguments, calls atomic_file::ReplaceDocument and turns the
 * outcome into an exit code. A refusal's reason comes back through the child's standard error.
 */
#include "child_save.h"

#include "platform/atomic_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace test_support {

namespace {
const char* const kChildArgument = "--gw-child-save";
}

int RunChildSave(ChildSave& save) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!save.stateHome.isEmpty()) env.insert(QStringLiteral("XDG_STATE_HOME"), save.stateHome);
    child.setProcessEnvironment(env);
    const QString program = save.program.isEmpty() ? QCoreApplication::applicationFilePath() : save.program;
    // The program goes first in the list, so a prefix placed in front makes it an argument of the
    // prefix command. Hex keeps any bytes, newlines and zero bytes included, as one argument.
    QStringList arguments{program, QString::fromLatin1(kChildArgument), save.path,
                          QString::fromLocal8Bit(save.text.toHex()),
                          save.cutOff  ? QStringLiteral("cut-off")
                          : save.fails ? QStringLiteral("fails")
                                       : QStringLiteral("whole")};
    if (!save.prefix.isEmpty()) arguments = save.prefix + arguments;
    child.start(arguments.takeFirst(), arguments);
    // A child that hangs past 60000 ms or crashes gives -1 and Qt's error string instead of its
    // error output.
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit) {
        child.kill();
        save.output = child.errorString();
        return -1;
    }
    save.output = QString::fromLocal8Bit(child.readAllStandardError());
    return child.exitCode();
}

int RunChildMode(int argc, char** argv) {
    // Any other command line gives -1, so main goes on to run the tests.
    if (argc != 5 || std::strcmp(argv[1], kChildArgument) != 0) return -1;
    const QString path = QFile::decodeName(argv[2]);
    const QByteArray text = QByteArray::fromHex(argv[3]);
    const bool cutOff = std::strcmp(argv[4], "cut-off") == 0;
    const bool fails = std::strcmp(argv[4], "fails") == 0;
    QString error;
    const bool saved = atomic_file::ReplaceDocument(
        path,
        [&](QIODevice& out) {
            // The whole mode succeeds only when every byte was written.
            if (!cutOff && !fails) return out.write(text) == text.size();
            // Integer halving: a 7-byte text writes its first 3 bytes.
            out.write(text.left(text.size() / 2));
            if (fails) return false;
            std::_Exit(kChildCutOff); // nothing after this point runs, as when the program is stopped
        },
        &error);
    if (saved) return kChildSaved;
    std::fputs(error.toLocal8Bit().constData(), stderr);
    return kChildRefused;
}

} // namespace test_support
