// The six new-document templates byte for byte, and the new-document window: the kind chosen by click
// or double click, the new editor in the first free slot, unsaved and unchanged, keys typed meanwhile,
// the refusal when all 100 slots are in use, and the character set a page is saved in.
#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "editor/frmNewEditorWindow.h"
#include "editor/new_editor_steps.h"
#include "editor/templates.h"
#include "platform/common_dialog.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/rich_text_box.h"
#include "shell/main_window.h"
#include "shell/preferences.h"
#include "test_support.h"
#include "editor_fixture.h"
#include "typed_keys.h"

#include <QApplication>
#include <QGroupBox>
#include <QLocale>
#include <QMdiSubWindow>
#include <QtTest>
#include <memory>

namespace {

// Each test fixes the template day, then either compares templates::Template with strings rebuilt
// here from shared pieces, or drives frmNewEditorWindow by mouse clicks, direct handler calls and
// keys. Message boxes and file dialogs are scripted: answers queued in msgbox_seam and dialog_seam
// are taken in order by the next save, and History lists the boxes shown. After each action the
// tests read the shared editor state (EditorSlotFlags, ActiveEditorIndex, the editor windows), the
// files saved and the texts opened again. init starts a fresh program folder and shows the main
// window; cleanup undoes each of these and unloads every window.
const QDate kDay(2024, 3, 9);

// Lines are joined with CR LF and no line end follows the last one, which is why
// templatesByteForByte expects one separator fewer than lines.
QString Lines(const QStringList& lines) {
    return lines.join(QStringLiteral("\r\n"));
}

// Lines 2 to 9 of every HTML page.
const QStringList kHead = {
    "<html>",
    "\t<head>",
    "\t\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">",
    "\t\t<meta name=\"GENERATOR\" content=\"halvecrest laboratories glyphweaver - markup language development "
    "system v1.100\">",
    "",
    "\t\t<title>####Insert site title####</title>",
    "\t</head>",
    "\t<body>",
};
// The document type line, the eight head lines and these three make the twelve lines expected of
// kinds 1 to 3.
const QStringList kEmptyBody = {"", "\t</body>", "</html>"};

QString Page(const QString& docType) {
    return Lines(QStringList{docType} + kHead + kEmptyBody);
}

// Kinds 3 and 4 share this document type. Kind 4 follows it with the same head and an applet body.
const QString kFramesetDocType =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" \"http://www.w3.org/TR/html40/frameset.dtd\">";

// Kinds are numbered 0 to 5 as in the data rows. Kind 0, and any kind outside 1 to 5, gives an
// empty string.
QString Expected(int kind) {
    switch (kind) {
    case 1:
        return Page("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html40/strict.dtd\">");
    case 2:
        return Page("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                    "\"http://www.w3.org/TR/html40/loose.dtd\">");
    case 3:
        return Page(kFramesetDocType);
    case 4:
        // One document type line, eight head lines and eight body lines make the seventeen lines
        // expected of kind 4.
        return Lines(QStringList{kFramesetDocType} + kHead +
                     QStringList{"",
                                 "\t    <!-- NOTE: #### is only a place holder and must be replaced at all by the "
                                 "value of the special data -->",
                                 "\t    <applet code=\"####YourClass.class####\" width=####AppletWidth#### "
                                 "height=####AppletHeight####>",
                                 "", "\t    </applet>", "", "\t</body>", "</html>"});
    case 5:
        // The date line uses the system locale's short format, so the expected text follows
        // whatever locale the test machine has.
        return Lines({"/**", "*  Filename:    <unsaved>",
                      "*  Date:        " + QLocale::system().toString(kDay, QLocale::ShortFormat),
                      "*  Version:     ", "*  Author:      ", "*  Description: ", "*               ",
                      "*  Generator:   halvecrest laboratories glyphweaver - markup language development system ", "*/",
                      "", "import java.*;", "", "public class <unsaved> {",
                      "    public static void main(String argv[]) {", "        ", "    }", "}"});
    default:
        return QString();
    }
}

using editor_fixture::DropAllEditors;

// Characters typed as a keyboard layout delivers them, at the caret.
void Type(frmHTMLChild* w, const QString& text) {
    // The events carry the characters as text with Qt::Key_unknown as the key, and are sent
    // straight to the box without QTest's key mapping.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(w->txthtml, &press);
    QApplication::sendEvent(w->txthtml, &release);
}

// The document of a kind made through the window, with text typed on its tenth line (the empty line
// in the body of a page), as File > Save writes it: the question answered Yes, then the answers given.
frmHTMLChild* SavedTemplateDocument(int kind, const QString& typed, const QString& path, QList<int> answers = {}) {
    ShowNewEditorWindow();
    frmNewEditorWindow* dlg = Forms<frmNewEditorWindow>::holder().ifLoaded();
    if (!dlg) return nullptr;
    dlg->imgNewEditorWindowType_DblClick(kind);
    frmHTMLChild* w = EditorWindows(1);
    if (!w) return nullptr;
    w->txthtml->setSelStart(std::max(0, w->txthtml->LineIndex(9)));
    Type(w, typed);
    msgbox_seam::QueueAnswer(vb::vbYes);
    for (const int a : answers)
        msgbox_seam::QueueAnswer(a);
    dialog_seam::QueueFile(path);
    MainWindow().mnuFileSave_Click();
    return w;
}

// The template with bytes put where the tenth line begins, and the line end the save adds.
QByteArray TemplateBytesWith(int kind, const QByteArray& typed) {
    // The typed bytes go in after the ninth CR LF. A page with fewer than nine line ends (the
    // blank page has none) gets them at its end instead. Either way one CR LF is appended.
    QByteArray page = Expected(kind).toLatin1();
    qsizetype at = 0;
    for (int line = 0; line < 9; ++line) {
        const qsizetype end = page.indexOf("\r\n", at);
        if (end < 0) return page + typed + "\r\n"; // the blank page
        at = end + 2;
    }
    return page.insert(at, typed) + "\r\n";
}

frmNewEditorWindow* ShownWindow() {
    ShowNewEditorWindow();
    return Forms<frmNewEditorWindow>::holder().ifLoaded();
}

} // namespace

// prog is a unique_ptr so that init can make a fresh folder for each test and cleanup can delete
// it.
class tst_templates : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog;

private slots:
    void init() {
        QVERIFY(test_support::StartFresh(prog));
        templates::SetTodayForTests(kDay);
        MainWindow().show();
    }
    // A null QDate ends the fixed day, so Today() returns the real current date again, as
    // javaDateIsTheDayOfCreation checks.
    void cleanup() {
        templates::SetTodayForTests(QDate());
        DropAllEditors();
        UnloadNewEditorWindow();
        UnloadMainWindow();
        prog.reset();
    }

    // A line count of 0 skips the line-end checks for the blank page, whose text is empty.
    void templatesByteForByte_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("lines");
        QTest::newRow("blank page") << 0 << 0;
        QTest::newRow("html 4.01 strict") << 1 << 12;
        QTest::newRow("html 4.01 transitional") << 2 << 12;
        QTest::newRow("html 4.01 frameset") << 3 << 12;
        QTest::newRow("java applet page") << 4 << 17;
        QTest::newRow("java") << 5 << 17;
    }
    void templatesByteForByte() {
        QFETCH(int, kind);
        QFETCH(int, lines);
        const QString t = templates::Template(kind, kDay);
        QCOMPARE(t, Expected(kind));
        if (lines == 0) return;
        // n lines joined with CR LF hold n-1 separators. Together with the next check, no line
        // feed appears on its own.
        QCOMPARE(t.count(QStringLiteral("\r\n")), lines - 1);
        QCOMPARE(t.count(QLatin1Char('\n')), lines - 1); // no line feed without its carriage return
        QVERIFY(!t.endsWith(QLatin1Char('\n')));
    }

    // The day passed to Template, not today's, goes into the date line.
    void javaDateIsTheDayOfCreation() {
        const QDate other(2031, 12, 24);
        const QString t = templates::Template(templates::Java, other);
        QVERIFY(t.contains("*  Date:        " + QLocale::system().toString(other, QLocale::ShortFormat) + "\r\n"));
        templates::SetTodayForTests(QDate());
        QCOMPARE(templates::Today(), QDate::currentDate());
    }

    void kindsThroughTheWindow_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("doubleClick");
        // Every kind gets two rows, one for click then OK and one for double click, and the test
        // name shows the kind's number.
        for (int k = 0; k < templates::kKindCount; ++k) {
            QTest::addRow("click %d, OK", k) << k << false;
            QTest::addRow("double click %d", k) << k << true;
        }
    }
    // cmdOk's Tag holds the chosen kind as a number string, and it starts at "0", the blank page.
    // Clicking kind+1 first makes the chosen kind replace an earlier choice. A double click opens
    // the editor with no OK. The window unloads later, so QTRY_VERIFY waits for it.
    void kindsThroughTheWindow() {
        QFETCH(int, kind);
        QFETCH(bool, doubleClick);
        frmNewEditorWindow* dlg = ShownWindow();
        QVERIFY(dlg);
        QCOMPARE(dlg->cmdOk->Tag, QStringLiteral("0"));
        // Another kind first, so that the chosen one has to replace it.
        QTest::mouseClick(dlg->imgNewEditorWindowType[(kind + 1) % 6], Qt::LeftButton);
        if (doubleClick) {
            QTest::mouseDClick(dlg->imgNewEditorWindowType[kind], Qt::LeftButton);
        } else {
            QTest::mouseClick(dlg->imgNewEditorWindowType[kind], Qt::LeftButton);
            QCOMPARE(dlg->cmdOk->Tag, QString::number(kind));
            QTest::mouseClick(dlg->cmdOk, Qt::LeftButton);
        }
        QTRY_VERIFY(!Forms<frmNewEditorWindow>::holder().isLoaded());

        frmHTMLChild* w = EditorWindows(1);
        QVERIFY(w);
        QCOMPARE(w->Caption(), QStringLiteral("<unsaved>"));
        // The new editor's Tag is its slot number with a leading space. Flag row 1 marks slot 1 in
        // use, and row 2, the changed flag, stays 0.
        QCOMPARE(w->Tag, QStringLiteral(" 1"));
        QCOMPARE(EditorSlotFlags[1][1], int16_t(1));
        QCOMPARE(EditorSlotFlags[2][1], int16_t(0)); // not changed by the template
        QCOMPARE(ActiveEditorIndex, int16_t(1));
        // Saved, the document gives the template's bytes (CR LF line ends).
        QCOMPARE(EncodeDocument(w->txthtml->Text(), w->txthtml->Format), Expected(kind).toUtf8());
        QCOMPARE(w->txthtml->SelStart(), 0);
        QCOMPARE(w->txthtml->FontSize(), double(Prefs.EditorFontSize));
        // The line number box lists 200 numbers, from "1:" to "200:", each on its own line.
        QCOMPARE(w->rtfLineNumber->Text(), frmHTMLChild::LineNumberText(0, 200));
        QVERIFY(w->rtfLineNumber->Text().startsWith(QStringLiteral("1:\n2:\n")));
        QVERIFY(w->rtfLineNumber->Text().endsWith(QStringLiteral("\n200:\n")));
        // Making a document from any kind shows no message box.
        QVERIFY(msgbox_seam::History().isEmpty());
    }

    // A page from a template is written in the character set it declares: the HTML templates declare
    // ISO-8859-1, which browsers read as Windows-1252, so "\u00E9\u20AC" is E9 80, and the page opens
    // again with the same text. The blank page and the Java skeleton declare nothing and stay UTF-8.
    void savedInTheDeclaredCharacterSet_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("windows1252");
        const QByteArray cp1252("\xE9\x80"), utf8("\xC3\xA9\xE2\x82\xAC");
        QTest::newRow("blank page") << 0 << utf8 << false;
        QTest::newRow("html 4.01 strict") << 1 << cp1252 << true;
        QTest::newRow("html 4.01 transitional") << 2 << cp1252 << true;
        QTest::newRow("html 4.01 frameset") << 3 << cp1252 << true;
        QTest::newRow("java applet page") << 4 << cp1252 << true;
        QTest::newRow("java") << 5 << utf8 << false;
    }
    // The page is saved with é€ typed on its tenth line, showing only the save question. When the
    // file is opened again it lands in slot 2. Its text is the first editor's text plus the '\n'
    // Save added, and its encoding is Windows-1252 only for the HTML kinds.
    void savedInTheDeclaredCharacterSet() {
        QFETCH(int, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, windows1252);
        const QString path = prog->filePath(QStringLiteral("page.html"));
        QVERIFY(SavedTemplateDocument(kind, QStringLiteral("\u00E9\u20AC"), path));
        QCOMPARE(msgbox_seam::History().size(), 1); // the save question alone
        QCOMPARE(test_support::ReadFile(path), TemplateBytesWith(kind, bytes));

        MainWindow().OpenFileInNewEditor(path);
        frmHTMLChild* again = EditorWindows(2);
        QVERIFY(again);
        QCOMPARE(again->txthtml->Text(), EditorWindows(1)->txthtml->Text() + u'\n'); // and the line end Save adds
        QCOMPARE(again->txthtml->Format.encoding == DocumentFormat::Encoding::Windows1252, windows1252);
    }

    // A character that Windows-1252 lacks gets the question that every Windows-1252 document asks: Yes
    // writes UTF-8, No writes nothing and the page stays changed.
    void characterTheDeclaredSetLacksAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(vb::vbYes);
        QTest::newRow("no") << int(vb::vbNo);
    }
    // History[1] is the box shown after the save question. Its prompt must name Windows-1252, the
    // missing Ω, and UTF-8. Yes writes é and Ω as UTF-8 and clears slot 1's changed flag. No
    // writes no file, so the flag stays 1 and the caption stays unsaved.
    void characterTheDeclaredSetLacksAsks() {
        QFETCH(int, answer);
        const QString path = prog->filePath(QStringLiteral("omega.html"));
        QVERIFY(SavedTemplateDocument(templates::Html401Transitional, QStringLiteral("\u00E9\u03A9"), path, {answer}));
        QCOMPARE(msgbox_seam::History().size(), 2);
        const msgbox_seam::Shown& asked = msgbox_seam::History()[1];
        QVERIFY2(asked.prompt.contains(QStringLiteral("(Windows-1252)")) && asked.prompt.contains(u'\u03A9') &&
                     asked.prompt.contains(QStringLiteral("UTF-8")),
                 qPrintable(asked.prompt));
        QCOMPARE(asked.title, QStringLiteral("Question"));
        if (answer == vb::vbYes) {
            QCOMPARE(test_support::ReadFile(path),
                     TemplateBytesWith(templates::Html401Transitional, "\xC3\xA9\xCE\xA9"));
            QCOMPARE(EditorSlotFlags[2][1], int16_t(0));
        } else {
            QVERIFY(!QFile::exists(path));
            QCOMPARE(EditorSlotFlags[2][1], int16_t(1));
            QCOMPARE(EditorWindows(1)->Caption(), kUnsavedCaption);
        }
    }

    // The page follows its declaration as edited: declared UTF-8 instead, it is written as UTF-8.
    void followsTheDeclarationAsEdited() {
        // A strict page starts out as Windows-1252. The expected bytes have the charset text
        // replaced, so setSelText replaces the match Find found. Only the save question's Yes is
        // queued, and é is written in UTF-8.
        frmNewEditorWindow* dlg = ShownWindow();
        dlg->imgNewEditorWindowType_DblClick(templates::Html401Strict);
        frmHTMLChild* w = EditorWindows(1);
        QVERIFY(w);
        QCOMPARE(w->txthtml->Format.encoding, DocumentFormat::Encoding::Windows1252);
        const int at = w->txthtml->Find(QStringLiteral("iso-8859-1"));
        QVERIFY(at > 0);
        w->txthtml->setSelText(QStringLiteral("utf-8"));
        w->txthtml->setSelStart(w->txthtml->LineIndex(9));
        Type(w, QStringLiteral("\u00E9"));
        const QString path = prog->filePath(QStringLiteral("utf8.html"));
        msgbox_seam::QueueAnswer(vb::vbYes);
        dialog_seam::QueueFile(path);
        MainWindow().mnuFileSave_Click();
        QByteArray expected = TemplateBytesWith(templates::Html401Strict, "\xC3\xA9");
        expected.replace("charset=iso-8859-1", "charset=utf-8");
        QCOMPARE(test_support::ReadFile(path), expected);
    }

    // OK with the initial choice, kind 0, opens an editor with an empty text.
    void okWithoutChoosingGivesABlankPage() {
        frmNewEditorWindow* dlg = ShownWindow();
        dlg->cmdOk_Click();
        QVERIFY(!Forms<frmNewEditorWindow>::holder().isLoaded());
        QVERIFY(EditorWindows(1));
        QCOMPARE(EditorWindows(1)->txthtml->Text(), QString());
    }

    void selectionBorderFollowsTheChoice() {
        frmNewEditorWindow* dlg = ShownWindow();
        // Around image 0 at first: 720 - 570, 540 - 90 twips; 1620 x 1100 twips.
        QCOMPARE(dlg->shpSelectionBorder->geometry(), QRect(10, 30, 108, 73));
        dlg->imgNewEditorWindowType_Click(4);
        // The border keeps its size, moves to image 4, and stays a child of Frame1.
        QCOMPARE(dlg->shpSelectionBorder->geometry(), QRect(138, 113, 108, 73));
        QCOMPARE(dlg->shpSelectionBorder->parentWidget(), static_cast<QWidget*>(dlg->Frame1));
        // Showing the open window again keeps the choice.
        ShowNewEditorWindow();
        QCOMPARE(Forms<frmNewEditorWindow>::holder().ifLoaded(), dlg);
        QCOMPARE(dlg->cmdOk->Tag, QStringLiteral("4"));
    }

    void cancelAndEscapeCreateNothing_data() {
        QTest::addColumn<int>("how"); // 0 Cancel button, 1 Esc, 2 close box
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
    }
    // All three ways close the window after kind 5 was chosen, and no editor opens. The next
    // ShownWindow loads a new window, whose choice is back at "0".
    void cancelAndEscapeCreateNothing() {
        QFETCH(int, how);
        frmNewEditorWindow* dlg = ShownWindow();
        dlg->imgNewEditorWindowType_Click(5);
        if (how == 0) QTest::mouseClick(dlg->cmdCancel, Qt::LeftButton);
        if (how == 1) QTest::keyClick(dlg, Qt::Key_Escape);
        if (how == 2) dlg->close();
        QTRY_VERIFY(!Forms<frmNewEditorWindow>::holder().isLoaded());
        QVERIFY(!AnyEditorOpen());
        // A new showing starts again with the blank page.
        QCOMPARE(ShownWindow()->cmdOk->Tag, QStringLiteral("0"));
    }

    // Three editors go into slots 1 to 3 and slot 2 is unloaded. The deferred delete is flushed so
    // that the window is really gone. The next new document then takes slot 2, not 4, and three
    // editors are open.
    void takesTheFirstFreeSlot() {
        for (int i = 0; i < 3; ++i)
            new_editor::OpenInNewEditor(new_editor::Document{kUnsavedCaption, QString(), NewDocumentFormat()}, false);
        QVERIFY(EditorWindows(2)->Unload());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(EditorSlotFlags[1][2], int16_t(0));

        frmNewEditorWindow* dlg = ShownWindow();
        dlg->imgNewEditorWindowType_Click(5);
        dlg->cmdOk_Click();
        frmHTMLChild* w = EditorWindows(2);
        QVERIFY(w);
        QCOMPARE(w->Tag, QStringLiteral(" 2"));
        QCOMPARE(ActiveEditorIndex, int16_t(2));
        QVERIFY(w->txthtml->Text().startsWith(QStringLiteral("/**\n")));
        QCOMPARE(CountOpenEditors(), int16_t(3));
    }

    // Keys that reach the main window while the new document is made, one at each event pass, wait
    // until its text is in and keeps the focus, then arrive whole where the caret stands.
    void keysTypedWhileCreatingArriveWhole() {
        // One key is typed at each event pass: End, then x, 0 and 1. OK is pressed while they are
        // still queued, and QTRY_COMPARE waits until all of them are delivered.
        frmNewEditorWindow* dlg = ShownWindow();
        dlg->imgNewEditorWindowType_Click(1);
        MainWindow().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&MainWindow()));
        TypedKeys keys;
        for (const QKeyCombination k : QList{QKeyCombination(Qt::Key_End)} + KeysOf("x01"))
            keys.typeDuringPasses({{k}});
        dlg->cmdOk_Click();
        QTRY_COMPARE(keys.waiting(), qsizetype(0));

        frmHTMLChild* w = EditorWindows(1);
        QVERIFY(w);
        const QString page = Expected(1).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const qsizetype lineEnd = page.indexOf(u'\n');
        QCOMPARE(w->txthtml->Text(), page.left(lineEnd) + QStringLiteral("x01") + page.mid(lineEnd));
        QCOMPARE(w->txthtml->SelStart(), lineEnd + 3);
    }

    // Every slot from 1 to kEditorSlotCount is marked in use. OK then shows one information box,
    // closes the window, and no slot from 0 up holds an editor.
    void allSlotsInUse() {
        for (int i = 1; i <= kEditorSlotCount; ++i)
            EditorSlotFlags[1][i] = 1;
        frmNewEditorWindow* dlg = ShownWindow();
        dlg->imgNewEditorWindowType_Click(1);
        dlg->cmdOk_Click();
        QVERIFY(!Forms<frmNewEditorWindow>::holder().isLoaded());
        QCOMPARE(msgbox_seam::History().size(), 1);
        QCOMPARE(msgbox_seam::History()[0].prompt, QStringLiteral("All 100 editor windows are in use."));
        QCOMPARE(msgbox_seam::History()[0].icon(), int(vb::vbInformation));
        for (int i = 0; i <= kEditorSlotCount; ++i)
            QVERIFY(!EditorWindows(i));
    }

    // Each label must be at least as wide as its text in its own font. The six pictures must all
    // be 32 by 37 and differ from one another, and the window must be 486 by 211.
    void windowAsDesigned() {
        frmNewEditorWindow* dlg = ShownWindow();
        QCOMPARE(dlg->windowTitle(), QStringLiteral("New Editor Window"));
        QCOMPARE(dlg->Frame1->title(), QStringLiteral("Select New Editor Window Type"));
        QCOMPARE(dlg->cmdOk->text(), QStringLiteral("Open ..."));
        QVERIFY(dlg->cmdOk->isDefault());
        QCOMPARE(dlg->cmdCancel->text(), QStringLiteral("Cancel"));
        const QStringList labels = {dlg->Label1->text(), dlg->Label2->text(), dlg->Label3->text(),
                                    dlg->Label4->text(), dlg->Label5->text(), dlg->Label6->text()};
        QCOMPARE(labels, (QStringList{"blank page", "html 4.01 strict", "html 4.01 transitional", "html 4.01 frameset",
                                      "java applet page", "java"}));
        for (QLabel* l : {dlg->Label1, dlg->Label2, dlg->Label3, dlg->Label4, dlg->Label5, dlg->Label6})
            QVERIFY2(l->width() >= l->fontMetrics().horizontalAdvance(l->text()), qPrintable(l->text()));
        for (int k = 0; k < 6; ++k) {
            QCOMPARE(dlg->imgNewEditorWindowType[k]->size(), QSize(32, 37));
            QCOMPARE(frmNewEditorWindow::KindPicture(k).size(), QSize(32, 37));
            for (int j = 0; j < k; ++j)
                QVERIFY(frmNewEditorWindow::KindPicture(k) != frmNewEditorWindow::KindPicture(j));
        }
        QCOMPARE(dlg->size(), QSize(486, 211));
    }
};

QTEST_MAIN(tst_templates)
#include "tst_templates.moc"
