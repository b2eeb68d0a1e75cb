// The quickbar and the quickbar editor.
#include "construction_files.h"
#include "constructions/constructions_windows.h"
#include "constructions/frmQuickBar.h"
#include "constructions/frmQuickbarEditor.h"
#include "editor_fixture.h"
#include "main_window_fixture.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/picture_box.h"
#include "platform/vb_timer.h"
#include "shell/preferences.h"
#include "test_support.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

using construction_files::QuickbarKey;
using construction_files::Record;

namespace {

// Four self-built constructions: three entries and a section.
QByteArray constructionsFile() {
    // Keys aaaa, aabb and aacc name the three entries and aadd names Folder, whose empty source
    // makes it a section. Third's source holds "\r\n", while the inserts below expect
    // "<p>3\n</p>", so the line break reaches the editor as a bare "\n".
    return Record("First", "<p>one</p>", "aa", "aaaa") + Record("Second", "<p>two</p>", "aa", "aabb") +
           Record("Third", "<p>3\r\n</p>", "aa", "aacc") + Record("Folder", "", "aa", "aadd");
}

// Concatenates one QuickbarKey record per key, in list order. An empty list gives an empty byte
// array, which writeQuickbar stores as an empty quickbar file (the "none" row of firstEntryRule).
QByteArray keys(const QStringList& list) {
    QByteArray out;
    for (const QString& k : list)
        out += QuickbarKey(k);
    return out;
}

// Item texts in row order, so the editor's list can be compared with an expected QStringList.
QStringList listTexts(const QListWidget* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

} // namespace

class tst_quickbar : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog;
    // Set once in initTestCase and shared by every test; the per-test cleanup unloads only the
    // quickbar and the editors, never this window.
    mdiMain* m = nullptr;

    // A failing QVERIFY here only returns from this helper, but it still marks the calling test as
    // failed.
    void writeQuickbar(const QStringList& list) {
        QVERIFY(prog->writeFile(QStringLiteral("htCon0003.htf"), keys(list)));
    }

    // Reads htCon0003.htf back as fixed-length records; a trailing piece shorter than kLength is
    // ignored, and each key is trimmed of surrounding blanks before it is compared.
    QStringList storedKeys() {
        const QByteArray bytes = prog->readFile(QStringLiteral("htCon0003.htf"));
        QStringList out;
        for (int i = 0; i + QuickbarKeyRecord::kLength <= bytes.size(); i += QuickbarKeyRecord::kLength)
            out << QuickbarKeyRecord::decode(bytes.mid(i, QuickbarKeyRecord::kLength)).NodeKey.trimmed();
        return out;
    }

    // Goes through the View menu entry exactly as the user does, and returns null if that did not
    // load the form.
    frmQuickBar* quickbar() {
        m->mnuViewQuickBar->trigger();
        return Forms<frmQuickBar>::holder().ifLoaded();
    }

    // Opens the editor through its menu entry and runs `work` while it is shown.
    void withEditor(const std::function<void(frmQuickbarEditor*)>& work) {
        // The work is queued before the menu entry is triggered, so it can only run inside the
        // event loop that is spinning while the editor is up. If trigger() returned without one,
        // `ran` would stay false and the check below would fail.
        bool ran = false;
        QTimer::singleShot(0, this, [&] {
            frmQuickbarEditor* e = Forms<frmQuickbarEditor>::holder().ifLoaded();
            if (!e) return;
            ran = true;
            work(e);
            // Closes the editor unless the work already unloaded or hid it (Escape, or an unload
            // during the delete).
            if (Forms<frmQuickbarEditor>::holder().isLoaded() && e->isVisible()) e->cmdClose->click();
        });
        m->mnuViewQuickBarEditor->trigger();
        QVERIFY(ran);
        // Closing must unload the form, not just hide it.
        QVERIFY(!Forms<frmQuickbarEditor>::holder().isLoaded());
    }

private slots:
    void initTestCase() {
        prog = std::make_unique<TempProgramFolder>();
        m = &main_window_fixture::ShownWithoutDatabaseLoad();
    }

    void init() {
        // Each test starts from a fresh program folder holding the four constructions; the
        // quickbar file is written by the test itself.
        main_window_fixture::FreshProgramFolder(prog);
        QVERIFY(prog->writeFile(QStringLiteral("htCon0002.htf"), constructionsFile()));
    }

    void cleanup() {
        // Unloading both forms here makes the next test's quickbar read its lists again from the
        // files that test writes.
        constructions::UnloadQuickBar();
        editor_fixture::DropAllEditors();
    }

    void cleanupTestCase() { UnloadMainWindow(); }

    // A key whose construction is gone gives no entry; each entry inserts its own construction.
    void entriesStandForTheirOwnKeys() {
        // aazz has no construction, so the combo shows only First and Third, and index 1 is Third.
        writeQuickbar({"aaaa", "aazz", "aacc"});
        frmQuickBar* q = quickbar();
        QVERIFY(q && q->isVisible());
        QCOMPARE(q->windowTitle(), QStringLiteral("Quick Bar"));
        QCOMPARE(q->cboQuickbar->count(), 2);
        QCOMPARE(q->cboQuickbar->itemText(1), QStringLiteral("Third"));
        QCOMPARE(q->cboQuickbar->currentIndex(), 0); // two or more entries: the first is chosen

        // The caret at 1 lies between "a" and "b".
        frmHTMLChild* w = editor_fixture::OpenDocument(QStringLiteral("ab"));
        QVERIFY(w);
        w->txthtml->setSelStart(1);
        q->cboQuickbar->setCurrentIndex(1);
        q->cmdPaste->click();
        // The 9 characters of "<p>3\n</p>" go in at 1, so the caret ends at 1 + 9 = 10.
        QCOMPARE(w->txthtml->Text(), QStringLiteral("a<p>3\n</p>b"));
        QCOMPARE(w->txthtml->SelStart(), 10);
        QVERIFY(EditorSlotFlags[2][w->Slot()] != 0);
        QCOMPARE(q->cboQuickbar->currentIndex(), 1); // stays chosen: Insert can be pressed again
        q->cmdPaste->click();
        QCOMPARE(w->txthtml->Text(), QStringLiteral("a<p>3\n</p><p>3\n</p>b"));
    }

    // Ctrl+Q chooses the first entry only where there are two or more; with one entry nothing is chosen and
    // Insert inserts nothing until the user picks it. Ctrl+Q again, after the user picked the last entry,
    // goes back to the first by the same rule.
    void firstEntryRule_data() {
        // Each row gives the stored keys, the combo index Ctrl+Q should choose, and the source of
        // the first entry, which is used for the insert after the user picks the last entry.
        QTest::addColumn<QStringList>("quickbarKeys");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("first"); // the source of the first entry
        QTest::newRow("none") << QStringList{} << -1 << "";
        QTest::newRow("one") << QStringList{"aabb"} << -1 << "<p>two</p>";
        QTest::newRow("two") << QStringList{"aabb", "aaaa"} << 0 << "<p>two</p>";
        // The entries are Third and First, so the first entry's source is Third's.
        QTest::newRow("three, one key without a construction")
            << QStringList{"aazz", "aacc", "aaaa"} << 0 << "<p>3\n</p>";
        // Two entries made of one key: the rule counts entries.
        QTest::newRow("one key stored twice") << QStringList{"aaaa", "aaaa"} << 0 << "<p>one</p>";
    }
    void firstEntryRule() {
        QFETCH(QStringList, quickbarKeys);
        QFETCH(int, chosen);
        QFETCH(QString, first);
        writeQuickbar(quickbarKeys);
        frmHTMLChild* w = editor_fixture::OpenDocument(QStringLiteral("ab"));
        QVERIFY(w);
        w->txthtml->setSelStart(1);
        // The main window is activated and events are processed before the key click, so Ctrl+Q
        // reaches the main window's shortcut rather than the quickbar that may be active.
        const auto ctrlQ = [this] {
            m->activateWindow();
            QCoreApplication::processEvents();
            QTest::keyClick(m, Qt::Key_Q, Qt::ControlModifier);
            return Forms<frmQuickBar>::holder().ifLoaded();
        };
        frmQuickBar* q = ctrlQ();
        QVERIFY(q && q->isVisible());
        QCOMPARE(q->cboQuickbar->currentIndex(), chosen);
        q->cmdPaste->click();
        // An insert only adds text when the first entry was chosen. With one entry (index -1)
        // nothing goes in.
        const QString inserted = chosen == 0 ? first : QString();
        QCOMPARE(w->txthtml->Text(), QStringLiteral("a") + inserted + QStringLiteral("b"));

        const int last = q->cboQuickbar->count() - 1;
        // With no entries there is nothing to pick, so the second half of the test is skipped.
        if (last < 0) return;
        q->cboQuickbar->setCurrentIndex(last); // the user picks the last entry
        QCOMPARE(ctrlQ(), q);
        // With one entry the user's pick is index 0 as well, so both cases land on 0.
        QCOMPARE(q->cboQuickbar->currentIndex(), 0); // the first again, or the only entry as the user picked it
        q->cmdPaste->click();
        QCOMPARE(w->txthtml->Text(), QStringLiteral("a") + inserted + first + QStringLiteral("b"));
        // Example for the "two" row: 1 + 10 + 10 = 21, right after the second "<p>two</p>".
        QCOMPARE(w->txthtml->SelStart(), 1 + int(inserted.size() + first.size()));
    }

    // Insert replaces the selection, or goes in at the caret, and leaves the caret after the source.
    void insertion_data() {
        QTest::addColumn<QStringList>("quickbarKeys");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("selection");
        // Replacing "hello" (0..5) with the 10-character "<p>two</p>" leaves the caret at 10 with
        // no selection. At caret 5 the same source ends at 15.
        QTest::newRow("over a selection") << QStringList{"aabb", "aaaa"} << 0 << 5 << "<p>two</p> text" << 10 << 0;
        QTest::newRow("at the caret") << QStringList{"aabb", "aaaa"} << 5 << 0 << "hello<p>two</p> text" << 15 << 0;
        // A section has no source: the selection stays as it was.
        QTest::newRow("section") << QStringList{"aadd", "aaaa"} << 0 << 5 << "hello text" << 0 << 5;
    }
    void insertion() {
        QFETCH(QStringList, quickbarKeys);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, selection);
        writeQuickbar(quickbarKeys);
        frmHTMLChild* w = editor_fixture::OpenDocument(QStringLiteral("hello text"));
        QVERIFY(w);
        w->txthtml->setSelStart(selStart);
        w->txthtml->setSelLength(selLength);
        frmQuickBar* q = quickbar();
        // Two entries are stored in every row, so opening the quickbar chooses the first.
        QCOMPARE(q->cboQuickbar->currentIndex(), 0);
        q->cmdPaste->click();
        QCOMPARE(w->txthtml->Text(), text);
        QCOMPARE(w->txthtml->SelStart(), caret);
        QCOMPARE(w->txthtml->SelLength(), selection);
    }

    // The only entry is picked by hand, since one entry alone is not chosen on opening. The insert
    // must not open an editor or close the quickbar.
    void insertWithoutAnEditorDoesNothing() {
        writeQuickbar({"aaaa"});
        frmQuickBar* q = quickbar();
        q->cboQuickbar->setCurrentIndex(0);
        q->cmdPaste->click();
        QVERIFY(!AnyEditorOpen());
        QVERIFY(q->isVisible());
    }

    // The program folder's constructions name aaaa "First" and its quickbar file holds one key.
    // "There" and a count of 2 show that both the constructions and the key list are read from the
    // other data path.
    void listsComeFromTheDataFolder() {
        QTemporaryDir other;
        PreferencesRecord r = preferences::InstalledDefaults();
        r.UseOtherDataPath = vbTrue;
        r.OtherDataPath = other.path();
        QVERIFY(prog->writeFile(QStringLiteral("preferences.dat"), r.encode()));
        writeQuickbar({"aaaa"});
        QVERIFY(test_support::WriteFile(other.filePath(QStringLiteral("htCon0002.htf")),
                                        Record("There", "<i>", "aa", "aaaa")));
        QVERIFY(test_support::WriteFile(other.filePath(QStringLiteral("htCon0003.htf")), keys({"aaaa", "aaaa"})));
        QCOMPARE(quickbar()->cboQuickbar->itemText(0), QStringLiteral("There"));
        QCOMPARE(quickbar()->cboQuickbar->count(), 2);
    }

    // Deleting the entry at `row` of the editor's list: the keys left in the file and the entry chosen
    // afterwards.
    void editorDelete_data() {
        // Columns: stored keys, the row the user picks, the keys left in the file, the texts the
        // list then shows, and the row chosen afterwards.
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("chosen");
        QTest::newRow("first") << QStringList{"aaaa", "aabb", "aacc"} << 0 << QStringList{"aabb", "aacc"}
                               << QStringList{"Second", "Third"} << 0;
        // Deleting the last row chooses the new last row.
        QTest::newRow("last") << QStringList{"aaaa", "aabb", "aacc"} << 2 << QStringList{"aaaa", "aabb"}
                              << QStringList{"First", "Second"} << 1;
        // The second entry stands for the third key: the missing construction's key stays.
        QTest::newRow("after a missing construction")
            << QStringList{"aaaa", "aazz", "aacc"} << 1 << QStringList{"aaaa", "aazz"} << QStringList{"First"} << 0;
        // The list shows Second, First, Second; deleting row 0 removes every stored aabb, not just
        // the first copy.
        QTest::newRow("a key stored twice")
            << QStringList{"aabb", "aaaa", "aabb"} << 0 << QStringList{"aaaa"} << QStringList{"First"} << 0;
        // The list ends empty with no row chosen.
        QTest::newRow("the only one") << QStringList{"aaaa"} << 0 << QStringList{} << QStringList{} << -1;
        // With row -1 the delete removes nothing.
        QTest::newRow("nothing chosen") << QStringList{"aaaa", "aabb"} << -1 << QStringList{"aaaa", "aabb"}
                                        << QStringList{"First", "Second"} << -1;
    }
    void editorDelete() {
        QFETCH(QStringList, stored);
        QFETCH(int, row);
        QFETCH(QStringList, left);
        QFETCH(QStringList, shown);
        QFETCH(int, chosen);
        writeQuickbar(stored);
        withEditor([&](frmQuickbarEditor* e) {
            QCOMPARE(e->windowTitle(), QStringLiteral("Quickbar Editor Window"));
            e->lstQuickBarEntries->setCurrentRow(row);
            e->cmdDeleteThisEntry->click();
            QCOMPARE(storedKeys(), left);
            QCOMPARE(listTexts(e->lstQuickBarEntries), shown);
            QCOMPARE(e->lstQuickBarEntries->currentRow(), chosen);
            // The button is still enabled after one delete, even when the list became empty ("the
            // only one"). deleteOnAnEmptyFileStaysDisabled shows that a click on the empty list
            // then disables it.
            QVERIFY(e->cmdDeleteThisEntry->isEnabled());
        });
        // No row may show a message box.
        QVERIFY(msgbox_seam::History().isEmpty());
        // Deleting entries rewrites only the quickbar file; the constructions file stays byte for
        // byte as init wrote it.
        QCOMPARE(prog->readFile(QStringLiteral("htCon0002.htf")), constructionsFile()); // constructions stay
    }

    // Tab into the list marks its first row with the focus but selects nothing: the delete removes nothing.
    void focusAloneChoosesNoEntryToDelete() {
        // The delete goes by the selected items, not by the current row: focus from Tab sets row 0
        // current without selecting it.
        writeQuickbar({"aaaa", "aabb"});
        withEditor([&](frmQuickbarEditor* e) {
            QVERIFY(QTest::qWaitForWindowActive(e));
            QVERIFY(e->cmdClose->hasFocus());
            QTest::keyClick(e, Qt::Key_Tab);
            QVERIFY(e->lstQuickBarEntries->hasFocus());
            QCOMPARE(e->lstQuickBarEntries->currentRow(), 0);
            QVERIFY(e->lstQuickBarEntries->selectedItems().isEmpty());
            e->cmdDeleteThisEntry->click();
            QCOMPARE(listTexts(e->lstQuickBarEntries), (QStringList{"First", "Second"}));
            QVERIFY(e->lstQuickBarEntries->selectedItems().isEmpty());
        });
        QCOMPARE(storedKeys(), (QStringList{"aaaa", "aabb"}));
    }

    void deleteOnAnEmptyFileStaysDisabled() {
        writeQuickbar({"aaaa"});
        withEditor([&](frmQuickbarEditor* e) {
            e->lstQuickBarEntries->setCurrentRow(0);
            e->cmdDeleteThisEntry->click();
            QCOMPARE(e->lstQuickBarEntries->count(), 0);
            e->cmdDeleteThisEntry->click();
            QVERIFY(!e->cmdDeleteThisEntry->isEnabled());
        });
        // Removing the only key leaves an empty file, not a missing one.
        QCOMPARE(prog->readFile(QStringLiteral("htCon0003.htf")), QByteArray());
    }

    // Escape closes the editor; no favourite goes without the delete button.
    void escapeClosesWithoutDeleting() {
        // Escape hides the editor; withEditor then skips the Close click and still expects the
        // form unloaded.
        writeQuickbar({"aaaa", "aabb"});
        withEditor([&](frmQuickbarEditor* e) {
            e->lstQuickBarEntries->setCurrentRow(0);
            QTest::keyClick(e->lstQuickBarEntries, Qt::Key_Escape);
            QVERIFY(!e->isVisible());
        });
        QCOMPARE(storedKeys(), (QStringList{"aaaa", "aabb"}));
    }

    // While `blocked` is in scope the delete's write must fail. The expected result is one message
    // naming the quickbar file, the list unchanged, and the stored keys intact once the block's
    // scope ends.
    void aFailedDeleteIsReportedAndKeepsTheFile() {
        writeQuickbar({"aaaa", "aabb"});
        {
            test_support::WriteBlocker blocked(prog->path());
            withEditor([&](frmQuickbarEditor* e) {
                e->lstQuickBarEntries->setCurrentRow(0);
                e->cmdDeleteThisEntry->click();
                QCOMPARE(listTexts(e->lstQuickBarEntries), (QStringList{"First", "Second"}));
            });
        }
        QCOMPARE(msgbox_seam::History().size(), 1);
        QVERIFY(msgbox_seam::History().constFirst().prompt.contains(QStringLiteral("htCon0003.htf")));
        QCOMPARE(storedKeys(), (QStringList{"aaaa", "aabb"}));
    }

    void closeDuringTheDelete() {
        writeQuickbar({"aaaa", "aabb"});
        withEditor([&](frmQuickbarEditor* e) {
            e->lstQuickBarEntries->setCurrentRow(0);
            // The unload is queued before the click, so it runs at the next event processing,
            // whenever that falls relative to the delete. The first key must still be gone from
            // the file.
            QTimer::singleShot(0, qApp, [] { Forms<frmQuickbarEditor>::holder().Unload(); });
            e->cmdDeleteThisEntry->click();
        });
        QCOMPARE(storedKeys(), (QStringList{"aabb"}));
    }

    // Opened by its menu entry the quickbar is the active window, above the others; also when it was open
    // already behind the main window.
    void opensAsTheActiveWindow() {
        writeQuickbar({"aaaa", "aabb"});
        // The second pass covers a quickbar that is already open but was pushed behind the main
        // window by activateWindow.
        for (int i = 0; i < 2; ++i) {
            m->activateWindow();
            QCoreApplication::processEvents();
            QCOMPARE(QApplication::activeWindow(), m);
            frmQuickBar* q = quickbar();
            QVERIFY(q);
            QCoreApplication::processEvents();
            QVERIFY(q->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            QCOMPARE(QApplication::activeWindow(), q);
        }
    }

    // Minimised (by the button a window manager adds), Ctrl+Q in the main window brings it back normal and
    // active, with its entries kept.
    void ctrlQRestoresAMinimisedQuickbar() {
        writeQuickbar({"aaaa", "aabb"});
        frmQuickBar* q = quickbar();
        QVERIFY(q);
        // After minimising, the main window is activated so that Ctrl+Q comes from there.
        q->showMinimized();
        m->activateWindow();
        QCoreApplication::processEvents();
        QVERIFY(q->isMinimized());
        QCOMPARE(QApplication::activeWindow(), m);
        QTest::keyClick(m, Qt::Key_Q, Qt::ControlModifier);
        QCoreApplication::processEvents();
        // The same form object comes back, not a newly loaded one, which is why its two entries
        // are still there.
        QCOMPARE(Forms<frmQuickBar>::holder().ifLoaded(), q);
        QVERIFY(q->isVisible());
        QVERIFY(!q->isMinimized() && !q->isMaximized());
        QCOMPARE(QApplication::activeWindow(), q);
        QCOMPARE(q->cboQuickbar->count(), 2);
    }

    // These are the texts and shortcuts the other tests rely on through the menu entries.
    void menuEntries() {
        QCOMPARE(m->mnuViewQuickBar->text(), QStringLiteral("&Quickbar"));
        QCOMPARE(m->mnuViewQuickBar->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
        QCOMPARE(m->mnuViewQuickBarEditor->text(), QStringLiteral("Quickbar &Editor"));
        QCOMPARE(m->mnuViewQuickBarEditor->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
    }
};

// QTEST_MAIN builds a full application object, which the widgets and windows above need.
QTEST_MAIN(tst_quickbar)
#include "tst_quickbar.moc"
