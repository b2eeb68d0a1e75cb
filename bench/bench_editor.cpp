// A 5 MB HTML document in an editor window: opening it (file read, new window, text set), the memory the
// open takes, keys in it with tag colouring on (colouring a line, the marker upkeep and the line-number
// column) to the end of their repaint, saving it (the first save of a freshly opened document, and again
// and again with the heap warm), and a page scroll with the line-number column following it. The times
// are ratios to Qt's leanest way of the same job, timed in the same run (a bare QPlainTextEdit holding the
// same document in the same font and size, a bare safe save), so that they do not move with the machine.
// Limits: about 1.4 to 1.9 x the medians of full runs (--repeat 3) at rest, on eight cores and on two (taskset:
// the save reads on every core, Qt's leanest save on one), and below 3 x the lowest of them, so that a threefold
// slowdown fails; the open's memory about 1.5 x its figure (42 to 44 MB).
#include "bench.h"
#include "bench_bare.h"
#include "bench_fixtures.h"
#include "bench_keys.h"
#include "bench_memory.h"

#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "editor/tag_colouring.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/rich_text_box.h"
#include "platform/vb_timer.h"
#include "shell/main_window.h"
#include "shell/preferences.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTemporaryDir>
#include <malloc.h>
#include <memory>

namespace {

constexpr qsizetype kDocumentBytes = 5 * 1024 * 1024;

// A program folder of its own with the document in it.
struct Fixture {
    QTemporaryDir dir;
    QString document;

    Fixture() {
        if (!dir.isValid()) qFatal("no temporary folder");
        folders::SetProgramFolder(dir.path());
        Prefs = preferences::InstalledDefaults();
        if (!preferences::WritePreferences()) qFatal("cannot write preferences.dat");
        document = folders::Join(dir.path(), QStringLiteral("big.html"));
        const QByteArray html = bench_fixtures::LongTablePage(kDocumentBytes);
        QFile f(document);
        if (!f.open(QIODevice::WriteOnly) || f.write(html) != html.size()) qFatal("cannot write the document");
    }

    // The program folder, the preferences and a shown main window, whatever other cases did before.
    void prepare() {
        folders::SetProgramFolder(dir.path());
        Prefs = preferences::InstalledDefaults();
        mdiMain& m = MainWindow();
        m.timloadConstructions->setEnabled(false);
        if (!m.isVisible()) m.show();
        QCoreApplication::processEvents();
    }
};

Fixture& fixture() {
    static Fixture f;
    f.prepare();
    return f;
}

void closeEditor(int16_t slot) {
    if (frmHTMLChild* w = EditorWindows(slot)) {
        EditorSlotFlags[2][slot] = 0;
        w->Unload();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The document open in a window for the key and save cases; opened once.
frmHTMLChild* openDocument() {
    static QPointer<frmHTMLChild> w;
    if (!w) {
        MainWindow().OpenFileInNewEditor(fixture().document);
        w = EditorWindows(ActiveEditorIndex);
        if (!w) qFatal("the document did not open");
    }
    return w;
}

double openDocumentCase() {
    Fixture& f = fixture();
    QElapsedTimer t;
    t.start();
    MainWindow().OpenFileInNewEditor(f.document);
    QCoreApplication::processEvents(); // shown and painted
    const double ms = t.nsecsElapsed() / 1e6;
    const int16_t slot = ActiveEditorIndex;
    frmHTMLChild* w = EditorWindows(slot);
    if (!w || w->txthtml->document()->characterCount() < kDocumentBytes / 2) qFatal("the document did not open");
    const QFont font = w->txthtml->font();
    const QSize size = w->txthtml->size();
    closeEditor(slot);
    return ms / bench_bare::OpenMs(f.document, font, size);
}

// The memory the open takes: the peak during the open and the window's first paint above the level
// before it, a fresh window each run.
double openMemoryCase() {
    Fixture& f = fixture();
    bench_memory::PeakGrowth growth;
    MainWindow().OpenFileInNewEditor(f.document);
    QCoreApplication::processEvents();
    const double mb = growth.megabytes();
    const int16_t slot = ActiveEditorIndex;
    if (!EditorWindows(slot)) qFatal("the document did not open");
    closeEditor(slot);
    return mb;
}

// A bare QPlainTextEdit holding the same document in the same font and size as the program's editor t,
// its caret in the middle; made once.
QPlainTextEdit* bareEditor(const RichTextBox* t) {
    static std::unique_ptr<QPlainTextEdit> bare;
    if (!bare) {
        QFile file(fixture().document);
        if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read the document");
        bare = bench_keys::BareEditor(QString::fromUtf8(file.readAll()), t->font(), t->size());
        bench_keys::PlaceCaret(bare.get(), bare->document()->blockCount() / 2);
        bench::BeforeExit().push_back([] { bare.reset(); });
    }
    return bare.get();
}

// Down colours the line left; Enter changes the text (marker upkeep, change mark) and colours the new
// line. Both are timed to the end of their repaint, against the same keys in the bare editor.
double keyPressRatio() {
    frmHTMLChild* w = openDocument();
    RichTextBox* t = w->txthtml;
    HighlightModes[1] = HighlightModes[2] = HighlightModes[3] = 1;
    TagColorLevels = ColorLevelsRecord{128, 128, 128, 128};
    static bool placed = false;
    if (!placed) {
        // In the middle of the body, with the marker lines already known, as after a while of editing.
        t->setSelStart(t->LineIndex(t->LineCount() / 2));
        t->Tag = QString::number(t->LineCount() / 2);
        w->TagRegions().lines();
        placed = true;
    }
    const auto downAndReturn = [](QPlainTextEdit* e) {
        return bench::SteadyMs([e] {
            return bench_keys::KeyToRepaint(e, Qt::Key_Down) +
                   bench_keys::KeyToRepaint(e, Qt::Key_Return, QStringLiteral("\r"));
        });
    };
    bench_keys::Focus(t);
    const double ours = downAndReturn(t);
    QPlainTextEdit* bare = bareEditor(t);
    bench_keys::Focus(bare);
    return ours / downAndReturn(bare);
}

// File > Save of the document in w, answered Yes, in milliseconds.
double timedSave(frmHTMLChild* w) {
    msgbox_seam::BeginScript();
    msgbox_seam::QueueAnswer(vb::vbYes);
    ActiveEditorIndex = w->Slot();
    EditorSlotFlags[2][w->Slot()] = 1; // changed, so that the saved state shows the save was made
    QElapsedTimer t;
    t.start();
    MainWindow().mnuFileSave_Click();
    const double ms = t.nsecsElapsed() / 1e6;
    msgbox_seam::EndScript();
    if (EditorSlotFlags[2][w->Slot()] != 0) qFatal("the document was not saved");
    return ms;
}

// The bare safe save of the same text, from a heap that has given its free memory back.
double bareSaveMs(frmHTMLChild* w) {
    const QString bare = folders::Join(fixture().dir.path(), QStringLiteral("bare.html"));
    return bench_bare::SafeSaveMs(w->txthtml->document(), bare, QFileInfo(fixture().document).size());
}

// Saved again and again: the heap keeps what the last save freed.
double saveCase() {
    fixture();
    frmHTMLChild* w = openDocument();
    const double ours = bench::SteadyMs([w] { return timedSave(w); });
    return ours / bench::SteadyMs([w] { return bareSaveMs(w); });
}

// The first save of a freshly opened document, from a heap that has given its free memory back before the
// open, as in a program just started: the save pays for the memory it touches first.
double coldSaveCase() {
    Fixture& f = fixture();
    const auto freshlyOpened = [&f] {
        malloc_trim(0);
        MainWindow().OpenFileInNewEditor(f.document);
        QCoreApplication::processEvents();
        frmHTMLChild* w = EditorWindows(ActiveEditorIndex);
        if (!w) qFatal("the document did not open");
        return w;
    };
    const double ours = bench::SteadyMs([&freshlyOpened] {
        frmHTMLChild* w = freshlyOpened();
        const double ms = timedSave(w);
        closeEditor(w->Slot());
        return ms;
    });
    frmHTMLChild* w = freshlyOpened();
    const double base = bench::SteadyMs([w] { return bareSaveMs(w); });
    closeEditor(w->Slot());
    return ours / base;
}

// A page scroll in the middle of the document, alternately down and back; the milliseconds of the
// scroll bar's move.
double scrolledMs(QPlainTextEdit* e, bool& down) {
    QScrollBar* bar = e->verticalScrollBar();
    down = !down;
    const int to = bar->maximum() / 2 + (down ? bar->pageStep() : 0);
    if (bar->value() == to) bar->setValue(to + 3 * bar->pageStep());
    QCoreApplication::processEvents();
    QElapsedTimer t;
    t.start();
    bar->setValue(to);
    return t.nsecsElapsed() / 1e6;
}

// A scroll by a page in the middle of the document, with the line-number column that follows it at once:
// its numbers rebuilt and laid out again, which looks at the rows shown and no further, however long the
// text; against the same scroll in the bare editor.
double columnAfterScrollCase() {
    frmHTMLChild* w = openDocument();
    static bool down = false;
    const double ours = bench::SteadyMs([w] {
        const double ms = scrolledMs(w->txthtml, down);
        if (w->rtfLineNumber->Tag != QString::number(w->txthtml->FirstVisibleLine()))
            qFatal("the column did not follow");
        return ms;
    });
    static bool bareDown = false;
    QPlainTextEdit* bare = bareEditor(w->txthtml);
    return ours / bench::SteadyMs([bare] { return scrolledMs(bare, bareDown); });
}

} // namespace

GW_BENCH_UNIT("editor: open a 5 MB HTML document in a new window, ratio to Qt's leanest open", 1.8, "x",
              openDocumentCase);
GW_BENCH_UNIT("editor: memory to open a 5 MB document, peak above the level before", 64, "MB", openMemoryCase);
GW_BENCH_UNIT("editor: key to repaint in a 5 MB document, colouring, line numbers, ratio to a bare editor", 2.8, "x",
              keyPressRatio);
GW_BENCH_UNIT("editor: save a 5 MB document, ratio to Qt's leanest safe save", 1.5, "x", saveCase);
GW_BENCH_UNIT("editor: first save of a freshly opened 5 MB document, ratio to Qt's leanest safe save", 1.3, "x",
              coldSaveCase);
GW_BENCH_UNIT("editor: page scroll in a 5 MB document, the line-number column following, ratio to a bare editor", 16,
              "x", columnAfterScrollCase);
