// The insertion assistants in the running program: their menu entries' guard, each Generate on a real
// editor (the selection handled as the assistant's road says, carets past 32,767, the document marked
// changed), which ways out keep a window's values and which unload it, the list's openers, the table's
// colour dialog, and the exit sequence's closes.
#include "assistants/assistant_controls.h"
#include "assistants/frmInsertHorRule.h"
#include "assistants/frmInsertImage.h"
#include "assistants/frmInsertLink.h"
#include "assistants/frmInsertList.h"
#include "assistants/frmInsertTable.h"
#include "assistants/frmMetaTags.h"
#include "assistants/frmSpecialCharacters.h"
#include "assistants/insertion_assistants.h"
#include "assistants/link_text.h"
#include "assistants/list_text.h"
#include "assistants/meta_text.h"
#include "assistants/rule_text.h"
#include "assistants/table_text.h"
#include "editor/insertion.h"
#include "editor_fixture.h"
#include "main_window_fixture.h"
#include "platform/common_dialog.h"
#include "platform/folders.h"
#include "platform/units.h"
#include "platform/vb_events.h"
#include "test_support.h"

#include <QMdiArea>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

// Runs act on the window once its modal showing has started. The outcome says whether it ran and
// whether act left the window open (it is then hidden, so a faulty window cannot hang the test).
struct Shown {
    // Set once act has been given the window, so false means the window was not loaded and visible
    // when the timer fired.
    bool ran = false;
    bool leftOpen = false;
    // Holds only when act ran and closed, hid or unloaded the window.
    bool ok() const { return ran && !leftOpen; }
};

// The zero timer posts act to the event loop, which the modal showing itself runs, so act reaches
// the window while its show call is still in progress. The state is shared with the posted call so
// the caller can read it after show returns.
template <typename T> std::shared_ptr<Shown> WhenShown(std::function<void(T*)> act) {
    auto state = std::make_shared<Shown>();
    QTimer::singleShot(0, [act, state] {
        T* w = Forms<T>::holder().ifLoaded();
        if (!w || !w->isVisible()) return;
        state->ran = true;
        act(w);
        // Checks that the same window is still loaded as well as visible, because act may have
        // unloaded it. Only a window still loaded and showing counts as left open and is hidden.
        if (Forms<T>::holder().ifLoaded() == w && w->isVisible()) {
            state->leftOpen = true;
            w->hide();
        }
    });
    return state;
}

// Unloads each of the seven assistant windows, so no test sees values or controls left by the one
// before.
void UnloadAll() {
    Forms<frmInsertTable>::holder().Unload();
    Forms<frmInsertList>::holder().Unload();
    Forms<frmInsertLink>::holder().Unload();
    Forms<frmInsertHorRule>::holder().Unload();
    Forms<frmInsertImage>::holder().Unload();
    Forms<frmMetaTags>::holder().Unload();
    Forms<frmSpecialCharacters>::holder().Unload();
}

// Finds a main-window action by object name. The result is null when no action has that name.
QAction* Entry(const char* name) {
    return MainWindow().findChild<QAction*>(QString::fromLatin1(name));
}

} // namespace

class tst_assistant_windows : public QObject {
    Q_OBJECT

    TempProgramFolder prog;

private slots:
    void initTestCase() {
        // The file is installed into the temporary program folder before the main window is shown,
        // so it is in place when the program reads that folder.
        QVERIFY(prog.installBuiltFile(QStringLiteral("sc.dat")));
        main_window_fixture::Shown();
    }
    // QtTest runs this after every test function and every data row, so each row starts with no
    // assistant loaded and no editor open.
    void cleanup() {
        UnloadAll();
        editor_fixture::DropAllEditors();
    }

    // Triggers all seven menu entries with no editor open and expects none of them to load its
    // window.
    void nothingOpensWithoutAnEditor() {
        for (const char* name : {"mnuAssistantsInsertHyperlink", "mnuAssistantsInsertImage",
                                 "mnuAssistantsInsertHorRule", "mnuAssistantsInsertList", "mnuAssistantsInsertTable",
                                 "mnuAssistantsInsertMetaTag", "mnuAssitantsSpecialCharacters"})
            Entry(name)->trigger();
        QVERIFY(!Forms<frmInsertTable>::holder().isLoaded());
        QVERIFY(!Forms<frmInsertList>::holder().isLoaded());
        QVERIFY(!Forms<frmInsertLink>::holder().isLoaded());
        QVERIFY(!Forms<frmInsertHorRule>::holder().isLoaded());
        QVERIFY(!Forms<frmInsertImage>::holder().isLoaded());
        QVERIFY(!Forms<frmMetaTags>::holder().isLoaded());
        QVERIFY(!Forms<frmSpecialCharacters>::holder().isLoaded());
    }

    // Each entry's shortcut on a 40,000-character document with "cde" selected at 40,000: the text as the
    // assistant's road puts it in, the caret where that road leaves it, nothing selected, the document
    // changed.
    void generateOnARealEditor_data() {
        // Each row names the entry whose shortcut is pressed, the text that assistant should
        // insert, and how it treats the selection.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("inserted"); // as the control holds it
        QTest::addColumn<QString>("road");     // replace, before (selection kept behind), start
        // The generators build lines with CRLF; the expected text uses the editor's LF line ends,
        // so the pairs are collapsed.
        const auto lf = [](QString s) { return s.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); };
        QTest::newRow("table") << "mnuAssistantsInsertTable" << lf(assistants::table_text({})) << "replace";
        assistants::ListOptions list;
        // Two items, matching what the list window's field is given below.
        list.countText = QStringLiteral("2");
        QTest::newRow("list") << "mnuAssistantsInsertList" << lf(assistants::list_text(list)) << "replace";
        // Link type 4, the option the link window's act clicks before cmdTake.
        QTest::newRow("link") << "mnuAssistantsInsertHyperlink" << assistants::link_text(4) << "replace";
        // The window is given this URL with blanks around it, so the expected tag shows the blanks
        // trimmed.
        QTest::newRow("image") << "mnuAssistantsInsertImage"
                               << "<img src=\"https://www.example.com/a.png\" border=0>"
                               << "replace";
        // "before": the rule goes in front of the selection, and the selected text stays behind
        // it.
        QTest::newRow("rule") << "mnuAssistantsInsertHorRule" << assistants::rule_text({}) << "before";
        QTest::newRow("meta") << "mnuAssistantsInsertMetaTag"
                              << "<meta name=\"editor\" content=\"glyphweaver\">\n"
                              << "start";
        QTest::newRow("special characters") << "mnuAssitantsSpecialCharacters"
                                            << "&lt;&gt;"
                                            << "start";
    }
    // Builds a long document, selects "cde" beyond 32,767, presses the entry's shortcut and checks
    // the resulting text, caret, selection and changed flag.
    void generateOnARealEditor() {
        QFETCH(QString, entry);
        QFETCH(QString, inserted);
        QFETCH(QString, road);
        const QString line = QString(99, u'x') + u'\n';
        // Each line is 99 x's plus a newline, 100 characters, so 400 lines make 40,000 characters
        // before "abcdefg".
        const QString before = line.repeated(400);
        frmHTMLChild* w = editor_fixture::OpenDocument(before + QStringLiteral("abcdefg"));
        QVERIFY(w);
        // The active editor's slot, read later to find its changed flag in EditorSlotFlags.
        const int slot = ActiveEditorIndex;
        // p is 40,002, the offset of "c". The check keeps the caret beyond the 16-bit signed
        // range, so a value squeezed through such a type would show up.
        const int p = before.size() + 2;
        QVERIFY(p > 32767);
        w->txthtml->setSelStart(p);
        w->txthtml->setSelLength(3);
        QApplication::setActiveWindow(&MainWindow()); // a closed dialog leaves no window active here
        // The subwindow is activated and the editor focused so that the key sequence reaches the
        // editor's shortcut handling.
        MainWindow().mdiArea->setActiveSubWindow(w->subWindow());
        w->txthtml->setFocus();
        // Lets the activation and focus changes take effect before the key is sent.
        QCoreApplication::processEvents();
        std::shared_ptr<Shown> shown;
        // Arms the act for the window this entry opens; it fills fields where needed and takes the
        // Generate button.
        if (entry == "mnuAssistantsInsertTable")
            shown = WhenShown<frmInsertTable>([](frmInsertTable* d) { d->cmdOk->click(); });
        else if (entry == "mnuAssistantsInsertList")
            shown = WhenShown<frmInsertList>([](frmInsertList* d) {
                d->txtNoOfItems->setText(QStringLiteral("2"));
                d->cmdOk->click();
            });
        else if (entry == "mnuAssistantsInsertHyperlink")
            shown = WhenShown<frmInsertLink>([](frmInsertLink* d) {
                // Option 4 and cmdTake prepare the link that cmdOk inserts; the row expects
                // link_text(4).
                d->optLinkType[4]->click();
                d->cmdTake->click();
                d->cmdOk->click();
            });
        else if (entry == "mnuAssistantsInsertImage")
            shown = WhenShown<frmInsertImage>([](frmInsertImage* d) {
                // Option 1 is the source that takes the URL typed below.
                d->optImageSource[1]->click();
                d->txtReferenceToURL->setText(QStringLiteral(" https://www.example.com/a.png "));
                d->cmdOk->click();
            });
        else if (entry == "mnuAssistantsInsertHorRule")
            shown = WhenShown<frmInsertHorRule>([](frmInsertHorRule* d) { d->cmdOk->click(); });
        else if (entry == "mnuAssistantsInsertMetaTag")
            shown = WhenShown<frmMetaTags>([](frmMetaTags* d) { d->cmdOk->click(); });
        else
            shown = WhenShown<frmSpecialCharacters>([](frmSpecialCharacters* d) {
                // Cells are 36 wide, so x = 8 * 36 + 1 = 289 lies one pixel inside the ninth cell
                // and 325 inside the tenth.
                d->picSpecialCharacters_MouseDown(vb::vbRightButton, 0, 8 * 36 + 1, 1); // cell 9, "<"
                d->picSpecialCharacters_MouseDown(vb::vbRightButton, 0, 9 * 36 + 1, 1); // cell 10, ">"
                d->cmdInsertCodeIntoEditor->click();
                QVERIFY(d->isVisible()); // stays open for more insertions
                // Cancel closes the window after the insertion, so shown->ok() can hold.
                d->cmdCancel->click();
            });
        // The entry's shortcut, pressed in the editor's text.
        const QKeySequence key = Entry(entry.toLatin1().constData())->shortcut();
        QVERIFY(!key.isEmpty());
        // Sending the shortcut opens the window modally; the armed act runs inside that showing,
        // and the call returns once the window is gone.
        QTest::keySequence(w->txthtml, key);
        // Fails both when the window never showed and when act left it open.
        QVERIFY(shown->ok());

        const QString text = w->txthtml->Text();
        int caret = 0;
        // With "replace", "cde" is gone: "ab", the inserted text, then "fg". The caret ends right
        // after the insertion.
        if (road == "replace") {
            QCOMPARE(text, before + QStringLiteral("ab") + inserted + QStringLiteral("fg"));
            caret = p + inserted.size();
        } else if (road == "before") {
            QCOMPARE(text, before + QStringLiteral("ab") + inserted + QStringLiteral("cdefg"));
            // With "before", the caret also passes the kept "cde". For a rule of n characters it
            // ends at 40,002 + n + 3.
            caret = p + inserted.size() + 3;
        } else {
            // With "start", the text reads like "before", but the caret stops right after the
            // inserted text, in front of "cde".
            QCOMPARE(text, before + QStringLiteral("ab") + inserted + QStringLiteral("cdefg"));
            caret = p + inserted.size();
        }
        QCOMPARE(w->txthtml->SelStart(), caret);
        QCOMPARE(w->txthtml->SelLength(), 0);
        // The slot's flag in row 2 of EditorSlotFlags is 1 once the document counts as changed.
        QCOMPARE(EditorSlotFlags[2][slot], int16_t(1));
    }

    // An empty link field has nothing to insert: the selected text stays selected and in place. Blanks
    // are a link text like any other and replace the selection.
    void linkGenerate_data() {
        // Each row gives the link field's text and the expected text and selection after Generate
        // on "abcdefg" with "cde" selected.
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::newRow("empty keeps the selection") << QString() << "abcdefg" << 2 << 3;
        // Two blanks replace "cde", giving "ab  fg" with the caret at 2 + 2 = 4.
        QTest::newRow("blanks replace it") << "  "
                                           << "ab  fg" << 4 << 0;
        // "<a>" replaces "cde"; the caret lands at 2 + 3 = 5.
        QTest::newRow("a link replaces it") << "<a>"
                                            << "ab<a>fg" << 5 << 0;
    }
    void linkGenerate() {
        QFETCH(QString, link);
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        frmHTMLChild* w = editor_fixture::OpenDocument(QStringLiteral("abcdefg"));
        QVERIFY(w);
        w->txthtml->setSelStart(2);
        w->txthtml->setSelLength(3);
        // get() loads the window without showing it, so Generate runs here without the modal path.
        frmInsertLink* d = Forms<frmInsertLink>::holder().get();
        d->txtLink->setText(link);
        d->cmdOk->click();
        QCOMPARE(w->txthtml->Text(), text);
        QCOMPARE(w->txthtml->SelStart(), selStart);
        QCOMPARE(w->txthtml->SelLength(), selLength);
        // Whatever the row, the window is not visible after Generate.
        QVERIFY(!d->isVisible());
    }

    // Which ways out keep a window (and so its values) and which unload it.
    void hideOrUnload_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("kept");
        // Generate keeps table, list, link and image but unloads rule and meta. Cancel keeps
        // table, link and meta and unloads the others. The close box unloads every window.
        QTest::newRow("table generate") << "table"
                                        << "generate" << true;
        QTest::newRow("table cancel") << "table"
                                      << "cancel" << true;
        QTest::newRow("table close box") << "table"
                                         << "close" << false;
        QTest::newRow("list generate") << "list"
                                       << "generate" << true;
        QTest::newRow("list cancel") << "list"
                                     << "cancel" << false;
        QTest::newRow("list close box") << "list"
                                        << "close" << false;
        QTest::newRow("link generate") << "link"
                                       << "generate" << true;
        QTest::newRow("link cancel") << "link"
                                     << "cancel" << true;
        QTest::newRow("link close box") << "link"
                                        << "close" << false;
        QTest::newRow("rule generate") << "rule"
                                       << "generate" << false;
        QTest::newRow("rule cancel") << "rule"
                                     << "cancel" << false;
        QTest::newRow("rule close box") << "rule"
                                        << "close" << false;
        QTest::newRow("image generate") << "image"
                                        << "generate" << true;
        QTest::newRow("image cancel") << "image"
                                      << "cancel" << false;
        QTest::newRow("image close box") << "image"
                                         << "close" << false;
        QTest::newRow("meta generate") << "meta"
                                       << "generate" << false;
        QTest::newRow("meta cancel") << "meta"
                                     << "cancel" << true;
        QTest::newRow("meta close box") << "meta"
                                        << "close" << false;
        QTest::newRow("special characters close") << "special"
                                                  << "cancel" << false;
        QTest::newRow("special characters close box") << "special"
                                                      << "close" << false;
    }
    void hideOrUnload() {
        QFETCH(QString, window);
        QFETCH(QString, way);
        QFETCH(bool, kept);
        QVERIFY(editor_fixture::OpenDocument(QStringLiteral("text")));
        const QString marker = QStringLiteral("42"); // fits every field (the list's hold two characters)
        // Each window: its showing, a field that carries the marker, its two buttons.
        const auto run = [&](auto* tag, auto field, auto ok, auto cancel, std::function<void()> show) {
            using T = std::remove_pointer_t<decltype(tag)>;
            // Types the marker into the field before leaving, so a kept window can show that its
            // values survived.
            const auto first = WhenShown<T>([&](T* d) {
                field(d)->setText(marker);
                if (way == "generate")
                    ok(d)->click();
                else if (way == "cancel")
                    cancel(d)->click();
                else
                    d->close();
            });
            show();
            QVERIFY(first->ok());
            FormHolder<T>& h = Forms<T>::holder();
            // A kept window stays loaded in its holder; any other way out must leave the holder
            // empty.
            QCOMPARE(h.isLoaded(), kept);
            if (!kept) return;
            // Shown again, the window has its last values.
            QString seen;
            // Showing again reuses the loaded window, whose field should still hold the marker.
            const auto again = WhenShown<T>([&](T* d) {
                seen = field(d)->text();
                // The close box ends the second showing so that again->ok() holds.
                d->close();
            });
            show();
            QVERIFY(again->ok());
            QCOMPARE(seen, marker);
        };
        using namespace assistants;
        // Each branch passes the window's type, the field that carries the marker, its Generate
        // and Cancel buttons, and its opener.
        if (window == "table")
            run((frmInsertTable*)nullptr, [](frmInsertTable* d) { return d->txtTableWidth; },
                [](frmInsertTable* d) { return d->cmdOk; }, [](frmInsertTable* d) { return d->cmdCancel; },
                ShowInsertTable);
        else if (window == "list")
            run((frmInsertList*)nullptr, [](frmInsertList* d) { return d->txtNoOfItems; },
                [](frmInsertList* d) { return d->cmdOk; }, [](frmInsertList* d) { return d->cmdCancel; },
                ShowInsertListFromMenu);
        else if (window == "link")
            run((frmInsertLink*)nullptr, [](frmInsertLink* d) { return d->txtLink; },
                [](frmInsertLink* d) { return d->cmdOk; }, [](frmInsertLink* d) { return d->cmdCancel; },
                ShowInsertHyperlink);
        else if (window == "rule")
            run((frmInsertHorRule*)nullptr, [](frmInsertHorRule* d) { return d->txtWidth; },
                [](frmInsertHorRule* d) { return d->cmdOk; }, [](frmInsertHorRule* d) { return d->cmdCancel; },
                ShowInsertHorRule);
        else if (window == "image")
            run((frmInsertImage*)nullptr, [](frmInsertImage* d) { return d->txtAlternativeText; },
                [](frmInsertImage* d) { return d->cmdOk; }, [](frmInsertImage* d) { return d->cmdCancel; },
                ShowInsertImage);
        else if (window == "meta")
            run((frmMetaTags*)nullptr, [](frmMetaTags* d) { return d->txtMetaTags[0]; },
                [](frmMetaTags* d) { return d->cmdOk; }, [](frmMetaTags* d) { return d->cmdCancel; },
                ShowInsertMetaTags);
        else
            run((frmSpecialCharacters*)nullptr, [](frmSpecialCharacters* d) { return d->txtCodeContainer; },
                [](frmSpecialCharacters* d) { return d->cmdCancel; },
                [](frmSpecialCharacters* d) { return d->cmdCancel; }, ShowSpecialCharacters);
    }

    // The menu always opens the list assistant on "Unsorted list", keeping the other values; the tag
    // toolbar's cells also set the numbering frame.
    void listOpeners() {
        // An empty document is enough for the list assistant to open.
        QVERIFY(editor_fixture::OpenDocument(QString()));
        bool bothFrames = false;
        // The first menu showing has both frames enabled. It then picks list type 1, numbering
        // style 2 and three items and generates, which keeps the window loaded.
        auto s0 = WhenShown<frmInsertList>([&](frmInsertList* d) {
            bothFrames = d->fraBulletType->isEnabled() && d->fraNumberingStyle->isEnabled();
            d->optListType[1]->click();
            d->optNumberingStyle[2]->click();
            d->txtNoOfItems->setText(QStringLiteral("3"));
            d->cmdOk->click();
        });
        Entry("mnuAssistantsInsertList")->trigger();
        QVERIFY(s0->ok());
        QVERIFY(bothFrames);
        int type = -1, style = -1;
        QString count;
        bool numbering = true;
        // The second menu showing should be back on type 0 with the numbering frame off, while
        // style 2 and the count "3" remain.
        auto s1 = WhenShown<frmInsertList>([&](frmInsertList* d) {
            type = d->optListType.Selected();
            style = d->optNumberingStyle.Selected();
            count = d->txtNoOfItems->text();
            numbering = d->fraNumberingStyle->isEnabled();
            d->cmdOk->click();
        });
        Entry("mnuAssistantsInsertList")->trigger();
        QVERIFY(s1->ok());
        QCOMPARE(type, 0);
        QCOMPARE(style, 2);
        QCOMPARE(count, QStringLiteral("3"));
        QVERIFY(!numbering);

        auto s2 = WhenShown<frmInsertList>([&](frmInsertList* d) {
            type = d->optListType.Selected();
            numbering = d->fraNumberingStyle->isEnabled();
            d->cmdOk->click();
        });
        // ShowInsertList(1) opens on type 1 with the numbering frame enabled.
        assistants::ShowInsertList(1);
        QVERIFY(s2->ok());
        QCOMPARE(type, 1);
        QVERIFY(numbering);
        // Unloading first makes ShowInsertList(0) start from a freshly loaded window, which must
        // open on type 0 with numbering disabled.
        Forms<frmInsertList>::holder().Unload();
        auto s3 = WhenShown<frmInsertList>([&](frmInsertList* d) {
            type = d->optListType.Selected();
            numbering = d->fraNumberingStyle->isEnabled();
            d->cmdCancel->click();
        });
        assistants::ShowInsertList(0);
        QVERIFY(s3->ok());
        QCOMPARE(type, 0);
        QVERIFY(!numbering);
    }

    // Each window reads its controls into the generator's options.
    void controlsReachTheGenerator() {
        // The window is loaded but never shown; the controls are set directly and Options() feeds
        // table_text.
        frmInsertTable* t = Forms<frmInsertTable>::holder().get();
        t->lstRows->setCurrentRow(0);
        t->lstCols->setCurrentRow(2);
        t->chkSetTableWidth->click();
        t->txtTableWidth->setText(QStringLiteral("50"));
        // Row 1 of the measurement list turns the width of 50 into "50%" in the tag.
        t->lstTableWidthMeasurement->setCurrentRow(1);
        t->chkSetTableHeight->click();
        t->txtTableHeight->setText(QStringLiteral("9"));
        t->optBorder[1]->click();
        t->lstBorderWidth->setCurrentRow(4);
        t->optCellspacing[1]->click();
        t->lstCellspacingThick->setCurrentRow(0);
        t->lstBorderRules->setCurrentRow(4);
        t->lstCellpaddingRules->setCurrentRow(1);
        t->optTableBackgroundColor[1]->click();
        const QString table = assistants::table_text(t->Options());
        // Only the opening tag is compared, up to the first CR. Width, height, border 5, spacing
        // 1, frame and rules follow from the list rows chosen above.
        QCOMPARE(table.left(table.indexOf(u'\r')),
                 QStringLiteral("<table  bgcolor=\"#FFFFFF\" Width=\"50%\" Height=\"9\" "
                                "Border=\"5\" Cellspacing=\"1\" frame=\"hsides\" "
                                "rules=\"rows\">"));
        // lstRows row 0 and lstCols row 2 give one row of three cells, so three <td>.
        QCOMPARE(table.count(QStringLiteral("<td>")), 3);

        frmInsertList* l = Forms<frmInsertList>::holder().get();
        l->optListType[1]->click();
        // Numbering style 3 with the ordered type gives type="a"; compact and start 5 follow the
        // box and field.
        l->optNumberingStyle[3]->click();
        l->chkCompact->click();
        l->txtStartValue->setText(QStringLiteral("5"));
        l->txtNoOfItems->setText(QStringLiteral("1"));
        QCOMPARE(assistants::list_text(l->Options()),
                 QStringLiteral("<ol compact type=\"a\" start=\"5\">\r\n\t<li>\r\n\t</li>\r\n</ol>"));
        // Switching to the unordered type with bullet 2 gives type="disc", and the text no longer
        // carries compact or start.
        l->optListType[0]->click();
        l->optBulletType[2]->click();
        QCOMPARE(assistants::list_text(l->Options()),
                 QStringLiteral("<ul type=\"disc\">\r\n\t<li>\r\n\t</li>\r\n</ul>"));

        frmInsertHorRule* r = Forms<frmInsertHorRule>::holder().get();
        r->txtWidth->setText(QStringLiteral("50"));
        r->txtSize->setText(QStringLiteral("3"));
        // Align option 2 gives align=right; the width of 50 is written as a percentage.
        r->optAlign[2]->click();
        r->chkNoShade->click();
        QCOMPARE(assistants::rule_text(r->Options()), QStringLiteral("<hr WIDTH=\"50%\" Size=3 align=right Noshade>"));

        frmMetaTags* m = Forms<frmMetaTags>::holder().get();
        // Box 9 adds a Set-Cookie line after the editor line; the field's surrounding blanks are
        // trimmed from "id=7".
        m->chkMetaTags[9]->click();
        m->txtMetaTags[9]->setText(QStringLiteral(" id=7 "));
        QCOMPARE(assistants::meta_text(m->Options()),
                 QStringLiteral("<meta name=\"editor\" content=\"glyphweaver\">\r\n<meta http-equiv=\"Set-Cookie\" "
                                "content=\"id=7; expires=Friday, 31-Dec-02 23:59:59 GMT; path=/\">\r\n"));
    }

    void tableColourDialog() {
        frmInsertTable* d = Forms<frmInsertTable>::holder().get();
        d->optTableBackgroundColor[1]->click();
        QVERIFY(d->cmdSelectTableBackgroundColor->isEnabled());
        // A cancelled colour dialog leaves the text at FFFFFF.
        dialog_seam::QueueCancel();
        d->cmdSelectTableBackgroundColor->click();
        QCOMPARE(d->txtSelectTableBackgroundColor->text(), QStringLiteral("FFFFFF"));
        dialog_seam::Answer a;
        a.accepted = true;
        // Each channel is written as two hex digits, so (1, 2, 3) gives "010203". The field's base
        // colour follows the choice.
        a.color = units::RGB(1, 2, 3);
        dialog_seam::Queue(a);
        d->cmdSelectTableBackgroundColor->click();
        QCOMPARE(d->txtSelectTableBackgroundColor->text(), QStringLiteral("010203"));
        QCOMPARE(d->txtSelectTableBackgroundColor->palette().color(QPalette::Base), QColor(1, 2, 3));
        // A third answer, pure red, shows that Options() picks up the latest choice as text and
        // that the background is set.
        a.color = units::RGB(255, 0, 0);
        dialog_seam::Queue(a);
        d->cmdSelectTableBackgroundColor->click();
        QCOMPARE(d->Options().backgroundText, QStringLiteral("FF0000"));
        QVERIFY(d->Options().background);
    }

    void tableInitialState() {
        frmInsertTable* d = Forms<frmInsertTable>::holder().get();
        // The rows list offers 200 counts, the last being "200".
        QCOMPARE(d->lstRows->count(), 200);
        QCOMPARE(d->lstRows->item(199)->text(), QStringLiteral("200"));
        QCOMPARE(d->lstBorderRules->count(), 8);
        QCOMPARE(d->lstCellpaddingRules->count(), 5);
        QCOMPARE(d->lstTableWidthMeasurement->count(), 2);
        QVERIFY(!d->txtTableWidth->isEnabled() && !d->lstTableWidthMeasurement->isEnabled());
        QVERIFY(!d->lstBorderWidth->isEnabled() && !d->lstCellspacingThick->isEnabled());
        // An untouched window produces the same table as default options.
        QCOMPARE(assistants::table_text(d->Options()), assistants::table_text({}));
        d->chkSetTableWidth->click();
        QVERIFY(d->txtTableWidth->isEnabled() && d->lstTableWidthMeasurement->isEnabled());
    }

    // Every list of the table window keeps one selected entry: Ctrl+click and Ctrl+Space on it, and a
    // press beside the entries, leave it selected; a click on another entry still moves the choice.
    void tableListsKeepOneEntry_data() {
        QTest::addColumn<QString>("list");
        for (const char* name : {"lstRows", "lstCols", "lstTableWidthMeasurement", "lstTableHeightMeasurement",
                                 "lstBorderWidth", "lstCellspacingThick", "lstBorderRules", "lstCellpaddingRules"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void tableListsKeepOneEntry() {
        QFETCH(QString, list);
        frmInsertTable* d = Forms<frmInsertTable>::holder().get();
        // The boxes and options enable all eight lists, since a disabled list would take no
        // clicks.
        d->chkSetTableWidth->click();
        d->chkSetTableHeight->click();
        d->optBorder[1]->click();
        d->optCellspacing[1]->click();
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        const QMap<QString, QListWidget*> lists = {{"lstRows", d->lstRows},
                                                   {"lstCols", d->lstCols},
                                                   {"lstTableWidthMeasurement", d->lstTableWidthMeasurement},
                                                   {"lstTableHeightMeasurement", d->lstTableHeightMeasurement},
                                                   {"lstBorderWidth", d->lstBorderWidth},
                                                   {"lstCellspacingThick", d->lstCellspacingThick},
                                                   {"lstBorderRules", d->lstBorderRules},
                                                   {"lstCellpaddingRules", d->lstCellpaddingRules}};
        QListWidget* l = lists.value(list);
        QVERIFY(l);
        QVERIFY(l->isEnabled());
        const int chosen = assistants::ListIndex(l);
        QVERIFY(chosen >= 0);
        l->scrollToItem(l->item(chosen));
        const QPoint onChosen = l->visualItemRect(l->item(chosen)).center();
        // A Ctrl+click on the chosen entry would normally deselect it in a list view; the choice
        // must survive.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::ControlModifier, onChosen);
        QCOMPARE(assistants::ListIndex(l), chosen);
        l->setFocus();
        QTest::keyClick(l, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(assistants::ListIndex(l), chosen);
        const QRect last = l->visualItemRect(l->item(l->count() - 1));
        // A press beside the entries is tried only when the viewport has at least 4 free pixels
        // below the last entry.
        if (last.bottom() + 4 < l->viewport()->height()) {
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(4, last.bottom() + 3));
            QCOMPARE(assistants::ListIndex(l), chosen);
        }
        // Any other entry will do: 1 when the choice is 0, otherwise 0.
        const int other = chosen == 0 ? 1 : 0;
        l->scrollToItem(l->item(other));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          l->visualItemRect(l->item(other)).center());
        QCOMPARE(assistants::ListIndex(l), other);
        d->hide();
    }

    // With no editor, Generate leaves the meta window visible and does not ask for it to be
    // unloaded.
    void metaGenerateWithoutEditorStaysOpen() {
        frmMetaTags* d = Forms<frmMetaTags>::holder().get();
        d->show();
        d->cmdOk->click();
        QVERIFY(d->isVisible());
        QVERIFY(!d->UnloadRequested());
        d->hide();
    }

    // Two clicks on box 0 leave its field disabled. Clicks on box 7 leave txtSeconds enabled, and
    // box 8 ends checked but disabled.
    void metaBoxesEnableTheirField() {
        frmMetaTags* d = Forms<frmMetaTags>::holder().get();
        QVERIFY(d->txtMetaTags[0]->isEnabled());
        d->chkMetaTags[0]->click();
        d->chkMetaTags[0]->click();
        QVERIFY(!d->txtMetaTags[0]->isEnabled());
        d->chkMetaTags[7]->click();
        d->chkMetaTags[7]->click();
        QVERIFY(d->txtSeconds->isEnabled()); // only the field with the box's index follows it
        QVERIFY(d->chkMetaTags[8]->isChecked() && !d->chkMetaTags[8]->isEnabled());
    }
};

// QTEST_MAIN creates the application and runs the slots in declaration order, between initTestCase
// and cleanup.
QTEST_MAIN(tst_assistant_windows)
#include "tst_assistant_windows.moc"
