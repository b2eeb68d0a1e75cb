// Large documents measured against a bare QPlainTextEdit and a bare QSaveFile in the same run, so that
// the figures are ratios that do not depend on the machine: opening 10 MB and 50 MB documents, saving
// them, the memory a 50 MB save takes, the slowest key with tag colouring (the first after opening
// included), and one key on a 1 MB page that is one long line.
#include "bench.h"
#include "bench_fixtures.h"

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
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <malloc.h>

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

double bareOpen(const QString& path, QSize size) {
    QElapsedTimer t;
    t.start();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read");
    const QString text = QString::fromUtf8(f.readAll());
    QPlainTextEdit e;
    e.setLineWrapMode(QPlainTextEdit::NoWrap);
    e.resize(size);
    e.show();
    e.setPlainText(text);
    QCoreApplication::processEvents();
    return ms(t);
}

double openRatio(int mb) {
    const QString path = page(mb);
    QElapsedTimer t;
    t.start();
    frmHTMLChild* w = open(path);
    const double ours = ms(t);
    const QSize size = w->txthtml->size();
    closeEditor(w->Slot());
    return ours / bareOpen(path, size);
}

// ---- save

double bareSave(const QString& text, const QString& path) {
    QPlainTextEdit e;
    e.setPlainText(text);
    QElapsedTimer t;
    t.start();
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write");
    f.write(e.toPlainText().toUtf8());
    if (!f.commit()) qFatal("cannot write");
    return ms(t);
}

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

double saveRatio(int mb) {
    frmHTMLChild* w = openOnce(mb);
    const double ours = ourSave(w);
    QFile f(page(mb));
    if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read");
    const QString text = QString::fromUtf8(f.readAll());
    return ours / bareSave(text, folders::Join(files().dir.path(), QStringLiteral("bare.html")));
}

qint64 statusKB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    return -1;
}

// The peak memory during a save beyond what the open document holds, per byte of the file.
double saveMemory() {
    frmHTMLChild* w = openOnce(50);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) return 1e9; // resets the peak
    clear.close();
    const qint64 before = statusKB("VmRSS:");
    ourSave(w);
    const qint64 peak = statusKB("VmHWM:");
    closeKept(); // the last case that needs it
    return double(peak - before) * 1024.0 / QFileInfo(page(50)).size();
}

// ---- keys

double key(RichTextBox* t, Qt::Key k, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QElapsedTimer timer;
    timer.start();
    QApplication::sendEvent(t, &press);
    QApplication::sendEvent(t, &release);
    return ms(timer);
}

void colouringOn() {
    HighlightModes[1] = HighlightModes[2] = HighlightModes[3] = 1;
    TagColorLevels = ColorLevelsRecord{128, 128, 128, 128};
}

// The slowest of: the first colouring key after opening, Enter, Down, and the first key after a paste
// of more than 64 Ki characters.
double slowestKey(int mb) {
    const QString path = page(mb);
    frmHTMLChild* w = open(path);
    RichTextBox* t = w->txthtml;
    colouringOn();
    const int middle = t->LineCount() / 2;
    t->setSelStart(t->LineIndex(middle));
    t->Tag = QString::number(middle);
    double worst = key(t, Qt::Key_Down);
    worst = std::max(worst, key(t, Qt::Key_Return, QStringLiteral("\r")));
    worst = std::max(worst, key(t, Qt::Key_Down));
    QTextCursor c(t->document());
    c.setPosition(t->LineIndex(middle / 2));
    c.insertText(QString(70000, u'x') + u'\n');
    worst = std::max(worst, key(t, Qt::Key_Down));
    closeEditor(w->Slot());
    return worst;
}

// A bare QPlainTextEdit lays a 1 MB line out again on every key (about a quarter of a second), so no
// key there can take 20 ms: the colouring key (all tags of the line in one edit block, one layout) is
// measured against one typed key in a bare QPlainTextEdit holding the same page.
double oneLinePageKey() {
    const QString path = files().path(QStringLiteral("min.html"), [] { return oneLinePage(kMB); });
    frmHTMLChild* w = open(path);
    RichTextBox* t = w->txthtml;
    colouringOn();
    t->setSelStart(100);
    const double ours = key(t, Qt::Key_Down); // colours the whole line
    const QSize size = t->size();
    closeEditor(w->Slot());

    QPlainTextEdit e;
    e.setLineWrapMode(QPlainTextEdit::NoWrap);
    e.resize(size);
    e.show();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read");
    e.setPlainText(QString::fromUtf8(f.readAll()));
    QCoreApplication::processEvents();
    QTextCursor c(e.document());
    c.setPosition(100);
    e.setTextCursor(c);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QElapsedTimer timer;
    timer.start();
    QApplication::sendEvent(&e, &press);
    return ours / ms(timer);
}

} // namespace

GW_BENCH_UNIT("documents: open 10 MB, ratio to a bare setPlainText", 1.1, "x", [] { return openRatio(10); });
GW_BENCH_UNIT("documents: open 50 MB, ratio to a bare setPlainText", 1.1, "x", [] { return openRatio(50); });
GW_BENCH_UNIT("documents: save 10 MB, ratio to a bare QSaveFile", 1.2, "x", [] { return saveRatio(10); });
GW_BENCH_UNIT("documents: save 50 MB, ratio to a bare QSaveFile", 1.2, "x", [] { return saveRatio(50); });
GW_BENCH_UNIT("documents: memory of a 50 MB save, per file byte", 3.0, "x", saveMemory);
GW_BENCH("documents: slowest colouring key in 10 MB, first included", 20, [] { return slowestKey(10); });
GW_BENCH("documents: slowest colouring key in 50 MB, first included", 20, [] { return slowestKey(50); });
GW_BENCH_UNIT("documents: colouring key on a 1 MB one-line page, ratio to a bare key", 1.2, "x", oneLinePageKey);
