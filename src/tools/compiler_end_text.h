#pragma once
// What the user is told of a Java compiler that ended without writing its messages.
#include <QString>

namespace compiler_end_text {

// How the compiler ended: with an exit code, or ended by a signal (its number, 0 when not known).
struct CompilerEnd {
    bool bySignal = false;
    int code = 0; // the exit code, or the signal's number
};

// The signal's name ("SIGTERM"), "" for a number that names none.
QString SignalName(int signal);

// The message: how the compiler ended, then what it wrote to its error output (already cut to what a
// message box shows), or that it wrote no messages when it wrote nothing there either.
QString Message(const CompilerEnd& end, const QString& errorOutput);

} // namespace compiler_end_text
