// The table assistant's largest table, 200 rows of 200 cells: building its text alone, and Generate
// putting it into an open editor (text built, inserted, the window hidden).
// Limits: at most 3 x the median of two full runs (--repeat 3 each) on a quiet 8-core machine.
#include "bench.h"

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
#include <QTemporaryDir>

namespace {

assistants::TableOptions Largest() {
    assistants::TableOptions o;
    o.rows = 200;
    o.cols = 200;
    return o;
}

double buildTableText() {
    QElapsedTimer t;
    t.start();
    const QString text = assistants::table_text(Largest());
    const double ms = t.nsecsElapsed() / 1e6;
    if (text.size() < 200 * 200 * 10) qFatal("the table text is too short");
    return ms;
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
    const double ms = t.nsecsElapsed() / 1e6;
    if (w->txthtml->LineCount() < 200 * 200 * 2) qFatal("the table was not inserted");
    const int16_t slot = ActiveEditorIndex;
    EditorSlotFlags[2][slot] = 0;
    w->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

} // namespace

GW_BENCH("table text, 200 x 200 cells", 0.75, buildTableText);
GW_BENCH("table Generate into an editor, 200 x 200 cells", 650, generateLargestTable);
