// Java > Compile and Java > Applet Viewer: the active document, as it is on disk, handed to the
// programs named in the preferences, each started with an argument list.
#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/picture_box.h"
#include "platform/record_file.h"
#include "platform/shell_exec.h"
#include "platform/units.h"
#include "platform/vb_events.h"
#include "shell/frmPreferences.h"
#include "shell/main_window.h"
#include "shell/preferences.h"
#include "tools/frmDebuggingInfo.h"
#include "tools/java_source_root.h"
#include "tools/message_window_placement.h"
#include "tools/tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

// The question after a missing program path; Yes opens the preferences.
void OfferPreferences(const QString& missing) {
    if (MsgBox(missing + QStringLiteral("\nDo You want to open the preferences window?"),
               vb::vbYesNo | vb::vbInformation, QStringLiteral("Information")) == vb::vbYes)
        ShowPreferences(nullptr);
}

// The compiler's source path for a document in folder: its source root. javac splits a source path at
// colons, so a root whose name holds one is given relative to the folder the compiler runs in, which
// is made only of "." and "..".
QString SourcePath(const QString& folder, const QString& root) {
    if (!root.contains(u':')) return root;
    const QString relative = QDir::cleanPath(QDir(folder).relativeFilePath(root));
    return relative.isEmpty() ? QStringLiteral(".") : relative;
}

} // namespace

namespace tools {

message_window_placement::Placement CompilerMessageWindowPlace() {
    mdiMain& m = MainWindow();
    message_window_placement::MainWindowSizes s;
    s.height = m.HeightTwips();
    s.width = m.WidthTwips();
    s.topBarHeight = units::PixelsToTwips(m.cbrTop->height());
    s.leftBarWidth = units::PixelsToTwips(m.cbrLeft->width());
    s.panelVisible = m.PanelVisible();
    s.panelWidth = units::PixelsToTwips(m.picRightWindows->width());
    return message_window_placement::Compute(s);
}

QString CompilerOutputPath() {
    const QString temp = folders::PrivateTempFolder();
    return temp.isEmpty() ? QString() : folders::Join(temp, QStringLiteral("compiler.dat"));
}

void CompileActiveDocument() {
    frmHTMLChild* editor = ActiveEditor();
    if (!editor) return;
    // The document's file exactly as the caption names it.
    const QString path = editor->Caption();
    if (!path.contains(QLatin1String(".java"), Qt::CaseInsensitive)) return;
    const QString output = CompilerOutputPath();
    if (!output.isEmpty()) QFile::remove(output);
    const QString javac = TrimBlanks(Prefs.JavacPath);
    if (javac.isEmpty()) {
        OfferPreferences(QStringLiteral("No Path for javac found!"));
        return;
    }
    if (output.isEmpty()) {
        MsgBox(QStringLiteral("The folder for temporary data could not be created."), vb::vbExclamation,
               QStringLiteral("Compile"));
        return;
    }
    vb::DoEvents();
    const message_window_placement::Placement place = CompilerMessageWindowPlace();
    vb::DoEvents();
    QPointer<frmDebuggingInfo> window = CompilerMessageWindow();
    if (QMdiSubWindow* sub = window->subWindow())
        sub->setGeometry(units::TwipsToPixels(place.left), units::TwipsToPixels(place.top),
                         units::TwipsToPixels(place.width), units::TwipsToPixels(place.height));
    // The compiler gets the absolute path: a relative name such as "-x.java" would read as an option.
    const QString compiled = QFileInfo(path).absoluteFilePath();
    // It runs in the document's folder and finds the program's other sources from the document's source
    // root, as a compile by hand in that folder would.
    const QString folder = QFileInfo(compiled).absolutePath();
    const int run = window->BeginRun(path, compiled, folder);
    if (QMdiSubWindow* sub = window->subWindow()) sub->show();
    window->show();
    // The output file is removed once more just before the compiler starts: only this run's messages
    // may be read back.
    QFile::remove(output);
    const QString sourcePath = SourcePath(folder, java_source_root::SourceRootOfFile(compiled));
    const shell_exec::WatchId compiler = shell_exec::StartWatched(
        javac, {QStringLiteral("-Xstdout"), output, QStringLiteral("-sourcepath"), sourcePath, compiled}, folder,
        window, [window, run](const shell_exec::Ended& ended) {
            if (window) window->CompilerEnded(run, ended);
        });
    if (window) window->WatchCompiler(run, compiler);
    vb::DoEvents();
    if (window && window->subWindow()) window->subWindow()->raise();
}

void StartAppletViewer() {
    frmHTMLChild* editor = ActiveEditor();
    if (!editor) return;
    const QString viewer = TrimBlanks(Prefs.AppletViewerPath);
    if (viewer.isEmpty()) {
        OfferPreferences(QStringLiteral("No Path for appletviewer found!"));
        return;
    }
    const QString path = editor->Caption();
    if (!path.contains(QLatin1String(".html"), Qt::CaseInsensitive) &&
        !path.contains(QLatin1String(".htm"), Qt::CaseInsensitive)) {
        MsgBox(QStringLiteral("Active Editor Document is no html one!"), vb::vbOKOnly | vb::vbInformation,
               QStringLiteral("Information"));
        return;
    }
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folder = path.left(slash + 1);
    // Run in the document's folder with "./name", which can never be read as one of the viewer's options.
    shell_exec::Start(viewer, {QStringLiteral("./") + path.mid(slash + 1)}, folder);
}

} // namespace tools
