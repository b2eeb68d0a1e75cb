// Preview of the active document: the save before it, the file the viewer gets (the document's own or
// the temporary copy) and which program gets it, all through the program-start seam.
#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "editor_fixture.h"
#include "own_desktop.h"
#include "platform/common_dialog.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/rich_text_box.h"
#include "platform/shell_exec.h"
#include "shell/main_window.h"
#include "shell/preferences.h"
#include "test_support.h"
#include "tools/tools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtTest>
#include <memory>

#include <unistd.h>

using editor_fixture::DropAllEditors;
using editor_fixture::OpenDocument;

namespace {

// This is the program the tests register through SetAssociation. The history must name it whenever
// a start went by association.
const QString kBrowser = QStringLiteral("/usr/bin/gw-test-browser");

// These are bit flags that callers combine with |. store tests each one with &, so any mix of the
// three is possible.
enum Setting { BindingOn = 1, OtherOn = 2, Associated = 4 };

} // namespace

class tst_preview : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog;
    QString site;       // a folder with a blank in its name, for the documents
    QString bindingApp; // two executable scripts that stand for the configured programs
    QString otherViewer;

    // The file is a shell script that only starts with the interpreter line. The owner's execute
    // bit is added so the preview finds a program it can start. An empty string comes back when
    // writing fails.
    QString makeProgram(const QString& name) {
        const QString path = prog->filePath(name);
        if (!prog->writeFile(name, "#!/bin/sh\n")) return QString();
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
        return path;
    }

    // The preferences as the preview reads them: from the file.
    void store(int settings, const QString& extension = QStringLiteral("htm")) {
        Prefs.UseFileBinding = (settings & BindingOn) ? vbTrue : vbFalse;
        Prefs.FileBindingExtension = extension;
        Prefs.FileBindingApplication = bindingApp;
        Prefs.UseOtherPreviewer = (settings & OtherOn) ? vbTrue : vbFalse;
        // An argument follows the path here. launchOrder expects the program and "--new-window" as
        // separate items, with the document after them.
        Prefs.OtherPreviewerPath = otherViewer + QStringLiteral(" --new-window");
        QVERIFY(preferences::WritePreferences());
        // The in-memory record is reset to defaults, so a preview that kept using it instead of
        // reading the file would see no previewer at all.
        Prefs = PreferencesRecord{}; // the preview must read the file again
        // The association is set only for "html", so in launchOrder a file such as page.txt has
        // nothing associated.
        if (settings & Associated) shell_exec::SetAssociation(QStringLiteral("html"), kBrowser);
    }

    // A document saved at path, open and unchanged.
    frmHTMLChild* savedDocument(const QString& path, const QByteArray& bytes = "<p>on disk</p>\r\n") {
        // nullptr comes back when the file cannot be written, and every caller wraps this in
        // QVERIFY.
        if (!test_support::WriteFile(path, bytes)) return nullptr;
        frmHTMLChild* w = OpenDocument(QString::fromLatin1(bytes), path);
        // Row 2 of EditorSlotFlags is the flag that saveQuestion shows a save clearing to 0.
        // Clearing it here means the preview sees no unsaved change and asks no save question.
        EditorSlotFlags[2][w->Slot()] = 0;
        return w;
    }

private slots:
    void initTestCase() { editor_fixture::ShowMainWindow(); }
    void init() {
        QVERIFY(test_support::StartFresh(prog));
        // The blank in "my site" checks that a path reaches the program as one argument and is not
        // split.
        site = prog->filePath(QStringLiteral("my site"));
        QVERIFY(QDir().mkpath(site));
        bindingApp = makeProgram(QStringLiteral("binding-app"));
        otherViewer = makeProgram(QStringLiteral("other-viewer"));
    }
    void cleanup() {
        // The editors are dropped before prog is reset, while the files their documents name still
        // exist.
        DropAllEditors();
        prog.reset();
    }
    void cleanupTestCase() { UnloadMainWindow(); }

    void launchOrder_data() {
        QTest::addColumn<int>("settings");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("file"); // in the folder "my site"
        QTest::addColumn<QString>("expected");
        // The rows show the binding matching "." plus the extension anywhere in the path, ignoring
        // case. So "htm" takes page.html, and also old.htm/page.txt through its folder, and an
        // empty extension takes any path with a dot.
        QTest::newRow("binding htm takes .html") << (BindingOn | OtherOn | Associated) << "htm"
                                                 << "page.html"
                                                 << "binding";
        QTest::newRow("binding htm takes a folder named .htm") << (BindingOn | Associated) << "htm"
                                                               << "old.htm/page.txt"
                                                               << "binding";
        QTest::newRow("binding, letter case ignored") << (BindingOn | Associated) << "HTM"
                                                      << "page.html"
                                                      << "binding";
        QTest::newRow("empty extension takes every dot") << (BindingOn | Associated) << ""
                                                         << "page.txt"
                                                         << "binding";
        // page.html holds no ".php", so the next choice is taken. The order is binding, other
        // previewer, association, and last the question.
        QTest::newRow("binding not matching: other previewer") << (BindingOn | OtherOn | Associated) << "php"
                                                               << "page.html"
                                                               << "other";
        QTest::newRow("binding not matching: association") << (BindingOn | Associated) << "php"
                                                           << "page.html"
                                                           << "association";
        QTest::newRow("other previewer") << (OtherOn | Associated) << "htm"
                                         << "page.html"
                                         << "other";
        QTest::newRow("association") << int(Associated) << "htm"
                                     << "page.html"
                                     << "association";
        QTest::newRow("nothing to preview with") << 0 << "htm"
                                                 << "page.html"
                                                 << "question";
    }
    void launchOrder() {
        QFETCH(int, settings);
        QFETCH(QString, extension);
        QFETCH(QString, file);
        QFETCH(QString, expected);
        store(settings, extension);
        const QString target = folders::Join(site, file);
        // The parent folder is created first, because the "old.htm/page.txt" row needs a folder
        // named old.htm.
        QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
        QVERIFY(savedDocument(target));
        // Only the "nothing to preview with" row shows this question. No makes it skip the
        // preferences window, and every other row leaves the answer unused.
        msgbox_seam::QueueAnswer(vb::vbNo); // the question about the preferences

        tools::ShowPreview();

        const QList<shell_exec::Started>& h = shell_exec::History();
        if (expected == QLatin1String("question")) {
            QVERIFY(h.isEmpty());
            QCOMPARE(msgbox_seam::History().size(), 1);
            QCOMPARE(
                msgbox_seam::History()[0].prompt,
                QStringLiteral("Could not find any preview application!\nDo You want to open the preferences window?"));
            QCOMPARE(msgbox_seam::History()[0].title, QStringLiteral("Information"));
            QCOMPARE(msgbox_seam::History()[0].style, int(vb::vbYesNo));
            return;
        }
        // savedDocument cleared the changed flag, so no save question comes before the start.
        QVERIFY(msgbox_seam::History().isEmpty()); // an unchanged named document asks nothing
        QCOMPARE(h.size(), 1);
        // The path with its blank arrives as one argument, after the command's own arguments.
        if (expected == QLatin1String("binding")) {
            QCOMPARE(h[0].program, bindingApp);
            QCOMPARE(h[0].arguments, QStringList{target});
            QCOMPARE(h[0].kind, shell_exec::Kind::Program);
        } else if (expected == QLatin1String("other")) {
            QCOMPARE(h[0].program, otherViewer);
            // The configured argument comes first and the document path last.
            QCOMPARE(h[0].arguments, (QStringList{QStringLiteral("--new-window"), target}));
            QCOMPARE(h[0].kind, shell_exec::Kind::Program);
        } else {
            QCOMPARE(h[0].program, kBrowser);
            QCOMPARE(h[0].arguments, QStringList{target});
            // Kind tells a start by association apart from a configured program, even when the
            // same file would be opened.
            QCOMPARE(h[0].kind, shell_exec::Kind::Association);
        }
        // A named document is passed by its own path, so no temporary copy is written.
        QVERIFY(!QFile::exists(folders::Join(folders::PrivateTempFolder(), QStringLiteral("0001.html"))));
    }

    // A desktop of the test's own with a text editor for text/plain, and for text/html a viewer or
    // nothing. A page goes by its name, whatever it holds: with no program for pages the preview asks
    // the question and the help manual says so, and nothing is started; with one, that program gets
    // the page.
    void programOfThePagesType_data() {
        QTest::addColumn<QString>("command"); // "preview" of an unsaved page holding text, or "help"
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pageProgram");
        // Each of the four commands runs once with a program for pages and once without, which
        // makes eight rows.
        for (const bool viewer : {false, true}) {
            const char* suffix = viewer ? ", a program for pages" : ", no program for pages";
            QTest::addRow("empty page%s", suffix) << "preview"
                                                  << "" << viewer;
            QTest::addRow("page of plain text%s", suffix) << "preview"
                                                          << "abcde" << viewer;
            QTest::addRow("page of markup%s", suffix) << "preview"
                                                      << "<html><body>x</body></html>" << viewer;
            QTest::addRow("help manual%s", suffix) << "help"
                                                   << "" << viewer;
        }
    }
    void programOfThePagesType() {
        QFETCH(QString, command);
        QFETCH(QString, text);
        QFETCH(bool, pageProgram);
        // Everything written below goes into this desktop's own folders. The editor is the default
        // for text/plain, and the viewer is registered for text/html only when pageProgram is set.
        test_support::OwnDesktop desktop;
        QVERIFY(desktop.isValid());
        const QString editor = desktop.addProgram(QStringLiteral("editor"));
        const QString viewer = desktop.addProgram(QStringLiteral("viewer"));
        QVERIFY(desktop.write(QStringLiteral("system/applications/editor.desktop"),
                              "[Desktop Entry]\nType=Application\nName=Editor\nExec=\"" + QFile::encodeName(editor) +
                                  "\" %F\nMimeType=text/plain;\n"));
        QVERIFY(desktop.write(QStringLiteral("config/mimeapps.list"),
                              "[Default Applications]\ntext/plain=editor.desktop\n"));
        // Without the viewer entry, no program handles text/html. The plain-text editor must then
        // not be used, even for a page that holds only "abcde".
        if (pageProgram)
            QVERIFY(desktop.write(QStringLiteral("data/applications/viewer.desktop"),
                                  "[Desktop Entry]\nType=Application\nName=Viewer\nExec=\"" +
                                      QFile::encodeName(viewer) + "\" --new-window %f\nMimeType=text/html;\n"));
        // From here the seam resolves associations through the desktop files written above, not
        // through SetAssociation.
        shell_exec::UseDesktopAssociations();
        // With no binding, no other previewer and no association set, only the desktop entries can
        // supply a program.
        store(0);
        QString page;
        if (command == QLatin1String("preview")) {
            QVERIFY(OpenDocument(text));
            msgbox_seam::QueueAnswer(vb::vbNo); // the question about the preferences
            tools::ShowPreview();
            // An unsaved document is previewed through the temporary copy, which is always named
            // 0001.html in the private temporary folder.
            page = folders::Join(folders::PrivateTempFolder(), QStringLiteral("0001.html"));
        } else {
            QVERIFY(QDir(prog->path()).mkpath(QStringLiteral("help")));
            QVERIFY(prog->writeFile(QStringLiteral("help/index.htm"), "<html></html>"));
            tools::OpenHelpManual();
            page = prog->filePath(QStringLiteral("help/index.htm"));
        }
        // The page exists even in the rows where nothing starts, so the copy is written before any
        // program is looked for.
        QVERIFY(QFile::exists(page));

        const QList<shell_exec::Started>& h = shell_exec::History();
        if (pageProgram) {
            QVERIFY(msgbox_seam::History().isEmpty());
            QCOMPARE(h.size(), 1);
            QCOMPARE(h[0].program, viewer);
            // The viewer's Exec line places "--new-window" before %f, and %f becomes the page
            // path.
            QCOMPARE(h[0].arguments, (QStringList{QStringLiteral("--new-window"), page}));
            // A program found through a desktop entry is still recorded as a start by association.
            QCOMPARE(h[0].kind, shell_exec::Kind::Association);
            return;
        }
        QVERIFY(h.isEmpty());
        QCOMPARE(msgbox_seam::History().size(), 1);
        const msgbox_seam::Shown& m = msgbox_seam::History()[0];
        QCOMPARE(m.title, QStringLiteral("Information"));
        if (command == QLatin1String("preview")) {
            QCOMPARE(
                m.prompt,
                QStringLiteral("Could not find any preview application!\nDo You want to open the preferences window?"));
            QCOMPARE(m.style, int(vb::vbYesNo));
        } else {
            // The help manual has no preferences to offer, so its message is the first sentence
            // alone with an OK button.
            QCOMPARE(m.prompt, QStringLiteral("Could not find any preview application!"));
            QCOMPARE(m.style, int(vb::vbOKOnly));
        }
    }

    // A program that is found but cannot be started is reported as none would be, never passed over in
    // silence.
    void associatedProgramThatCannotStart_data() {
        QTest::addColumn<bool>("help");
        QTest::newRow("preview") << false;
        QTest::newRow("help manual") << true;
    }
    void associatedProgramThatCannotStart() {
        QFETCH(bool, help);
        store(Associated);
        // "htm" is added because the help manual is index.htm, while store(Associated) covers only
        // "html" for the previewed page.
        shell_exec::SetAssociation(QStringLiteral("htm"), kBrowser);
        // From here every start attempt reports failure.
        shell_exec::SetStartResult(false);
        if (help) {
            QVERIFY(QDir(prog->path()).mkpath(QStringLiteral("help")));
            QVERIFY(prog->writeFile(QStringLiteral("help/index.htm"), "<html></html>"));
            tools::OpenHelpManual();
        } else {
            QVERIFY(savedDocument(folders::Join(site, QStringLiteral("page.html"))));
            msgbox_seam::QueueAnswer(vb::vbNo);
            tools::ShowPreview();
        }
        // The failed attempt still appears once in the history, and the user is then told that no
        // program was found.
        QCOMPARE(shell_exec::History().size(), 1); // tried
        QCOMPARE(shell_exec::History()[0].program, kBrowser);
        QCOMPARE(msgbox_seam::History().size(), 1);
        QCOMPARE(msgbox_seam::History()[0].prompt,
                 help ? QStringLiteral("Could not find any preview application!")
                      : QStringLiteral(
                            "Could not find any preview application!\nDo You want to open the preferences window?"));
    }

    // The program itself, by any path that leads to it, is never started as a previewer.
    void neverStartsItself_data() {
        QTest::addColumn<int>("settings");
        QTest::newRow("binding") << int(BindingOn);
        QTest::newRow("other previewer") << int(OtherOn);
    }
    void neverStartsItself() {
        QFETCH(int, settings);
        const QString link = prog->filePath(QStringLiteral("alias-of-this-program"));
        // Both configured programs point at this test executable through a link. The preview must
        // see past the link and start neither.
        QVERIFY(QFile::link(QCoreApplication::applicationFilePath(), link));
        bindingApp = link;
        otherViewer = link;
        store(settings);
        QVERIFY(savedDocument(folders::Join(site, QStringLiteral("page.html"))));
        tools::ShowPreview();
        QVERIFY(shell_exec::History().isEmpty());
        // The refusal is silent: it shows no message and does not go on to the question about the
        // preferences.
        QVERIFY(msgbox_seam::History().isEmpty());
    }

    void missingBindingApplication() {
        // The binding path names no file. Even with an association set, the preview stops with an
        // alert and does not fall back.
        bindingApp = prog->filePath(QStringLiteral("no such program"));
        store(BindingOn | Associated);
        QVERIFY(savedDocument(folders::Join(site, QStringLiteral("page.html"))));
        tools::ShowPreview();
        QVERIFY(shell_exec::History().isEmpty());
        QCOMPARE(msgbox_seam::History().size(), 1);
        const msgbox_seam::Shown& m = msgbox_seam::History()[0];
        QCOMPARE(m.prompt, QStringLiteral("File Binding does not exist or path is wrong!\nPlease try again!"));
        QCOMPARE(m.title, QStringLiteral("File Binding Alert"));
        // The style combines the OK button with the information icon.
        QCOMPARE(m.style, int(vb::vbOKOnly | vb::vbInformation));
    }

    // A changed document with a file: Cancel stops, No previews what is on disk, Yes saves its text as
    // it is first (nothing trimmed, no line end added).
    void saveQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("onDisk");
        QTest::addColumn<bool>("started");
        QTest::addColumn<int>("changedFlag");
        QTest::newRow("Cancel") << int(vb::vbCancel) << QByteArray("old\r\n") << false << 1;
        QTest::newRow("No") << int(vb::vbNo) << QByteArray("old\r\n") << true << 1;
        // Yes writes "  edited  " with its blanks and no line end. No leaves "old\r\n" on disk but
        // still starts the preview, and Cancel starts nothing.
        QTest::newRow("Yes") << int(vb::vbYes) << QByteArray("  edited  ") << true << 0;
    }
    void saveQuestion() {
        QFETCH(int, answer);
        QFETCH(QByteArray, onDisk);
        QFETCH(bool, started);
        QFETCH(int, changedFlag);
        store(Associated);
        const QString path = folders::Join(site, QStringLiteral("page.html"));
        frmHTMLChild* w = savedDocument(path, "old\r\n");
        w->txthtml->setPlainText(QStringLiteral("  edited  "));
        // The flag is set by hand so that the document counts as changed and the question is
        // asked.
        EditorSlotFlags[2][w->Slot()] = 1;
        msgbox_seam::QueueAnswer(answer);

        tools::ShowPreview();

        QCOMPARE(msgbox_seam::History().size(), 1);
        QCOMPARE(msgbox_seam::History()[0].prompt, QStringLiteral("Do you want to save this file before previewing?"));
        QCOMPARE(msgbox_seam::History()[0].style, int(vb::vbYesNoCancel));
        QCOMPARE(msgbox_seam::History()[0].title, QStringLiteral("Question"));
        QCOMPARE(test_support::ReadFile(path), onDisk);
        QCOMPARE(int(EditorSlotFlags[2][w->Slot()]), changedFlag);
        QCOMPARE(shell_exec::History().size(), started ? 1 : 0);
        // The document's own path is passed, so the preview shows the file on disk.
        if (started) QCOMPARE(shell_exec::History()[0].arguments, QStringList{path});
    }

    void failedSaveLaunchesNothing() {
        store(Associated);
        const QString path = folders::Join(site, QStringLiteral("page.html"));
        frmHTMLChild* w = savedDocument(path, "old\r\n");
        w->txthtml->setPlainText(QStringLiteral("edited"));
        EditorSlotFlags[2][w->Slot()] = 1;
        msgbox_seam::QueueAnswer(vb::vbYes);
        {
            // The block lasts only for this scope, so the file can be read again below.
            test_support::WriteBlocker blocked(site);
            tools::ShowPreview();
        }
        QCOMPARE(test_support::ReadFile(path), QByteArray("old\r\n"));
        QCOMPARE(int(EditorSlotFlags[2][w->Slot()]), 1);
        QVERIFY(shell_exec::History().isEmpty());
        // The first message is the save question and the second reports the failed write. That
        // report names the path with the exclamation icon, and the document stays marked changed.
        QCOMPARE(msgbox_seam::History().size(), 2);
        QVERIFY(msgbox_seam::History()[1].prompt.contains(path));
        QCOMPARE(msgbox_seam::History()[1].icon(), int(vb::vbExclamation));
    }

    // A document without a file goes through the temporary copy in the private temporary folder: its text
    // without the blanks at its ends, and one line end (a second one when it already ends with one).
    void unsavedDocumentThroughTheTemporaryCopy_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("copy");
        // "  <p>a</p>  " loses its outer blanks and gains CR LF. A trailing "\n" is not trimmed:
        // it becomes CR LF and a second one is added.
        QTest::newRow("no line end") << "  <p>a</p>  " << QByteArray("<p>a</p>\r\n");
        QTest::newRow("ending with a line end") << "<p>a</p>\n" << QByteArray("<p>a</p>\r\n\r\n");
        // A page is written as it declares (ISO-8859-1 is read as Windows-1252), a character Windows-1252
        // lacks as a character reference.
        const QString meta = QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=%1\">\n");
        // Under the declared ISO-8859-1, é becomes byte E9 and € becomes Windows-1252's 80. Ω has
        // no byte there, so it becomes &#937;. The meta line's break also turns into CR LF.
        QTest::newRow("a page declaring ISO-8859-1")
            << meta.arg("iso-8859-1") + QStringLiteral("<p>\u00E9\u20AC\u03A9</p>")
            << meta.arg("iso-8859-1").toLatin1().replace("\n", "\r\n") + QByteArray("<p>\xE9\x80&#937;</p>\r\n");
        QTest::newRow("a page declaring UTF-8") << meta.arg("utf-8") + QStringLiteral("<p>\u00E9\u20AC\u03A9</p>")
                                                << meta.arg("utf-8").toLatin1().replace("\n", "\r\n") +
                                                       QByteArray("<p>\xC3\xA9\xE2\x82\xAC\xCE\xA9</p>\r\n");
        // A text with no declared charset is written as UTF-8.
        QTest::newRow("a text declaring nothing")
            << QStringLiteral("<p>\u00E9\u20AC\u03A9</p>") << QByteArray("<p>\xC3\xA9\xE2\x82\xAC\xCE\xA9</p>\r\n");
    }
    void unsavedDocumentThroughTheTemporaryCopy() {
        QFETCH(QString, text);
        QFETCH(QByteArray, copy);
        store(Associated);
        QVERIFY(OpenDocument(text));
        tools::ShowPreview();
        const QString target = folders::Join(folders::PrivateTempFolder(), QStringLiteral("0001.html"));
        QCOMPARE(test_support::ReadFile(target), copy);
        // This document's changed flag was never set, so the temporary copy is made without a save
        // question.
        QVERIFY(msgbox_seam::History().isEmpty());
        QCOMPARE(shell_exec::History().size(), 1);
        QCOMPARE(shell_exec::History()[0].arguments, QStringList{target});
    }

    // An unsaved document answered Yes gets the file chosen in the save dialog, holding its text without
    // the blanks at its ends and one line end (a second one when it ends with one).
    void unsavedDocumentSavedThroughTheDialog_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("plain") << "<p>new</p>" << QByteArray("<p>new</p>\r\n");
        QTest::newRow("blanks at the ends") << "  <p>new</p>  " << QByteArray("<p>new</p>\r\n");
        QTest::newRow("ending with a line end") << "<p>new</p>\n" << QByteArray("<p>new</p>\r\n\r\n");
    }
    void unsavedDocumentSavedThroughTheDialog() {
        QFETCH(QString, text);
        QFETCH(QByteArray, saved);
        store(Associated);
        frmHTMLChild* w = OpenDocument(text);
        EditorSlotFlags[2][w->Slot()] = 1;
        const QString path = folders::Join(site, QStringLiteral("new.html"));
        msgbox_seam::QueueAnswer(vb::vbYes);
        // The save dialog seam returns this path, as if the user had chosen it.
        dialog_seam::QueueFile(path);
        tools::ShowPreview();
        QCOMPARE(test_support::ReadFile(path), saved);
        // After the save the window is named after the new file and marked unchanged. The preview
        // gets that file, and no temporary copy is made.
        QCOMPARE(w->Caption(), path);
        QCOMPARE(int(EditorSlotFlags[2][w->Slot()]), 0);
        QCOMPARE(shell_exec::History().size(), 1);
        QCOMPARE(shell_exec::History()[0].arguments, QStringList{path});
        QVERIFY(!QFile::exists(folders::Join(folders::PrivateTempFolder(), QStringLiteral("0001.html"))));
    }

    void unsavedDocumentWithTheSaveDialogCancelled() {
        store(Associated);
        frmHTMLChild* w = OpenDocument(QStringLiteral("<p>new</p>"));
        EditorSlotFlags[2][w->Slot()] = 1;
        msgbox_seam::QueueAnswer(vb::vbYes);
        dialog_seam::QueueCancel();
        tools::ShowPreview();
        // A cancelled dialog leaves the document unnamed and changed, and nothing is started.
        QCOMPARE(w->Caption(), kUnsavedCaption);
        QCOMPARE(int(EditorSlotFlags[2][w->Slot()]), 1);
        QVERIFY(shell_exec::History().isEmpty());
    }

    void temporaryCopyThatCannotBeWritten() {
        store(Associated);
        QVERIFY(OpenDocument(QStringLiteral("<p>a</p>")));
        {
            // Writing to the private temporary folder fails during this call. The error message
            // must name the copy 0001.html, and nothing is started.
            test_support::WriteBlocker blocked(folders::PrivateTempFolder());
            tools::ShowPreview();
        }
        QVERIFY(shell_exec::History().isEmpty());
        QCOMPARE(msgbox_seam::History().size(), 1);
        QVERIFY(msgbox_seam::History()[0].prompt.contains(QStringLiteral("0001.html")));
    }

    // The temporary copy is made fresh: an old copy of ours is replaced, while a link of that name (to
    // someone's file) is refused and left as it is, with the linked file untouched.
    void temporaryCopyNeverFollowsALink() {
        const QString folder = prog->filePath(QStringLiteral("shared temp"));
        QVERIFY(QDir().mkpath(folder));
        const QString copy = folder + QStringLiteral("/0001.html");
        const QString precious = prog->filePath(QStringLiteral("precious.txt"));
        QVERIFY(test_support::WriteFile(precious, "keep me"));
        // Choosing our own temporary folder lets the test place files and links where the copy
        // will be written.
        Prefs.UseStandardTempPath = vbFalse;
        Prefs.OtherTempPath = folder;
        store(Associated);
        QVERIFY(OpenDocument(QStringLiteral("<p>a</p>")));

        // An existing regular file of ours is overwritten with the new text.
        QVERIFY(test_support::WriteFile(copy, "an old copy of ours"));
        tools::ShowPreview();
        QCOMPARE(test_support::ReadFile(copy), QByteArray("<p>a</p>\r\n"));
        QCOMPARE(shell_exec::History().size(), 1);

        QVERIFY(QFile::remove(copy));
        // A link now stands where the copy goes. The preview refuses it with a message that names
        // the path and says "link", and the linked file and the link stay as they were.
        QVERIFY(QFile::link(precious, copy));
        tools::ShowPreview();
        QCOMPARE(test_support::ReadFile(precious), QByteArray("keep me"));
        QVERIFY(QFileInfo(copy).isSymLink());
        QCOMPARE(shell_exec::History().size(), 1); // nothing more started
        QCOMPARE(msgbox_seam::History().size(), 1);
        QVERIFY(msgbox_seam::History()[0].prompt.contains(copy));
        QVERIFY(msgbox_seam::History()[0].prompt.contains(QStringLiteral("link")));

        // A dangling link, which a plain create would follow to make the file it names.
        QVERIFY(QFile::remove(copy));
        const QString planted = prog->filePath(QStringLiteral("planted.txt"));
        QVERIFY(QFile::link(planted, copy));
        tools::ShowPreview();
        // The file the link names must not come into being. The second message reports this
        // refusal.
        QVERIFY(!QFile::exists(planted));
        QCOMPARE(msgbox_seam::History().size(), 2);
    }

    // A copy of that name that belongs to another user is refused and left as it is.
    void temporaryCopyOfAnotherUser() {
        // Changing a file's owner needs root, so other users skip this test.
        if (geteuid() != 0) QSKIP("giving a file to another user needs root");
        const QString folder = prog->filePath(QStringLiteral("shared temp"));
        QVERIFY(QDir().mkpath(folder));
        const QString copy = folder + QStringLiteral("/0001.html");
        QVERIFY(test_support::WriteFile(copy, "someone else's"));
        // The copy's place is now taken by a file owned by a different user.
        QCOMPARE(chown(QFile::encodeName(copy).constData(), 65534, 65534), 0);
        Prefs.UseStandardTempPath = vbFalse;
        Prefs.OtherTempPath = folder;
        store(Associated);
        QVERIFY(OpenDocument(QStringLiteral("<p>a</p>")));
        tools::ShowPreview();
        // That file stays untouched, nothing is started, and the message mentions another user.
        QCOMPARE(test_support::ReadFile(copy), QByteArray("someone else's"));
        QVERIFY(shell_exec::History().isEmpty());
        QCOMPARE(msgbox_seam::History().size(), 1);
        QVERIFY(msgbox_seam::History()[0].prompt.contains(QStringLiteral("another user")));
    }

    // A document opened by a relative name that starts with "-" reaches every program as its absolute
    // path, which no program can read as an option.
    void relativeNameBecomesAbsolute_data() {
        QTest::addColumn<int>("settings");
        QTest::newRow("binding") << int(BindingOn | Associated);
        QTest::newRow("other previewer") << int(OtherOn | Associated);
        QTest::newRow("association") << int(Associated);
    }
    void relativeNameBecomesAbsolute() {
        QFETCH(int, settings);
        store(settings);
        // The name starts with "-", so as a relative path it could be read as an option.
        const QString absolute = folders::Join(site, QStringLiteral("-rf.html"));
        QVERIFY(test_support::WriteFile(absolute, "<p>x</p>"));
        const QString oldCurrent = QDir::currentPath();
        // The document is opened by its relative name in this folder, and the current folder is
        // restored before the checks.
        QVERIFY(QDir::setCurrent(site));
        frmHTMLChild* w = OpenDocument(QStringLiteral("<p>x</p>"), QStringLiteral("-rf.html"));
        EditorSlotFlags[2][w->Slot()] = 0;
        tools::ShowPreview();
        QVERIFY(QDir::setCurrent(oldCurrent));
        QCOMPARE(shell_exec::History().size(), 1);
        // The last argument is checked because the other previewer puts "--new-window" first.
        QCOMPARE(shell_exec::History()[0].arguments.last(), absolute);
    }

    void otherTemporaryFolder() {
        const QString folder = prog->filePath(QStringLiteral("chosen temp"));
        QVERIFY(QDir().mkpath(folder));
        Prefs.UseStandardTempPath = vbFalse;
        // The trailing slash still leads to folder/0001.html.
        Prefs.OtherTempPath = folder + u'/';
        store(Associated);
        QVERIFY(OpenDocument(QStringLiteral("x")));
        tools::ShowPreview();
        QCOMPARE(test_support::ReadFile(folder + QStringLiteral("/0001.html")), QByteArray("x\r\n"));
        QCOMPARE(shell_exec::History().size(), 1);
    }

    void nothingWithoutAnEditor() {
        store(Associated);
        // With no document open there is nothing to preview, so no message and no start.
        tools::ShowPreview();
        QVERIFY(shell_exec::History().isEmpty());
        QVERIFY(msgbox_seam::History().isEmpty());
    }

    // The menu item, its shortcut and the file strip's last cell run the same command.
    void menuShortcutAndStripCell() {
        store(Associated);
        const QString path = folders::Join(site, QStringLiteral("page.html"));
        QVERIFY(savedDocument(path));
        mdiMain& m = MainWindow();
        QCOMPARE(m.mnuFileShowPreview->shortcut(), QKeySequence(QStringLiteral("Ctrl+F2")));
        m.mnuFileShowPreview->trigger();
        // This mouse-up on the file strip, as the comment above says, is the second start, and it
        // gets the same path as the menu item.
        m.picLeft_MouseUp(1, 0, 5.0, 239.0);
        QCOMPARE(shell_exec::History().size(), 2);
        QCOMPARE(shell_exec::History()[1].arguments, QStringList{path});
    }
};

// A full application is created here, since the tests open editor windows and the main window.
QTEST_MAIN(tst_preview)
#include "tst_preview.moc"
