// The compiler's output of 5,000 messages: parsing it, and filling the message window's grid with it, the
// window docked and shown as the compile command leaves it, to the end of the grid's paint.
// Limits: at most 3 x the median of two full runs (--repeat 3 each) on a quiet 8-core machine.
#include "bench.h"
#include "bench_keys.h"

#include "platform/picture_box.h"
#include "platform/units.h"
#include "platform/vb_timer.h"
#include "shell/main_window.h"
#include "tools/compiler_output_parser.h"
#include "tools/frmDebuggingInfo.h"
#include "tools/tools.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMdiSubWindow>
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

// The message window where the compile command docks it in the shown main window, shown and painted with an
// empty grid, as a new compile leaves it.
frmDebuggingInfo* ShownMessageWindow() {
    mdiMain& m = MainWindow();
    m.timloadConstructions->setEnabled(false);
    if (!m.isVisible()) m.show();
    const message_window_placement::Placement place = tools::CompilerMessageWindowPlace();
    frmDebuggingInfo* w = CompilerMessageWindow();
    w->ShowCompilerOutput(QString());
    if (QMdiSubWindow* sub = w->subWindow()) {
        sub->setGeometry(units::TwipsToPixels(place.left), units::TwipsToPixels(place.top),
                         units::TwipsToPixels(place.width), units::TwipsToPixels(place.height));
        sub->show();
    }
    w->show();
    QCoreApplication::processEvents();
    return w;
}

double FillShownGrid() {
    frmDebuggingInfo* w = ShownMessageWindow();
    QWidget* grid = w->flgDebuggingInfo->viewport();
    if (!grid->isVisible()) qFatal("the message grid is not shown");
    const QString& text = Output();
    const double ms = bench_keys::MsToPaint(grid, [w, &text] { w->ShowCompilerOutput(text); });
    if (ms >= 1e9) qFatal("the message grid was not painted");
    if (w->flgDebuggingInfo->rowCount() != kMessages) qFatal("grid has %d rows", w->flgDebuggingInfo->rowCount());
    tools::UnloadCompilerMessageWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

} // namespace

GW_BENCH(QStringLiteral("compiler output: parse 5,000 messages"), 32, [] {
    QElapsedTimer t;
    t.start();
    const auto records = compiler_output::Parse(Output());
    const double ms = t.nsecsElapsed() / 1e6;
    if (records.size() != kMessages) qFatal("parsed %d messages", int(records.size()));
    return ms;
});

GW_BENCH(QStringLiteral("compiler messages: fill the shown grid with 5,000 messages, to its paint"), 160,
         FillShownGrid);
