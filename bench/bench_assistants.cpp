// The table assistant's largest table, 200 rows of 200 cells: building its text alone, and Generate
// putting it into an open editor (text built, inserted, the window hidden); each against the plainest
// way Qt offers for the same job, timed in the same run: the same pieces appended to a QString, the same
// text inserted into a bare QPlainTextEdit and painted.
// Limits: about 1.5 to 2 x the median of full runs (--repeat 3) on a quiet machine.
#include "bench.h"
#include "bench_keys.h"

#include "assistants/frmInsertTable.h"
#include "assistants/table_text.h"
#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "editor/new_editor_steps.h"
#include "platform/folders.h"
#include "platform/rich_text_box.h"
#include "platform/vb_timer.h"
#include "shell/main_window.h"
#include "shell/preferences.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <memory>

namespace {

assistants::TableOptions Largest() {
    assistants::TableOptions o;
    o.rows = 200;
    o.cols = 200;
    return o;
}

double ms(const QElapsedTimer& t) {
    return t.nsecsElapsed() / 1e6;
}

// The table's text as a plain loop writes it: the tag, then each row's start, its cells and its end
// appended to a QString reserved for them.
double plainTableTextMs(qsizetype expected) {
    QElapsedTimer t;
    t.start();
    const QString cell = QStringLiteral("\t\t<td>\r\n\t\t</td>\r\n");
    const QString rowStart = QStringLiteral("\r\n\t<tr>\r\n");
    const QString rowEnd = QStringLiteral("\t</tr>");
    QString out;
    out.reserve(expected);
    out += QStringLiteral("<table >");
    for (int r = 0; r < 200; ++r) {
        out += rowStart;
        for (int c = 0; c < 200; ++c)
            out += cell;
        out += rowEnd;
    }
    out += QStringLiteral("\r\n</table>");
    const double took = ms(t);
    if (out.size() < 200 * 200 * 10) qFatal("the plain table text is too short");
    return took;
}

double buildTableText() {
    qsizetype size = 0;
    const double ours = bench::SteadyMs([&size] {
        QElapsedTimer t;
        t.start();
        const QString text = assistants::table_text(Largest());
        const double took = ms(t);
        if (text.size() < 200 * 200 * 10) qFatal("the table text is too short");
        size = text.size();
        return took;
    });
    return ours / bench::SteadyMs([size] { return plainTableTextMs(size); });
}

// The same text inserted at the same place of a bare QPlainTextEdit as large as the program's editor,
// shown, until it has painted.
double plainInsertMs(const QString& text, const QFont& font, const QSize& size) {
    const auto bare = bench_keys::BareEditor(QStringLiteral("<body>\r\n</body>"), font, size);
    QTextCursor c(bare->document());
    c.setPosition(8);
    bare->setTextCursor(c);
    QCoreApplication::processEvents();
    const double took = bench_keys::MsToPaint(bare->viewport(), [&] { bare->insertPlainText(text); });
    if (bare->document()->blockCount() < 200 * 200 * 2) qFatal("the table was not inserted in the bare editor");
    return took;
}

double generateLargestTable() {
    static QTemporaryDir dir;
    folders::SetProgramFolder(dir.path());
    Prefs = preferences::InstalledDefaults();
    mdiMain& m = MainWindow();
    m.timloadConstructions->setEnabled(false);
    if (!m.isVisible()) m.show();
    frmHTMLChild* w = new_editor::OpenInNewEditor(
        new_editor::Document{kUnsavedCaption, QStringLiteral("<body>\r\n</body>"), NewDocumentFormat()}, false);
    if (!w) qFatal("no editor");
    w->txthtml->setSelStart(8);
    QCoreApplication::processEvents();
    frmInsertTable* d = Forms<frmInsertTable>::holder().get();
    d->lstRows->setCurrentRow(199);
    d->lstCols->setCurrentRow(199);
    QElapsedTimer t;
    t.start();
    d->cmdOk_Click();
    QCoreApplication::processEvents(); // the editor repaints
    const double ours = ms(t);
    if (w->txthtml->LineCount() < 200 * 200 * 2) qFatal("the table was not inserted");
    const QFont font = w->txthtml->font();
    const QSize size = w->txthtml->size();
    const int16_t slot = ActiveEditorIndex;
    EditorSlotFlags[2][slot] = 0;
    w->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ours / plainInsertMs(assistants::table_text(Largest()), font, size);
}

} // namespace

GW_BENCH_UNIT("table text, 200 x 200 cells, ratio to the same pieces appended to a QString", 2.0, "x", buildTableText);
GW_BENCH_UNIT("table Generate into an editor, 200 x 200 cells, ratio to the text inserted into a bare editor", 3.0, "x",
              generateLargestTable);
