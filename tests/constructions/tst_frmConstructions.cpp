// The constructions browser and its search window.
#include "construction_files.h"
#include "constructions/construction_trees.h"
#include "constructions/constructions_windows.h"
#include "constructions/frmConstructions.h"
#include "constructions/frmConstructionsSearch.h"
#include "constructions/frmDatabaseIsLoading.h"
#include "constructions/frmQuickBar.h"
#include "editor/editor_registry.h"
#include "editor_fixture.h"
#include "main_window_fixture.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/picture_box.h"
#include "platform/tree_view.h"
#include "platform/vb_timer.h"
#include "shell/preferences.h"
#include "shell/startup_program.h"
#include "test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

using construction_files::Record;

namespace {

// Five records; "bold" is in the first entry's Header and the last one's Description, "List item" only in
// a Caption, "zzlast" only in the last record.
QByteArray fiveRecords() {
    return Record("Text", "", "aa", "aaaa") +                                            // 1
           Record("Bold", "  <b>x</b>  ", "aaaa", "aaaaaa") +                            // 2
           Record("Lists", "", "aa", "aabb") +                                           // 3
           Record("Item", "<li>", "aabb", "aabbaa", "List item", "One point") +          // 4
           Record("Bullet", "<ul>", "aabb", "aabbbb", "Bullets", "bold bullets zzlast"); // 5
}

FormHolder<frmConstructions>& browserHolder() {
    return Forms<frmConstructions>::holder();
}
FormHolder<frmConstructionsSearch>& searchHolder() {
    return Forms<frmConstructionsSearch>::holder();
}

} // namespace

class tst_frmConstructions : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog;
    mdiMain* m = nullptr;

    frmConstructions* browser() {
        constructions::ShowConstructionsBrowser();
        return browserHolder().ifLoaded();
    }

    frmConstructionsSearch* search() {
        browser()->cmdFind->click();
        return searchHolder().ifLoaded();
    }

    // One search step: the selected node's key, or "!" when the not-found message came.
    QString step(frmConstructionsSearch* s) {
        msgbox_seam::Clear();
        s->cmdSearch->click();
        if (!msgbox_seam::History().isEmpty()) {
            const msgbox_seam::Shown shown = msgbox_seam::History().constLast();
            if (shown.prompt != QStringLiteral("Phrase was not found (again)") ||
                shown.title != QStringLiteral("Constructions Search") || shown.icon() != 0)
                return QStringLiteral("wrong message");
            return QStringLiteral("!");
        }
        TreeView* tree = browserHolder().ifLoaded()->trwConstructions;
        TreeNode* n = tree->SelectedItem();
        // The hit's parent is expanded.
        if (n && n->parent() && !n->parent()->isExpanded()) return QStringLiteral("parent collapsed");
        return TreeView::Key(n);
    }

private slots:
    void initTestCase() {
        prog = std::make_unique<TempProgramFolder>();
        m = &main_window_fixture::ShownWithoutDatabaseLoad();
    }

    void init() {
        main_window_fixture::FreshProgramFolder(prog);
        QVERIFY(prog->writeFile(QStringLiteral("htCon0001.htf"), fiveRecords()));
        bool standard = true, selfBuilt = false;
        LoadConstructionDatabases(standard, selfBuilt);
    }

    void cleanup() {
        constructions::UnloadConstructionsBrowser();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void cleanupTestCase() { UnloadMainWindow(); }

    void browserTreeAndLayout() {
        frmConstructions* w = browser();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("constructions browser window"));
        QVERIFY(w->subWindow() && m->mdiArea->subWindowList().contains(w->subWindow()));
        TreeView* t = w->trwConstructions;
        QCOMPARE(t->NodeCount(), 6);
        QCOMPARE(t->NodeAt(1)->text(0), QStringLiteral("Standard Constructions - html 4.01"));
        QCOMPARE(TreeView::NodeTag(t->NodeAt(3)), QStringLiteral("aaaaaa"));
        QCOMPARE(TreeView::NodeImage(t->NodeAt(2)), 4);
        QCOMPARE(TreeView::NodeImage(t->NodeAt(3)), 2);
        QVERIFY(!Forms<frmDatabaseIsLoading>::holder().isLoaded());

        w->resize(686, 480);
        QCOMPARE(w->cmdOk->x(), 598);
        QCOMPARE(w->cmdMarker->pos(), QPoint(598, 37));
        QCOMPARE(w->cmdCancel->pos(), QPoint(598, 432));
        QCOMPARE(w->trwConstructions->size(), QSize(587, 455));

        // Shown again while open: the same window, not filled anew.
        t->RemoveNode(t->NodeAt(6));
        QCOMPARE(browser(), w);
        QCOMPARE(w->trwConstructions->NodeCount(), 5);
    }

    void copySourcePutsTheTrimmedSourceOnTheClipboard_data() {
        QTest::addColumn<int>("node");
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("root") << 1 << "";
        QTest::newRow("padded source") << 3 << "<b>x</b>";
        QTest::newRow("section") << 2 << "";
    }
    void copySourcePutsTheTrimmedSourceOnTheClipboard() {
        QFETCH(int, node);
        QFETCH(QString, clipboard);
        frmConstructions* w = browser();
        QApplication::clipboard()->setText(QStringLiteral("before"));
        w->trwConstructions->SelectNode(w->trwConstructions->NodeAt(node));
        QTest::keyClick(w->trwConstructions, Qt::Key_Return); // Enter presses "Copy Soure..."
        QCOMPARE(QApplication::clipboard()->text(), clipboard);
    }

    void markerSelectsTheSameNodeInTheMainTree() {
        frmConstructions* w = browser();
        w->trwConstructions->SelectNode(w->trwConstructions->NodeAt(5));
        m->trwConstructions->SelectNode(m->trwConstructions->NodeAt(1));
        QTest::keyClick(w->trwConstructions, Qt::Key_Escape); // Escape presses "Marker >>>"
        QCOMPARE(m->trwConstructions->IndexOf(m->trwConstructions->SelectedItem()), 5);
        QCOMPARE(TreeView::Key(m->trwConstructions->SelectedItem()), QStringLiteral("aabbaa"));

        // Before the main tree is filled there is no such node: nothing happens.
        m->trwConstructions->ClearNodes();
        m->trwConstructions->AddRoot(QStringLiteral("aa"), QStringLiteral("root"));
        w->cmdMarker->click();
        QCOMPARE(m->trwConstructions->NodeCount(), 1);
    }

    // Each row: the phrase, Match-Case, and the outcome of the steps in turn ("!" the not-found message).
    void searchSteps_data() {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("hit to hit, then again from the start")
            << "bold" << false << QStringList{"aaaaaa", "aabbbb", "!", "aaaaaa"};
        QTest::newRow("capitals without match case") << "BOLD" << false << QStringList{"aaaaaa", "aabbbb"};
        QTest::newRow("capitals with match case") << "BOLD" << true << QStringList{"!"};
        QTest::newRow("exact case") << "Bold" << true << QStringList{"aaaaaa", "!"};
        QTest::newRow("only in a caption") << "List item" << false << QStringList{"aabbaa", "!"};
        QTest::newRow("the last record") << "zzlast" << false << QStringList{"aabbbb", "!", "aabbbb"};
        QTest::newRow("blanks only match every record")
            << "   " << false << QStringList{"aaaa", "aaaaaa", "aabb", "aabbaa", "aabbbb", "!"};
        QTest::newRow("across two fields is no hit") << "Boldx" << false << QStringList{"!"};
        QTest::newRow("nowhere") << "table" << false << QStringList{"!", "!"};
    }
    void searchSteps() {
        QFETCH(QString, phrase);
        QFETCH(bool, matchCase);
        QFETCH(QStringList, steps);
        frmConstructionsSearch* s = search();
        QVERIFY(s && s->isVisible());
        QCOMPARE(s->windowTitle(), QStringLiteral("Constructions Browser Search Window"));
        s->txtSearchString->setText(phrase);
        s->chkMatchCase->setChecked(matchCase);
        for (int i = 0; i < steps.size(); ++i)
            QCOMPARE(step(s) + QStringLiteral(" (step %1)").arg(i + 1),
                     steps[i] + QStringLiteral(" (step %1)").arg(i + 1));
        QVERIFY(s->cmdSearch->isEnabled());
        QVERIFY(s->cmdCancel->isEnabled());
    }

    void changingThePhraseStartsAgainAtTheFirstRecord() {
        frmConstructionsSearch* s = search();
        s->txtSearchString->setText(QStringLiteral("bold"));
        QCOMPARE(step(s), QStringLiteral("aaaaaa"));
        s->txtSearchString->setText(QStringLiteral("bol"));
        QCOMPARE(step(s), QStringLiteral("aaaaaa"));
        // The main window's tree is not touched.
        QVERIFY(!m->trwConstructions->SelectedItem() || TreeView::Key(m->trwConstructions->SelectedItem()) != "aaaaaa");
    }

    // Once "Phrase was not found (again)" has gone, the search window is active again with its focus
    // where it was, even when the window system gave the activation to the main window meanwhile: the next
    // Enter searches again and does not press the browser's "Copy Soure...".
    void notFoundGivesTheActivationBackToTheSearch_data() {
        QTest::addColumn<bool>("focusInPhrase");
        QTest::newRow("focus on Search ...") << false;
        QTest::newRow("focus in the phrase") << true;
    }
    void notFoundGivesTheActivationBackToTheSearch() {
        QFETCH(bool, focusInPhrase);
        frmConstructions* w = browser();
        w->trwConstructions->SelectNode(w->trwConstructions->NodeAt(3));
        frmConstructionsSearch* s = search();
        s->txtSearchString->setText(QStringLiteral("no such phrase"));
        QWidget* focused = focusInPhrase ? static_cast<QWidget*>(s->txtSearchString) : s->cmdSearch;
        focused->setFocus();
        m->activateWindow();
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activeWindow(), m);

        QCOMPARE(step(s), QStringLiteral("!"));
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activeWindow(), s);
        QCOMPARE(QApplication::focusWidget(), focused);

        QApplication::clipboard()->setText(QStringLiteral("kept"));
        msgbox_seam::Clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(msgbox_seam::History().size(), 1);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
    }

    void closingTheBrowserClosesTheSearch() {
        search();
        QVERIFY(searchHolder().isLoaded());
        browserHolder().ifLoaded()->cmdCancel->click();
        QVERIFY(!browserHolder().isLoaded());
        QVERIFY(!searchHolder().isLoaded());
        // The frame's close box closes both as well, once its close event has returned.
        search();
        QVERIFY(!browserHolder().ifLoaded()->subWindow()->close());
        QCoreApplication::processEvents();
        QVERIFY(!browserHolder().isLoaded());
        QVERIFY(!searchHolder().isLoaded());
        // A new search window starts empty.
        frmConstructionsSearch* s = search();
        QVERIFY(s->txtSearchString->text().isEmpty());
        QVERIFY(!s->chkMatchCase->isChecked());
    }

    // A close that comes in while a search lets events run: the search ends, nothing is shown, and the
    // windows are gone once the search has returned (an ASan build reports any use after that).
    void closeDuringASearch_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("browser closed") << 0;
        QTest::newRow("search window's close box") << 1;
        QTest::newRow("search window's Cancel") << 2;
    }
    void closeDuringASearch() {
        QFETCH(int, how);
        QByteArray many;
        for (int i = 0; i < 1200; ++i)
            many += Record(QStringLiteral("Filler %1").arg(i), "<p>", "aa",
                           QStringLiteral("aa%1").arg(i, 4, 10, QChar('0')));
        many += Record("Needle", "<hr>", "aa", "needle");
        QVERIFY(prog->writeFile(QStringLiteral("htCon0001.htf"), many));
        frmConstructionsSearch* s = search();
        s->txtSearchString->setText(QStringLiteral("Needle"));
        bool ranDuringTheSearch = false;
        QTimer::singleShot(0, qApp, [&] {
            frmConstructionsSearch* running = searchHolder().ifLoaded();
            ranDuringTheSearch = running && !running->cmdSearch->isEnabled();
            if (!running) return;
            if (how == 0)
                constructions::UnloadConstructionsBrowser();
            else if (how == 1)
                running->close();
            else
                constructions::UnloadConstructionsSearch();
        });
        s->cmdSearch->click();
        QVERIFY(ranDuringTheSearch);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!searchHolder().isLoaded());
        QCOMPARE(browserHolder().isLoaded(), how != 0);
        QVERIFY(msgbox_seam::History().isEmpty());
    }

    void stripCellRestoresThePointer() {
        for (int i = 0; i < 2; ++i) { // the second time the browser is already open
            m->picRight_MouseUp(1, 0, 5, 4 * 24 + 5);
            QVERIFY(browserHolder().isLoaded());
            QVERIFY(browserHolder().ifLoaded()->isVisible());
            QCOMPARE(QApplication::overrideCursor(), nullptr);
        }
    }

    // Quit closes the browser and its search window before the editors; the quickbar belongs to the
    // main window's close, and the program ends with it.
    void theExitSequenceClosesThem() {
        search();
        constructions::ShowQuickBar();
        QVERIFY(Forms<frmQuickBar>::holder().isLoaded());
        startup::ResetForTests();
        msgbox_seam::QueueAnswer(vb::vbYes);
        m->mnuFileQuit_Click();
        QVERIFY(startup::ProgramEnded());
        QVERIFY(!browserHolder().isLoaded());
        QVERIFY(!searchHolder().isLoaded());
        QVERIFY(Forms<frmQuickBar>::holder().isLoaded());
        constructions::UnloadQuickBar();
        ExitConfirmed = 0;
        startup::ResetForTests();
    }

    // In a free area that has room for it the browser opens at its designed inner size, not its smallest.
    void opensAtItsDesignedSize() {
        m->resize(1100, 900);
        QCoreApplication::processEvents();
        frmConstructions* w = browser();
        QCoreApplication::processEvents();
        QCOMPARE(w->size(), QSize(686, 480));
        QCOMPARE(w->cmdCancel->pos(), QPoint(598, 432));
        QCOMPARE(w->trwConstructions->size(), QSize(587, 455));
        QVERIFY(m->mdiArea->viewport()->rect().contains(w->subWindow()->geometry()));
    }

    // The hint and "Match-Case" show their whole captions, clear of every other control of the window.
    void searchCaptionsAreWhole() {
        frmConstructionsSearch* s = search();
        for (QWidget* c : {static_cast<QWidget*>(s->Label2), static_cast<QWidget*>(s->chkMatchCase)}) {
            const QString name = c->metaObject()->className();
            QVERIFY2(c->width() >= c->sizeHint().width() && c->height() >= c->sizeHint().height(), qPrintable(name));
            QVERIFY2(s->rect().contains(c->geometry()), qPrintable(name));
            for (QWidget* other : s->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (other != c) QVERIFY2(!c->geometry().intersects(other->geometry()), qPrintable(name));
        }
        QCOMPARE(s->Label2->text(), QStringLiteral("(Search for this  in the Constructions Window)"));
        QVERIFY(!s->Label2->wordWrap());
    }

    // Beside a large editor in a small main window the browser still opens whole inside the free area.
    void opensInsideTheFreeArea() {
        m->resize(856, 692);
        QCoreApplication::processEvents();
        frmHTMLChild* doc = editor_fixture::OpenDocument(QStringLiteral("text"));
        QVERIFY(doc);
        frmConstructions* w = browser();
        const QRect room = m->mdiArea->viewport()->rect();
        QVERIFY2(room.width() >= w->subWindow()->minimumWidth(), "the area holds the browser's smallest size");
        QVERIFY(room.contains(w->subWindow()->geometry()));
        QCOMPARE(w->cmdCancel->x() + w->cmdCancel->width() + 7, w->width()); // the buttons follow the width
        editor_fixture::DropAllEditors();
    }

    void menuEntry() {
        QCOMPARE(m->mnuViewConstructionsWindow->text(), QStringLiteral("&Constructions Window"));
        QCOMPARE(m->mnuViewConstructionsWindow->shortcut(), QKeySequence(Qt::Key_F5));
        m->mnuViewConstructionsWindow->trigger();
        QVERIFY(browserHolder().isLoaded());
    }
};

QTEST_MAIN(tst_frmConstructions)
#include "tst_frmConstructions.moc"
