/*
 * Builds the text shown for a Java compiler that ended without messages: its exit code or signal,
 * named where the C library knows the signal, then its trimmed error output or a note that it
 * wrote nothing.
 */
#include "tools/compiler_end_text.h"

#include <csignal>
#include <cstring>

namespace compiler_end_text {

QString SignalName(int signal) {
    // Numbers outside 1 .. NSIG - 1 give "" before any lookup; the looked-up name lacks the "SIG"
    // that is put in front of it.
    if (signal <= 0 || signal >= NSIG) return QString();
    const char* name = sigabbrev_np(signal);
    return name ? QStringLiteral("SIG") + QString::fromLatin1(name) : QString();
}

QString Message(const CompilerEnd& end, const QString& errorOutput) {
    QString how;
    if (!end.bySignal) {
        how = QStringLiteral("The Java compiler ended with exit code %1").arg(end.code);
    } else if (const QString name = SignalName(end.code); !name.isEmpty()) {
        how = QStringLiteral("The Java compiler was ended by the signal %1 (%2)").arg(name).arg(end.code);
    } else {
        how = QStringLiteral("The Java compiler was ended by a signal");
    }
    const QString output = errorOutput.trimmed();
    if (output.isEmpty()) return how + QStringLiteral(" and wrote no messages.");
    return how + QStringLiteral(". What it wrote to its error output:\n") + output;
}

} // namespace compiler_end_text
