// Large documents measured against the leanest way Qt offers for the same job, in the same run, so that
// the figures are ratios that do not depend on the machine (1.0: as fast as Qt can): opening 10 MB and
// 50 MB documents, saving them, the memory a 50 MB save takes (the first of a process, which makes the
// save's threads and their heaps, and a later one), the slowest key with tag colouring (the
// first after opening included) and one key on a 1 MB page that is one long line, keys timed to the end
// of their repaint; the memory held after paging through a 10 MB page; and the save of a million lines
// of mixed line ends against the same save all in LF.
// Limits: about 1.3 to 1.6 x the medians of full runs (--repeat 3) at rest, on eight cores and on two (taskset: the
// saves read on every core, Qt's leanest save on one, so with two cores they stand near 0.9 x where with eight near
// 0.65 x), and below 3 x the lowest of them, so that a threefold slowdown fails; the one-line case, which the README
// declares slow, 1.5 x its median. Memory of a save: the heap's peak, 0.0128 per file byte for a later save and
// 0.0144 for the first of a process on any machine and any run, limits about 1.3 x. The save reads its lines on
// every core, while matching a mixed document's lines with the loaded ones runs on one and costs about as much as a
// whole save all in LF: the mixed save stands near 2.1 to 2.6 x, where it stood near 0.9 x of a save that read its
// lines on one core.
#include "bench.h"
#include "bench_bare.h"
#include "bench_fixtures.h"
#include "bench_keys.h"
#include "bench_memory.h"

#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "editor/tag_colouring.h"
#include "platform/folders.h"
#include "platform/line_runs.h"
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
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <algorithm>
#include <cstring>
#include <malloc.h>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr qsizetype kMB = 1024 * 1024;

QByteArray generatedPage(qsizetype bytes) {
    return bench_fixtures::LongTablePage(bytes);
}

// A minified page: everything on one line.
QByteArray oneLinePage(qsizetype bytes) {
    QByteArray html("<!DOCTYPE html><html><head><title>min</title></head><body>");
    while (html.size() < bytes)
        html += "<div class=\"c\"><a href=\"#\">x</a></div>";
    html += "</body></html>";
    return html;
}

struct Files {
    QTemporaryDir dir;
    std::map<QString, QString> paths;
    Files() {
        if (!dir.isValid()) qFatal("no temporary folder");
        folders::SetProgramFolder(dir.path());
        Prefs = preferences::InstalledDefaults();
        if (!preferences::WritePreferences()) qFatal("cannot write preferences.dat");
    }
    QString path(const QString& name, const std::function<QByteArray()>& make) {
        auto it = paths.find(name);
        if (it != paths.end()) return it->second;
        const QString p = folders::Join(dir.path(), name);
        QFile f(p);
        const QByteArray bytes = make();
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(p));
        paths[name] = p;
        return p;
    }
};

Files& files() {
    static Files f;
    folders::SetProgramFolder(f.dir.path());
    Prefs = preferences::InstalledDefaults();
    mdiMain& m = MainWindow();
    m.timloadConstructions->setEnabled(false);
    if (!m.isVisible()) m.show();
    QCoreApplication::processEvents();
    return f;
}

QString page(int mb) {
    return files().path(QStringLiteral("page%1.html").arg(mb), [mb] { return generatedPage(mb * kMB); });
}

void closeEditor(int16_t slot) {
    if (frmHTMLChild* w = EditorWindows(slot)) {
        EditorSlotFlags[2][slot] = 0;
        w->Unload();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0); // the cases after these measure the process's memory
}

frmHTMLChild* open(const QString& path) {
    MainWindow().OpenFileInNewEditor(path);
    QCoreApplication::processEvents();
    frmHTMLChild* w = EditorWindows(ActiveEditorIndex);
    if (!w) qFatal("the document did not open");
    return w;
}

double ms(const QElapsedTimer& t) {
    return t.nsecsElapsed() / 1e6;
}

// ---- open

double openRatio(int mb) {
    const QString path = page(mb);
    malloc_trim(0); // both start from a heap that has given its free memory back, as closeEditor leaves it
    QElapsedTimer t;
    t.start();
    frmHTMLChild* w = open(path);
    const double ours = ms(t);
    const QSize size = w->txthtml->size();
    const QFont font = w->txthtml->font();
    closeEditor(w->Slot());
    return ours / bench_bare::OpenMs(path, font, size);
}

// ---- save

double ourSave(frmHTMLChild* w) {
    msgbox_seam::BeginScript();
    msgbox_seam::QueueAnswer(vb::vbYes);
    ActiveEditorIndex = w->Slot();
    QElapsedTimer t;
    t.start();
    MainWindow().mnuFileSave_Click();
    const double took = ms(t);
    msgbox_seam::EndScript();
    if (EditorSlotFlags[2][w->Slot()] != 0) qFatal("the document was not saved");
    return took;
}

// One large document kept open for the save cases (the one of another size is closed first).
QPointer<frmHTMLChild> g_kept;
int g_keptSize = 0;

frmHTMLChild* openOnce(int mb) {
    if (g_kept && g_keptSize != mb) closeEditor(g_kept->Slot());
    if (!g_kept) {
        g_kept = open(page(mb));
        g_keptSize = mb;
    }
    return g_kept;
}

void closeKept() {
    if (g_kept) closeEditor(g_kept->Slot());
}

// Both save the document's own text; the baseline's file must come out byte for byte the same size as
// the program's, or it did another job.
double saveRatio(int mb) {
    frmHTMLChild* w = openOnce(mb);
    const double ours = bench::SteadyMs([w] {
        malloc_trim(0); // each save starts from a heap that has given its free memory back
        return ourSave(w);
    });
    const QString bare = folders::Join(files().dir.path(), QStringLiteral("bare.html"));
    const qint64 bytes = QFileInfo(page(mb)).size();
    return ours / bench::SteadyMs([&] { return bench_bare::SafeSaveMs(w->txthtml->document(), bare, bytes); });
}

// A save reads the document on a pool of as many threads as the machine has cores, two runs of lines to a
// thread under way at once, so what it allocates grows with the cores: the pool is held at eight threads
// while a save's allocations are counted, so that the figure is that of eight cores on any machine.
class SaveThreadsHeld {
public:
    SaveThreadsHeld() : was_(line_runs::Pool().maxThreadCount()) { line_runs::Pool().setMaxThreadCount(8); }
    ~SaveThreadsHeld() { line_runs::Pool().setMaxThreadCount(was_); }

private:
    int was_;
};

// The heap's peak during a save of the open 50 MB document above its level before, every thread's blocks
// counted, per byte of the file. The resident memory's growth was no measure of the save: each thread of
// the save allocates from a heap of its own, and how much of those heaps the system maps followed which
// thread ran when, from one run to the next and with the load of the machine.
double saveHeapPerByte(frmHTMLChild* w) {
    const SaveThreadsHeld threads;
    qint64 bytes = 0;
    {
        const bench_memory::PeakHeap heap;
        ourSave(w);
        bytes = heap.bytes();
    }
    return bytes < 0 ? 1e9 : double(bytes) / QFileInfo(page(50)).size();
}

// What every save takes once one has run: the save's threads are made by the first save in a process,
// and kept.
double saveMemory() {
    frmHTMLChild* w = openOnce(50);
    static bool saved = false;
    if (!std::exchange(saved, true)) {
        const SaveThreadsHeld threads;
        ourSave(w);
    }
    const double perByte = saveHeapPerByte(w);
    closeKept(); // the last case that needs it
    return perByte;
}

// The first save of a process, which makes those threads and what the save builds once (in a fresh
// process: the case alone).
double firstSaveMemory() {
    return saveHeapPerByte(openOnce(50));
}

// ---- line ends of a large page

// A page of a million lines, table rows cut into lines (the "<tr>" and "</tr>" of every row repeat all
// through it). Mixed: its line ends come in random runs of CR LF, LF and CR; otherwise all LF.
QByteArray millionLinePage(bool mixed) {
    QRandomGenerator rng(20261213);
    static const char* const ends[] = {"\r\n", "\n", "\r"};
    QByteArray html;
    html.reserve(40 * kMB);
    int kind = 1, left = 0;
    for (int line = 0; line < 1000000; ++line) {
        if (mixed && left-- == 0) {
            kind = int(rng.bounded(3));
            left = int(rng.bounded(1, 60));
        }
        const QByteArray row = QByteArray::number(line / 4);
        switch (line % 4) {
        case 0:
            html += "<tr>";
            break;
        case 1:
            html += "<td class=\"c" + QByteArray::number(line % 7) + "\">cell " + row + "</td>";
            break;
        case 2:
            html += "<td><a href=\"p" + row + ".html\">link " + row + "</a></td>";
            break;
        default:
            html += "</tr>";
        }
        html += ends[kind];
    }
    return html;
}

// Ten edits scattered through the page: eight lines typed into, one split, one removed.
void tenScatteredEdits(frmHTMLChild* w) {
    RichTextBox* t = w->txthtml;
    for (int k = 0; k < 10; ++k) {
        const int at = t->LineIndex(40000 + k * 97000);
        t->setSelStart(at + 2);
        if (k == 8) {
            t->setSelText(QStringLiteral("\n"));
        } else if (k == 9) {
            t->setSelStart(at);
            t->setSelLength(t->LineLength(at) + 1);
            t->setSelText(QString());
        } else {
            t->setSelText(QStringLiteral("x"));
        }
    }
}

// The save of the mixed page, as a ratio to the same save of the page all in LF: the work of keeping
// the line ends of the untouched lines.
double mixedSaveRatio() {
    const auto saveAfterEdits = [](const QString& path) {
        frmHTMLChild* w = open(path);
        tenScatteredEdits(w);
        malloc_trim(0);
        const double took = ourSave(w);
        closeEditor(w->Slot());
        return took;
    };
    const double mixed =
        saveAfterEdits(files().path(QStringLiteral("mixed.html"), [] { return millionLinePage(true); }));
    const double lf = saveAfterEdits(files().path(QStringLiteral("lf.html"), [] { return millionLinePage(false); }));
    return mixed / lf;
}

// ---- keys

void colouringOn() {
    HighlightModes[1] = HighlightModes[2] = HighlightModes[3] = 1;
    TagColorLevels = ColorLevelsRecord{128, 128, 128, 128};
}

QString textOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read");
    return QString::fromUtf8(f.readAll());
}

// The keys of the slowest-key case, each timed to the end of its repaint: the first key after opening,
// Enter, Down, and the first key after a paste of more than 64 Ki characters; the slowest counts.
double slowestOfKeys(QPlainTextEdit* e, int middle) {
    using bench_keys::KeyToRepaint;
    double worst = KeyToRepaint(e, Qt::Key_Down);
    worst = std::max(worst, KeyToRepaint(e, Qt::Key_Return, QStringLiteral("\r")));
    worst = std::max(worst, KeyToRepaint(e, Qt::Key_Down));
    QTextCursor c(e->document()->findBlockByNumber(middle / 2));
    c.insertText(QString(70000, u'x') + u'\n');
    worst = std::max(worst, KeyToRepaint(e, Qt::Key_Down));
    return worst;
}

// The slowest key with colouring in the freshly opened document, against the slowest of the same keys in
// a bare QPlainTextEdit freshly given the same text. Keys take a few milliseconds, so one stall on a busy
// machine moves a run's figure far: these cases take the median of more runs.
double slowestKeyRatio(int mb) {
    const QString path = page(mb);
    frmHTMLChild* w = open(path);
    RichTextBox* t = w->txthtml;
    colouringOn();
    const int middle = t->LineCount() / 2;
    t->setSelStart(t->LineIndex(middle));
    t->Tag = QString::number(middle);
    bench_keys::Focus(t);
    const double ours = slowestOfKeys(t, middle);
    const QFont font = t->font();
    const QSize size = t->size();
    closeEditor(w->Slot());

    const auto bare = bench_keys::BareEditor(textOf(path), font, size);
    bench_keys::PlaceCaret(bare.get(), middle);
    return ours / slowestOfKeys(bare.get(), middle);
}

// Laying a line of a megabyte out fills tens of megabytes of new memory: twice as slow in pages the
// system maps afresh as in pages the heap already holds. Which of the two a side got followed what the
// heap had kept back, so the ratio would flip between about 4 and 8 from run to run: both sides start
// on a heap that holds more than they need, and keeps it.
void warmHeap() {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    std::vector<char*> blocks;
    for (int i = 0; i < 32; ++i) {
        blocks.push_back(static_cast<char*>(malloc(8 * 1024 * 1024)));
        memset(blocks.back(), 1, 8 * 1024 * 1024);
    }
    for (char* b : blocks)
        free(b);
}

// Return on a 1 MB page that is one long line, in the program's editor with colouring on and in a bare
// QPlainTextEdit holding the same page: the same key on both sides breaks the line in two and lays its
// long rest out anew, and the program colours the tags of that rest on top; both to the end of their
// repaint.
double oneLinePageKey() {
    warmHeap();
    const QString path = files().path(QStringLiteral("min.html"), [] { return oneLinePage(kMB); });
    frmHTMLChild* w = open(path);
    RichTextBox* t = w->txthtml;
    colouringOn();
    t->setSelStart(100);
    bench_keys::Focus(t);
    const double ours = bench_keys::KeyToRepaint(t, Qt::Key_Return, QStringLiteral("\r"));
    // Coloured tags show through formats of the rest's layout.
    const QTextBlock rest = t->document()->findBlockByNumber(1);
    if (rest.layout()->formats().isEmpty()) qFatal("the long line was not coloured");
    const QFont font = t->font();
    const QSize size = t->size();
    closeEditor(w->Slot());

    warmHeap();
    const auto bare = bench_keys::BareEditor(textOf(path), font, size);
    QTextCursor c(bare->document());
    c.setPosition(100);
    bare->setTextCursor(c);
    QCoreApplication::processEvents();
    return ours / bench_keys::KeyToRepaint(bare.get(), Qt::Key_Return, QStringLiteral("\r"));
}

// ---- paging

// Pages through all of the text with PageDown, each page drawn before the next key; the memory the
// process holds then above what it held before, in bytes.
double heldAfterPaging(QPlainTextEdit* e) {
    bench_keys::Focus(e);
    const qint64 before = bench_memory::ResidentBytes();
    QScrollBar* bar = e->verticalScrollBar();
    for (int pages = 0; bar->value() < bar->maximum(); ++pages) {
        if (pages > e->document()->blockCount()) qFatal("PageDown did not reach the end");
        bench_keys::KeyToRepaint(e, Qt::Key_PageDown);
    }
    const qint64 after = bench_memory::ResidentBytes();
    if (before < 0 || after < 0) qFatal("the process's memory cannot be read");
    return double(after - before);
}

// The memory held after paging through all of a 10 MB page in the program's editor, colouring on, above
// what it held once the page was open, against the same in a bare QPlainTextEdit above its own open (which
// keeps the shaped text of every line passed).
double pagingMemoryRatio() {
    const QString path = page(10);
    frmHTMLChild* w = open(path);
    RichTextBox* t = w->txthtml;
    colouringOn();
    t->setSelStart(0);
    const double ours = heldAfterPaging(t);
    const QFont font = t->font();
    const QSize size = t->size();
    closeEditor(w->Slot());

    const auto bare = bench_keys::BareEditor(textOf(path), font, size);
    return ours / heldAfterPaging(bare.get());
}

} // namespace

GW_BENCH_CASE({.name = QStringLiteral("documents: open 10 MB, ratio to Qt's leanest open"),
               .limit = 1.3,
               .run = [] { return openRatio(10); },
               .unit = QStringLiteral("x")});
GW_BENCH_CASE({.name = QStringLiteral("documents: open 50 MB, ratio to Qt's leanest open"),
               .limit = 1.3,
               .run = [] { return openRatio(50); },
               .unit = QStringLiteral("x"),
               .minRuns = 3});
GW_BENCH_CASE({.name = QStringLiteral("documents: save 10 MB, ratio to Qt's leanest safe save"),
               .limit = 1.4,
               .run = [] { return saveRatio(10); },
               .unit = QStringLiteral("x")});
GW_BENCH_CASE({.name = QStringLiteral("documents: save 50 MB, ratio to Qt's leanest safe save"),
               .limit = 1.4,
               .run = [] { return saveRatio(50); },
               .unit = QStringLiteral("x"),
               .minRuns = 7});
GW_BENCH_CASE({.name = QStringLiteral("documents: save a million lines of mixed line ends after ten scattered edits, "
                                      "ratio to the same save all in LF"),
               .limit = 3.6,
               .run = mixedSaveRatio,
               .unit = QStringLiteral("x"),
               .minRuns = 7});
GW_BENCH_CASE({.name = QStringLiteral("documents: memory of a 50 MB save, per file byte"),
               .limit = 0.017,
               .run = saveMemory,
               .unit = QStringLiteral("x"),
               .minRuns = 3});
GW_BENCH_CASE({.name = QStringLiteral("documents: memory of the first 50 MB save of a process, per file byte"),
               .limit = 0.019,
               .run = firstSaveMemory,
               .unit = QStringLiteral("x"),
               .minRuns = 3,
               .freshProcess = true});
GW_BENCH_CASE({.name = QStringLiteral("documents: slowest colouring key to repaint in 10 MB, first included, ratio "
                                      "to a bare editor"),
               .limit = 2.5,
               .run = [] { return slowestKeyRatio(10); },
               .unit = QStringLiteral("x"),
               .minRuns = 7,
               // Windows and memory that earlier cases leave behind change what a repaint draws.
               .freshProcess = true});
GW_BENCH_CASE({.name = QStringLiteral("documents: slowest colouring key to repaint in 50 MB, first included, ratio "
                                      "to a bare editor"),
               .limit = 2.5,
               .run = [] { return slowestKeyRatio(50); },
               .unit = QStringLiteral("x"),
               .minRuns = 5,
               // Windows and memory that earlier cases leave behind change what a repaint draws.
               .freshProcess = true});
// Qt lays out one coloured line of a megabyte anew at each key: the README declares it slow, and its limit
// stands near its present figure so that it gets no slower.
GW_BENCH_CASE({.name = QStringLiteral("documents: Return on a 1 MB one-line page, colouring, to repaint, ratio to the "
                                      "same key in a bare editor"),
               .limit = 8.0,
               .run = oneLinePageKey,
               .unit = QStringLiteral("x"),
               .minRuns = 3,
               // A process that has held a 50 MB document lays the long line out three times as fast in a bare
               // editor, and the figure would follow the cases run before it.
               .freshProcess = true});
// A bare editor keeps the shaped text of every line paged through (some 3 KB a line of this page) until the
// document is closed; the program gives it back, keeping only Qt's emptied layout of each line passed.
GW_BENCH_CASE({.name = QStringLiteral("documents: memory held after paging through 10 MB, ratio to a bare editor"),
               .limit = 0.2,
               .run = pagingMemoryRatio,
               .unit = QStringLiteral("x"),
               .minRuns = 1,
               .mostRuns = 1,
               // What earlier cases left in the heap would count on one side.
               .freshProcess = true});
