// The compiler's output of 5,000 messages: parsing it, and filling the message window's grid with it, the
// window docked and shown as the compile command leaves it, to the end of the grid's paint; each against
// the plainest way Qt offers for the same job, timed in the same run: the lines split and each matched by
// a QRegularExpression, the same texts set into a bare QTableWidget of the same size, to its paint.
// Limits: about 1.5 x the highest median of full runs at rest (--repeat 3; the grid 4.1 to 6.6 here, 6.6 to 8.1 on
// a machine of the same kind), below 3 x the lowest, so that a threefold slowdown fails.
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
#include <QRegularExpression>
#include <QTableWidget>
#include <memory>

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

// The output split into lines, each matched against a message's first line; the messages found.
double plainParseMs() {
    static const QRegularExpression message(QStringLiteral("^(.+):(\\d+): (error|warning): (.*)$"));
    QElapsedTimer t;
    t.start();
    int found = 0;
    for (const QStringView line : QStringView(Output()).tokenize(u'\n'))
        if (message.match(line).hasMatch()) ++found;
    const double ms = t.nsecsElapsed() / 1e6;
    if (found != kMessages) qFatal("the plain parse found %d messages", found);
    return ms;
}

// The grid's texts set into a bare QTableWidget as large as the grid, with as many columns, shown; to its
// paint.
double plainGridMs(const QTableWidget* like) {
    static std::unique_ptr<QTableWidget> table;
    if (!table) {
        table = std::make_unique<QTableWidget>();
        table->resize(like->size());
        table->show();
        bench::BeforeExit().push_back([] { table.reset(); });
    }
    QList<QStringList> rows;
    for (int r = 0; r < like->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < like->columnCount(); ++c)
            row << (like->item(r, c) ? like->item(r, c)->text() : QString());
        rows << row;
    }
    table->setRowCount(0);
    table->setColumnCount(like->columnCount());
    QCoreApplication::processEvents(); // the empty grid painted
    const double ms = bench_keys::MsToPaint(table->viewport(), [&rows] {
        table->setRowCount(int(rows.size()));
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                table->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    });
    if (ms >= 1e9) qFatal("the bare grid was not painted");
    return ms;
}

double FillShownGrid() {
    frmDebuggingInfo* w = nullptr;
    const double ours = bench::SteadyMs([&w] {
        w = ShownMessageWindow();
        QWidget* grid = w->flgDebuggingInfo->viewport();
        if (!grid->isVisible()) qFatal("the message grid is not shown");
        const QString& text = Output();
        const double ms = bench_keys::MsToPaint(grid, [w, &text] { w->ShowCompilerOutput(text); });
        if (ms >= 1e9) qFatal("the message grid was not painted");
        if (w->flgDebuggingInfo->rowCount() != kMessages) qFatal("grid has %d rows", w->flgDebuggingInfo->rowCount());
        return ms;
    });
    const double base = bench::SteadyMs([w] { return plainGridMs(w->flgDebuggingInfo); });
    tools::UnloadCompilerMessageWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ours / base;
}

} // namespace

GW_BENCH_UNIT(QStringLiteral("compiler output: parse 5,000 messages, ratio to a plain match of each line"), 6.0, "x",
              [] {
                  const double ours = bench::SteadyMs([] {
                      QElapsedTimer t;
                      t.start();
                      const auto records = compiler_output::Parse(Output());
                      const double ms = t.nsecsElapsed() / 1e6;
                      if (records.size() != kMessages) qFatal("parsed %d messages", int(records.size()));
                      return ms;
                  });
                  return ours / bench::SteadyMs(plainParseMs);
              });

GW_BENCH_UNIT(
    QStringLiteral("compiler messages: fill the shown grid with 5,000 messages, to its paint, ratio to a bare "
                   "grid"),
    11.0, "x", FillShownGrid);
