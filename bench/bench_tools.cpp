// The compiler's output of 5,000 messages: parsing it, and filling the message window's grid with it.
#include "bench.h"

#include "tools/compiler_output_parser.h"
#include "tools/frmDebuggingInfo.h"

#include <QElapsedTimer>
#include <QTableWidget>

namespace {

constexpr int kMessages = 5000;

// Messages as javac writes them, each with its source and caret line, every third one followed by the
// symbol and location lines, then the summary.
QString CompilerOutput() {
    QString out;
    for (int i = 1; i <= kMessages; ++i) {
        out += QStringLiteral("/home/user/my project/src/Main.java:%1: error: cannot find symbol\n").arg(i * 3);
        out += QStringLiteral("\t\treturn value%1 ^ mask;\n\t\t       ^\n").arg(i);
        if (i % 3 == 0) out += QStringLiteral("  symbol:   variable value%1\n  location: class Main\n").arg(i);
    }
    return out + QStringLiteral("%1 errors\n").arg(kMessages);
}

const QString& Output() {
    static const QString text = CompilerOutput();
    return text;
}

} // namespace

GW_BENCH(QStringLiteral("compiler output: parse 5,000 messages"), 300, [] {
    QElapsedTimer t;
    t.start();
    const auto records = compiler_output::Parse(Output());
    const double ms = t.nsecsElapsed() / 1e6;
    if (records.size() != kMessages) qFatal("parsed %d messages", int(records.size()));
    return ms;
});

GW_BENCH(QStringLiteral("compiler messages: fill the grid with 5,000 messages"), 1500, [] {
    frmDebuggingInfo w;
    w.Form_Load();
    const QString& text = Output();
    QElapsedTimer t;
    t.start();
    w.ShowCompilerOutput(text);
    const double ms = t.nsecsElapsed() / 1e6;
    if (w.flgDebuggingInfo->rowCount() != kMessages) qFatal("grid has %d rows", w.flgDebuggingInfo->rowCount());
    return ms;
});
