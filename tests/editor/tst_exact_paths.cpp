// A file name that begins or ends with a blank is another file than its namesake without the blank (on
// Linux a blank at either end is part of a name): every route that opens or writes a document uses the
// path exactly as it was delivered (dialog, file strip, drop, command line) and shows it so in the caption,
// and the namesake keeps its bytes. One table: how the document comes to be, the command that writes
// it, the name, and whether the path arrives whole or relative to the working folder (where a leading
// blank stands at the very start of the path). The export writes the file it was given, the open-files
// tree brings up each document's own window, and a name holding Qt's changed-marker "[*]" or markup is
// shown exactly in the titles.
#include "constructions/construction_record.h"
#include "constructions/frmExport.h"
#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "editor/open_files_tree.h"
#include "editor_fixture.h"
#include "platform/common_dialog.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/record_file.h"
#include "platform/rich_text_box.h"
#include "platform/shell_exec.h"
#include "platform/tree_view.h"
#include "platform/vb_events.h"
#include "shell/main_window.h"
#include "shell/preferences.h"
#include "shell/startup_program.h"
#include "shown_text.h"
#include "test_support.h"
#include "tools/frmDebuggingInfo.h"
#include "tools/tools.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionTitleBar>
#include <QtTest>
#include <memory>

using editor_fixture::DropAllEditors;

namespace {

// How the document comes to be: opened from the file by a route (then edited), or already open with the
// path as its caption, or without a file ("<unsaved>"), or with a file of another name (for Save As).
enum class Start { OpenDialog, OpenCell, Drop, CommandLine, Named, Unnamed, NamedElsewhere };
// The command that writes it; the questions are answered Yes, and a save dialog chooses the path.
enum class Write { Save, SaveAs, SaveAll, SaveCell, SaveAllCell, CloseYes, QuitYes, PreviewYes };

const QByteArray kNamesakeBytes = "<p>namesake</p>\n";
const QByteArray kNamedBytes = "<p>named</p>\n";
const QString kNamedText = QStringLiteral("<p>named</p>\n");
const QString kEdit = QStringLiteral("<p>edited</p>\n");

DocumentFormat LfFormat() {
    DocumentFormat f;
    f.encoding = DocumentFormat::Encoding::Utf8;
    f.lineEnd = LineEnd::Lf;
    return f;
}

QString InFolder(const QString& folder, const QString& name) {
    return folder + u'/' + name;
}

bool Opens(Start s) {
    return s == Start::OpenDialog || s == Start::OpenCell || s == Start::Drop || s == Start::CommandLine;
}

// The file strip's cells by their place (24 pixels each).
void ReleaseCell(int cell) {
    MainWindow().picLeft_MouseUp(vb::vbLeftButton, 0, 10.0, (cell - 1) * 24.0 + 5.0);
}

// A drop as a file manager makes it: the file's URL in a text/uri-list, dragged in and dropped.
void DropFile(const QString& path) {
    QMimeData data;
    data.setData(QStringLiteral("text/uri-list"), QUrl::fromLocalFile(path).toEncoded() + "\r\n");
    mdiMain& m = MainWindow();
    const QPointF at = m.mdiArea->geometry().center();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&m, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(Qt::CopyAction);
    QCoreApplication::sendEvent(&m, &drop);
}

bool TreeShows(const QString& caption) {
    const TreeView* tree = MainWindow().trwOpenFiles;
    for (int i = 1; i <= tree->NodeCount(); ++i)
        if (tree->NodeAt(i) && tree->NodeAt(i)->text(0) == caption) return true;
    return false;
}

// The text a child window of the main window draws in its own title bar.
QString DrawnTitle(QMdiSubWindow* sub) {
    class Recorder : public QProxyStyle {
    public:
        void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                const QWidget* widget) const override {
            if (const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option))
                if (control == CC_TitleBar) drawn = bar->text;
            QProxyStyle::drawComplexControl(control, option, painter, widget);
        }
        mutable QString drawn;
    } recorder;
    sub->setStyle(&recorder);
    sub->grab();
    sub->setStyle(nullptr);
    return recorder.drawn;
}

} // namespace

Q_DECLARE_METATYPE(Start)
Q_DECLARE_METATYPE(Write)

class tst_exact_paths : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog;
    QString folder; // the documents' folder
    QString workingFolder;
    QString viewer; // stands for the other previewer

private slots:
    void init() {
        QVERIFY(test_support::StartFresh(prog));
        startup::ResetForTests();
        folder = prog->filePath(QStringLiteral("docs"));
        QVERIFY(QDir().mkpath(folder));
        workingFolder = QDir::currentPath();
        // The preview gives the document to another previewer, whatever its name ends with.
        viewer = prog->filePath(QStringLiteral("viewer"));
        QVERIFY(prog->writeFile(QStringLiteral("viewer"), "#!/bin/sh\n"));
        QVERIFY(QFile::setPermissions(viewer, QFile::permissions(viewer) | QFile::ExeOwner | QFile::ExeUser));
        Prefs.UseOtherPreviewer = vbTrue;
        Prefs.OtherPreviewerPath = viewer;
        QVERIFY(preferences::WritePreferences());
        MainWindow().show();
    }
    void cleanup() {
        QDir::setCurrent(workingFolder);
        DropAllEditors();
        UnloadMainWindow();
        startup::ResetForTests();
        prog.reset();
    }

    void namesakeKeepsItsBytes_data() {
        QTest::addColumn<Start>("start");
        QTest::addColumn<Write>("write");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("relative");
        const QList<std::pair<Start, Write>> routes = {
            {Start::OpenDialog, Write::Save},    {Start::OpenCell, Write::Save},
            {Start::Drop, Write::Save},          {Start::CommandLine, Write::Save},
            {Start::Named, Write::Save},         {Start::Named, Write::SaveAll},
            {Start::Named, Write::SaveCell},     {Start::Named, Write::SaveAllCell},
            {Start::Named, Write::CloseYes},     {Start::Named, Write::QuitYes},
            {Start::Named, Write::PreviewYes},   {Start::Unnamed, Write::Save},
            {Start::Unnamed, Write::SaveAs},     {Start::Unnamed, Write::SaveAll},
            {Start::Unnamed, Write::SaveCell},   {Start::Unnamed, Write::SaveAllCell},
            {Start::Unnamed, Write::CloseYes},   {Start::Unnamed, Write::QuitYes},
            {Start::Unnamed, Write::PreviewYes}, {Start::NamedElsewhere, Write::SaveAs},
        };
        const char* starts[] = {"open by dialog", "file strip open", "drop",           "command line",
                                "named",          "unsaved",         "named otherwise"};
        const char* writes[] = {"Save",           "Save As",    "Save All",  "strip Save",
                                "strip Save all", "close, Yes", "Quit, Yes", "preview, Yes"};
        // A blank at the end, at the start, at both, and a stem of one blank (" .html" beside ".html").
        const QStringList names = {QStringLiteral("t.html "), QStringLiteral(" t.html"), QStringLiteral(" t.html "),
                                   QStringLiteral(" .html")};
        for (const auto& [start, write] : routes)
            for (const QString& name : names)
                for (const bool relative : {false, true})
                    QTest::addRow("%s, %s, \"%s\", %s", starts[int(start)], writes[int(write)], qPrintable(name),
                                  relative ? "relative" : "whole path")
                        << start << write << name << relative;
    }

    void namesakeKeepsItsBytes() {
        QFETCH(Start, start);
        QFETCH(Write, write);
        QFETCH(QString, name);
        QFETCH(bool, relative);
        const QString namesake = InFolder(folder, TrimBlanks(name));
        QVERIFY(test_support::WriteFile(namesake, kNamesakeBytes));
        const QString whole = InFolder(folder, name);
        if (relative) QVERIFY(QDir::setCurrent(folder));
        const QString path = relative ? name : whole; // as the route delivers it
        // A file dropped from a file manager always arrives with its whole path.
        const QString caption = start == Start::Drop ? whole : path;
        const bool existsBefore = start != Start::Unnamed && start != Start::NamedElsewhere;
        if (existsBefore) QVERIFY(test_support::WriteFile(whole, kNamedBytes));
        const QString elsewhere = InFolder(folder, QStringLiteral("other.html"));

        QPointer<frmHTMLChild> w;
        switch (start) {
        case Start::OpenDialog:
            dialog_seam::QueueFile(path);
            MainWindow().mnuFileOpen_Click();
            break;
        case Start::OpenCell:
            dialog_seam::QueueFile(path);
            ReleaseCell(2);
            break;
        case Start::Drop:
            DropFile(whole);
            break;
        case Start::CommandLine: {
            // The argument's bytes, as the program receives them.
            const QString file = startup::CommandLineFile(startup::CommandLineOf({QFile::encodeName(path)}));
            QCOMPARE(file, path);
            MainWindow().OpenFileInNewEditor(file);
            break;
        }
        case Start::Named:
            editor_fixture::OpenDocument(kNamedText, path, LfFormat());
            break;
        case Start::Unnamed:
            editor_fixture::OpenDocument(kNamedText, kUnsavedCaption, LfFormat());
            break;
        case Start::NamedElsewhere:
            QVERIFY(test_support::WriteFile(elsewhere, kNamedBytes));
            editor_fixture::OpenDocument(kNamedText, elsewhere, LfFormat());
            break;
        }
        w = EditorWindows(1);
        QVERIFY(w);
        QVERIFY(msgbox_seam::History().isEmpty()); // nothing refused to open
        if (Opens(start)) {
            QCOMPARE(w->Caption(), caption);
            QCOMPARE(w->txthtml->Text(), kNamedText); // the named file's text, not the namesake's
            QVERIFY(TreeShows(caption));
        }

        // An edit at the end, which marks the document changed.
        w->txthtml->setSelStart(int(w->txthtml->Text().size()));
        w->txthtml->setSelText(kEdit);
        EditorSlotFlags[2][1] = 1;
        const bool unnamed = start == Start::Unnamed || write == Write::SaveAs;
        switch (write) {
        case Write::Save:
        case Write::SaveCell:
        case Write::CloseYes:
            msgbox_seam::QueueAnswer(vb::vbYes);
            break;
        case Write::SaveAll:
        case Write::SaveAllCell:
            if (unnamed) msgbox_seam::QueueAnswer(vb::vbYes);
            break;
        case Write::SaveAs:
            break;
        case Write::QuitYes:
            msgbox_seam::QueueAnswer(vb::vbYes); // exit
            msgbox_seam::QueueAnswer(vb::vbYes); // save
            break;
        case Write::PreviewYes:
            msgbox_seam::QueueAnswer(vb::vbYes);
            break;
        }
        if (unnamed) dialog_seam::QueueFile(path);

        switch (write) {
        case Write::Save:
            MainWindow().mnuFileSave_Click();
            break;
        case Write::SaveAs:
            MainWindow().mnuFileSaveAs_Click();
            break;
        case Write::SaveAll:
            MainWindow().mnuFileSaveAll_Click();
            break;
        case Write::SaveCell:
            ReleaseCell(3);
            break;
        case Write::SaveAllCell:
            ReleaseCell(4);
            break;
        case Write::CloseYes:
            w->subWindow()->close(); // as the close box does
            break;
        case Write::QuitYes:
            MainWindow().mnuFileQuit_Click();
            break;
        case Write::PreviewYes:
            MainWindow().mnuFileShowPreview_Click();
            break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Only the questions, no message about a failure.
        for (const msgbox_seam::Shown& s : msgbox_seam::History())
            QVERIFY2(s.title == QLatin1String("Question") || s.prompt == QLatin1String("Do you want to exit?"),
                     qPrintable(s.prompt));
        QCOMPARE(test_support::ReadFile(namesake), kNamesakeBytes);
        // The preview's save of a document without a file writes its trimmed text and one line end.
        const QByteArray written = kNamedBytes + kEdit.toUtf8();
        const bool trimmedText = start == Start::Unnamed && write == Write::PreviewYes;
        QCOMPARE(test_support::ReadFile(whole), trimmedText ? written + "\n" : written);
        if (start == Start::NamedElsewhere) QCOMPARE(test_support::ReadFile(elsewhere), kNamedBytes);
        if (w) {
            QCOMPARE(w->Caption(), caption);
            // The strip's Save-all cell rebuilds the tree only after documents without a file.
            if (write != Write::SaveAllCell || unnamed) QVERIFY(TreeShows(caption));
            QCOMPARE(EditorSlotFlags[2][1], int16_t(0));
        } else {
            QVERIFY(write == Write::CloseYes || write == Write::QuitYes);
        }
        if (write == Write::PreviewYes) {
            // The previewer gets the document's own file, named exactly.
            const QList<shell_exec::Started>& started = shell_exec::History();
            QCOMPARE(started.size(), 1);
            QCOMPARE(started[0].program, viewer);
            QCOMPARE(started[0].arguments, QStringList{whole});
        }
    }

    // The export appends its rows to the file the dialog named, exactly, and shows that name as it is.
    void exportWritesTheNamedFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("namesake"); // the file that name could be taken for
        QTest::newRow("a blank at the end") << "export.txt "
                                            << "export.txt";
        QTest::newRow("a blank at the start") << " export.txt"
                                              << "export.txt";
        QTest::newRow("markup") << "<span>notes.txt"
                                << "notes.txt";
        QTest::newRow("an entity") << "a&lt;b.txt"
                                   << "a<b.txt";
    }
    void exportWritesTheNamedFile() {
        QFETCH(QString, name);
        QFETCH(QString, namesake);
        ConstructionRecord r;
        r.Header = QStringLiteral("One");
        r.Source = QStringLiteral("<p>");
        r.ParentKey = QStringLiteral("aa");
        r.NodeKey = QStringLiteral("aaaa");
        QVERIFY(prog->writeFile(QStringLiteral("htCon0002.htf"), r.encode()));
        const QString whole = InFolder(folder, name);
        QVERIFY(test_support::WriteFile(InFolder(folder, namesake), kNamesakeBytes));

        frmExport* e = Forms<frmExport>::holder().get();
        const auto unload = qScopeGuard([] { Forms<frmExport>::holder().Unload(); });
        dialog_seam::QueueFile(whole);
        e->cmdSelectPath_Click();
        QCOMPARE(e->lblPath->text(), whole);
        QCOMPARE(e->lblPath->textFormat(), Qt::PlainText);
        e->cmdOk_Click();

        QVERIFY(msgbox_seam::History().isEmpty());
        QCOMPARE(test_support::ReadFile(InFolder(folder, namesake)), kNamesakeBytes);
        const QByteArray written = test_support::ReadFile(whole);
        QVERIFY2(written.startsWith("One ") && written.contains("\t<p>\t") && written.endsWith("\r\n\r\n"),
                 written.constData());
    }

    // A double click on a document in the open-files tree brings up that document's own window, also beside
    // a namesake whatever slot either has.
    void treeEntryBringsUpItsOwnWindow_data() {
        QTest::addColumn<QString>("lower");  // the name in the lower slot
        QTest::addColumn<QString>("higher"); // and in the higher one
        QTest::addColumn<bool>("relative");  // the caption the name alone, as the command line may give it
        for (const bool relative : {false, true}) {
            const char* how = relative ? "relative" : "whole path";
            QTest::addRow("a blank at the end, higher, %s", how) << "t.html"
                                                                 << "t.html " << relative;
            QTest::addRow("a blank at the end, lower, %s", how) << "t.html "
                                                                << "t.html" << relative;
            QTest::addRow("a blank at the start, %s", how) << " t.html"
                                                           << "t.html" << relative;
            QTest::addRow("blanks at both ends, %s", how) << "t.html"
                                                          << " t.html " << relative;
        }
    }
    void treeEntryBringsUpItsOwnWindow() {
        QFETCH(QString, lower);
        QFETCH(QString, higher);
        QFETCH(bool, relative);
        QList<QPointer<frmHTMLChild>> windows;
        for (const QString& name : {lower, higher})
            windows << editor_fixture::OpenDocument(kNamedText, relative ? name : InFolder(folder, name), LfFormat());
        RefreshOpenFilesTree();
        mdiMain& m = MainWindow();
        for (int target = 0; target < 2; ++target) {
            frmHTMLChild* w = windows[target];
            frmHTMLChild* other = windows[1 - target];
            QVERIFY(w && other);
            m.mdiArea->setActiveSubWindow(other->subWindow());
            TreeNode* entry = nullptr;
            for (int i = 1; i <= m.trwOpenFiles->NodeCount(); ++i)
                if (m.trwOpenFiles->NodeAt(i)->text(0) == w->Caption()) entry = m.trwOpenFiles->NodeAt(i);
            QVERIFY(entry);
            m.trwOpenFiles->SelectNode(entry);
            m.trwOpenFiles_DblClick();
            QCOMPARE(m.mdiArea->activeSubWindow(), w->subWindow());
        }
    }

    // A name holding Qt's changed-marker "[*]", an "&" or markup is shown exactly: in the editor window's
    // title bar, in the main window's title while the editor is maximised, in the window list of the View
    // menu and in the compiler window's title.
    void titleShowsTheNameExactly_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("a marker inside") << "a[*]b.html";
        QTest::newRow("a marker alone") << "[*]";
        QTest::newRow("two markers together") << "a[*][*]b.html";
        QTest::newRow("a marker at the end, blanks") << " x [*] ";
        QTest::newRow("an ampersand and markup") << "a&b<b>c</b>.java";
    }
    void titleShowsTheNameExactly() {
        QFETCH(QString, name);
        mdiMain& m = MainWindow();
        const QString mainTitle = shown_text::Title(&m);
        frmHTMLChild* w = editor_fixture::OpenDocument(kNamedText, name, LfFormat());
        QVERIFY(w);
        QCOMPARE(w->Caption(), name);
        RefreshOpenFilesTree();
        QVERIFY(TreeShows(name));
        QMdiSubWindow* sub = w->subWindow();
        sub->showNormal();
        sub->resize(900, 300);
        QCOMPARE(DrawnTitle(sub), name);

        emit m.mnuView->aboutToShow();
        QStringList listed;
        for (const QAction* a : m.mnuView->actions())
            if (a->isCheckable() && a->isChecked()) listed << shown_text::Caption(a->text());
        QCOMPARE(listed, QStringList{QStringLiteral("1 ") + name});

        sub->showMaximized();
        QCOMPARE(shown_text::Title(&m), mainTitle + QStringLiteral(" - [") + name + u']');
        sub->showNormal();
        QCOMPARE(shown_text::Title(&m), mainTitle);

        frmDebuggingInfo* c = CompilerMessageWindow();
        const auto unload = qScopeGuard([] {
            tools::UnloadCompilerMessageWindow();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        c->BeginRun(name, name, folder);
        c->subWindow()->show();
        c->subWindow()->resize(900, 300);
        QCOMPARE(DrawnTitle(c->subWindow()), QStringLiteral("Informations for ") + name);
    }
};

QTEST_MAIN(tst_exact_paths)
#include "tst_exact_paths.moc"
