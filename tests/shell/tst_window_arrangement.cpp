// The Window menu: the free work area and the placements as pure arithmetic on tables (halves rounded to
// even), then the commands on real editor windows: slot order, restored states, the arranged text
// layout, All Minimized, Close All and the main window's sizes.
#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "editor_fixture.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/picture_box.h"
#include "platform/rich_text_box.h"
#include "platform/units.h"
#include "shell/frmPreferences.h"
#include "shell/main_window.h"
#include "shell/window_arrangement.h"
#include "test_support.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>
#include <functional>
#include <memory>

using window_arrangement::Layout;
using window_arrangement::Placement;
using window_arrangement::WorkArea;

// Lets Layout and lists of placements serve as QTest data columns and QFETCH targets.
Q_DECLARE_METATYPE(Layout)
Q_DECLARE_METATYPE(QList<Placement>)

namespace {

// Writes each placement as "(left,top widthxheight)" and joins them with spaces. Comparing these
// strings prints both lists readably on a mismatch, and Placement needs no equality operator.
QString Describe(const QList<Placement>& list) {
    QStringList out;
    for (const Placement& p : list)
        out << QStringLiteral("(%1,%2 %3x%4)").arg(p.left).arg(p.top).arg(p.width).arg(p.height);
    return out.join(u' ');
}

using editor_fixture::DropAllEditors;

// The pixel rectangle a placement in twips becomes.
QRect Pixels(const Placement& p) {
    // Each of the four fields is converted from twips on its own, so the width is rounded by
    // itself rather than taken from rounded edges.
    return QRect(units::TwipsToPixels(p.left), units::TwipsToPixels(p.top), units::TwipsToPixels(p.width),
                 units::TwipsToPixels(p.height));
}

} // namespace

class tst_window_arrangement : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog;

    // Creates the editor in the given slot, sets its slot flag in EditorSlotFlags[1], makes it the
    // active editor and gives it the unsaved caption. Slots can be filled in any order, which the
    // tile test relies on.
    frmHTMLChild* editorIn(int16_t slot) {
        frmHTMLChild* w = CreateEditorWindow(slot);
        EditorSlotFlags[1][slot] = 1;
        ActiveEditorIndex = slot;
        w->setCaption(kUnsavedCaption);
        return w;
    }

    // A changed document with a name: its close asks the save question.
    frmHTMLChild* changedIn(int16_t slot) {
        frmHTMLChild* w = editorIn(slot);
        // The caption becomes a path in the temporary folder, such as doc3.html for slot 3. An
        // editor made only by editorIn closes without a question, as
        // closeAllAsksForChangedNamedDocuments shows.
        w->setCaption(prog->filePath(QStringLiteral("doc%1.html").arg(slot)));
        EditorSlotFlags[2][slot] = 1;
        return w;
    }

    // Records in asked which document each save question is about (the editor being closed is the
    // active one while it asks), and runs meanwhile while question number at waits for its answer.
    QList<int> asked;
    // Clears asked and installs a callback for every message box. Boxes with other prompts are
    // ignored. meanwhile runs once, inside the question whose 1-based count equals at, so it acts
    // while Close All waits for that answer.
    void watchQuestions(int at, std::function<void()> meanwhile) {
        asked.clear();
        msgbox_seam::WhileShown([this, at, meanwhile](const msgbox_seam::Shown& box) {
            if (box.prompt != QStringLiteral("Do you want to save this file?")) return;
            asked << ActiveEditorIndex;
            if (asked.size() == at) meanwhile();
        });
    }

    static QList<int> slotsWithAWindow() {
        // Windows closed through deferred deletion are destroyed first, so a slot closed a moment
        // ago no longer reports a window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<int> out;
        // Slots run from 1 to kEditorSlotCount inclusive.
        for (int slot = 1; slot <= kEditorSlotCount; ++slot)
            if (EditorWindows(slot)) out << slot;
        return out;
    }

    // Computes the free work area from the live main window in the same form the commands need.
    // The right panel's width counts only while the panel is visible, and the bar sizes are
    // converted from pixels to twips. Tests then compare real sub-window geometry with Placements
    // on this area.
    WorkArea areaOf(Layout layout) {
        mdiMain& m = MainWindow();
        const double panel = m.PanelVisible() ? units::PixelsToTwips(m.picRightWindows->width()) : 0;
        return window_arrangement::FreeWorkArea(layout, m.HeightTwips(), m.WidthTwips(),
                                                units::PixelsToTwips(m.cbrTop->height()),
                                                units::PixelsToTwips(m.cbrLeft->width()), panel);
    }

private slots:
    void init() {
        QVERIFY(test_support::StartFresh(prog));
        mdiMain& m = MainWindow();
        m.show();
        // The size is 15360 by 11130 twips, the same size that Normal Size restores in
        // mainWindowSizes.
        m.setSizeTwips(15360, 11130);
    }
    void cleanup() {
        msgbox_seam::WhileShown(nullptr); // its captures end with the test
        DropAllEditors();
        UnloadMainWindow();
        prog.reset();
    }

    // ---- arithmetic

    void freeWorkArea_data() {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<double>("panel");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("width");
        // Main window 11130 x 15360, top bar 900 high, left bar 480 wide.
        QTest::newRow("tile, panel shown") << Layout::TileHorizontally << 4215.0 << 9460 << 10465;
        QTest::newRow("tile vertically, panel hidden") << Layout::TileVertically << 0.0 << 9460 << 14680;
        QTest::newRow("arrange: 10 twips more each way") << Layout::Arrange << 4215.0 << 9470 << 10475;
        // 15360 - 480 - 4215.5 - 200 = 10464.5, and the half rounds to the even 10464.
        QTest::newRow("a half rounds down to even") << Layout::TileHorizontally << 4215.5 << 9460 << 10464;
        // Arrange: 15360 - 480 - 4214.5 - 200 + 10 = 10475.5, and the half rounds to the even
        // 10476.
        QTest::newRow("a half rounds up to even") << Layout::Arrange << 4214.5 << 9470 << 10476;
    }
    void freeWorkArea() {
        QFETCH(Layout, layout);
        QFETCH(double, panel);
        QFETCH(int, height);
        QFETCH(int, width);
        // The arguments are the layout, then height before width, then the top bar, the left bar
        // and the panel.
        const WorkArea a = window_arrangement::FreeWorkArea(layout, 11130, 15360, 900, 480, panel);
        QCOMPARE(a.height, height);
        QCOMPARE(a.width, width);
    }

    void placements_data() {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<Placement>>("expected");
        // No windows yields an empty list, whatever the area.
        QTest::newRow("none") << Layout::TileHorizontally << 0 << 1000 << 2000 << QList<Placement>{};
        QTest::newRow("one, horizontally: the whole area")
            << Layout::TileHorizontally << 1 << 9460 << 10465 << QList<Placement>{{0, 0, 10465, 9460}};
        QTest::newRow("one, vertically: the whole area")
            << Layout::TileVertically << 1 << 9460 << 10465 << QList<Placement>{{0, 0, 10465, 9460}};
        QTest::newRow("one, arranged") << Layout::Arrange << 1 << 9470 << 10475
                                       << QList<Placement>{{0, 0, 10475, 9470}};
        // 1002 / 4 = 250.5 rounds to the even 250. Each top is the row index times the rounded
        // height, so the four rows cover 1000 and leave 2 twips.
        QTest::newRow("four, 250.5 high each: 250")
            << Layout::TileHorizontally << 4 << 1002 << 800
            << QList<Placement>{{0, 0, 800, 250}, {0, 250, 800, 250}, {0, 500, 800, 250}, {0, 750, 800, 250}};
        // 1006 / 4 = 251.5 rounds to the even 252. The rows then reach 1008, past the 1006 area.
        QTest::newRow("four, 251.5 high each: 252")
            << Layout::TileHorizontally << 4 << 1006 << 800
            << QList<Placement>{{0, 0, 800, 252}, {0, 252, 800, 252}, {0, 504, 800, 252}, {0, 756, 800, 252}};
        QTest::newRow("four side by side, 252.5 wide each: 252")
            << Layout::TileVertically << 4 << 600 << 1010
            << QList<Placement>{{0, 0, 252, 600}, {252, 0, 252, 600}, {504, 0, 252, 600}, {756, 0, 252, 600}};
        // For four windows Arrange gives one column, the same as a horizontal tile.
        QTest::newRow("four arranged: stacked")
            << Layout::Arrange << 4 << 1006 << 800
            << QList<Placement>{{0, 0, 800, 252}, {0, 252, 800, 252}, {0, 504, 800, 252}, {0, 756, 800, 252}};
        // Three rows give 901 / 3 = 300.33, which rounds to 300. Two columns give 1001 / 2 =
        // 500.5, which rounds to the even 500. The first column fills before the second.
        QTest::newRow("five arranged: two columns of three rows")
            << Layout::Arrange << 5 << 901 << 1001
            << QList<Placement>{
                   {0, 0, 500, 300}, {0, 300, 500, 300}, {0, 600, 500, 300}, {500, 0, 500, 300}, {500, 300, 500, 300}};
        QTest::newRow("nine arranged: three columns of four rows, 4, 4, 1")
            << Layout::Arrange << 9 << 1000 << 1500
            << QList<Placement>{{0, 0, 500, 250},     {0, 250, 500, 250},   {0, 500, 500, 250},
                                {0, 750, 500, 250},   {500, 0, 500, 250},   {500, 250, 500, 250},
                                {500, 500, 500, 250}, {500, 750, 500, 250}, {1000, 0, 500, 250}};
        // 1006 / 5 = 201.2 rounds to 201. The lefts step by 201, so the last window ends at 1005.
        QTest::newRow("five tiled vertically, 201.2 wide: 201")
            << Layout::TileVertically << 5 << 300 << 1006
            << QList<Placement>{
                   {0, 0, 201, 300}, {201, 0, 201, 300}, {402, 0, 201, 300}, {603, 0, 201, 300}, {804, 0, 201, 300}};
    }
    void placements() {
        QFETCH(Layout, layout);
        QFETCH(int, n);
        QFETCH(int, height);
        QFETCH(int, width);
        QFETCH(QList<Placement>, expected);
        const QList<Placement> actual = window_arrangement::Placements(layout, n, WorkArea{height, width});
        QCOMPARE(Describe(actual), Describe(expected));
    }

    // Arrange's grid: how many windows each column holds, filled column by column.
    void grid_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("perColumn");
        QTest::newRow("5") << 5 << 3 << QList<int>{3, 2};
        QTest::newRow("6") << 6 << 4 << QList<int>{4, 2};
        QTest::newRow("7") << 7 << 3 << QList<int>{3, 3, 1};
        QTest::newRow("8") << 8 << 3 << QList<int>{3, 3, 2};
        QTest::newRow("9") << 9 << 4 << QList<int>{4, 4, 1};
        QTest::newRow("12") << 12 << 5 << QList<int>{5, 5, 2};
        QTest::newRow("13") << 13 << 4 << QList<int>{4, 4, 4, 1};
        QTest::newRow("16") << 16 << 5 << QList<int>{5, 5, 5, 1};
        QTest::newRow("20") << 20 << 6 << QList<int>{6, 6, 6, 2};
        QTest::newRow("100") << 100 << 11 << QList<int>{11, 11, 11, 11, 11, 11, 11, 11, 11, 1};
    }
    void grid() {
        QFETCH(int, n);
        QFETCH(int, rows);
        QFETCH(QList<int>, perColumn);
        // An area of rows x 100 by columns x 1000 makes every cell exactly 100 high and 1000 wide
        // with no rounding, so left / 1000 and top / 100 give the column and row exactly.
        const WorkArea area{rows * 100, static_cast<int>(perColumn.size()) * 1000};
        const QList<Placement> places = window_arrangement::Placements(Layout::Arrange, n, area);
        QCOMPARE(places.size(), n);
        QList<int> counts;
        for (int i = 0; i < places.size(); ++i) {
            const int column = places[i].left / 1000;
            // A new count is added only when the column index equals the number of columns seen so
            // far, so a skipped column fails the next check.
            if (column == counts.size()) counts << 0;
            QCOMPARE(column, static_cast<int>(counts.size()) - 1); // columns fill one after the other
            QCOMPARE(places[i].top, counts[column] * 100);         // top to bottom within a column
            ++counts[column];
            QCOMPARE(places[i].width, 1000);
            QCOMPARE(places[i].height, 100);
        }
        QCOMPARE(counts, perColumn);
    }

    // ---- on real editor windows

    void tileVisitsTheSlotsInAscendingOrder() {
        // The slots are created out of order (42, 3, 7), and one window is maximized and one
        // minimized. Tiling must restore every window to normal and place them in ascending slot
        // order: 3, 7, 42.
        frmHTMLChild* w42 = editorIn(42);
        frmHTMLChild* w3 = editorIn(3);
        frmHTMLChild* w7 = editorIn(7);
        w3->subWindow()->showMaximized();
        w7->subWindow()->showMinimized();
        MainWindow().mnuWindowTileHoricontally_Click();

        const QList<Placement> places =
            window_arrangement::Placements(Layout::TileHorizontally, 3, areaOf(Layout::TileHorizontally));
        const frmHTMLChild* order[] = {w3, w7, w42};
        for (int i = 0; i < 3; ++i) {
            const frmHTMLChild* w = order[i];
            QCOMPARE(w->WindowState(), int(vbNormal));
            QCOMPARE(w->subWindow()->geometry(), Pixels(places[i]));
            // The text laid out in the arranged form.
            QCOMPARE(w->txthtml->geometry(), QRect(53, -1, w->ScaleWidth() - 52, w->ScaleHeight() + 2));
        }
    }

    void hiddenPanelGivesWiderWindows() {
        frmHTMLChild* w = editorIn(1);
        editorIn(2);
        MainWindow().mnuWindowTileVertitally_Click();
        const int withPanel = w->subWindow()->width();
        MainWindow().setPanelVisible(false);
        // Tiled again after the panel is hidden. The expected placement uses areaOf at that
        // moment, in which the panel counts as 0.
        MainWindow().mnuWindowTileVertitally_Click();
        QVERIFY(w->subWindow()->width() > withPanel);
        QCOMPARE(w->subWindow()->geometry(),
                 Pixels(window_arrangement::Placements(Layout::TileVertically, 2, areaOf(Layout::TileVertically))[0]));
    }

    void arrangeOnFiveWindows() {
        QList<frmHTMLChild*> editors;
        for (int16_t slot = 1; slot <= 5; ++slot)
            editors << editorIn(slot);
        // The Cascade handler runs Arrange. With five windows it makes a column of three and a
        // column of two, so editors 4 and 5 share the second column's x.
        MainWindow().mnuWindowCascade_Click();
        const QList<Placement> places = window_arrangement::Placements(Layout::Arrange, 5, areaOf(Layout::Arrange));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(editors[i]->subWindow()->geometry(), Pixels(places[i]));
        QCOMPARE(editors[3]->subWindow()->x(), editors[4]->subWindow()->x()); // 4 and 5 share column 2
        QVERIFY(editors[3]->subWindow()->x() > editors[2]->subWindow()->x());
    }

    // With no editor open, none of the five commands shows a message box; Close All has nothing to
    // ask about.
    void noEditorsNothingHappens() {
        mdiMain& m = MainWindow();
        m.mnuWindowTileHoricontally_Click();
        m.mnuWindowTileVertitally_Click();
        m.mnuWindowCascade_Click();
        m.mnuWindowAllMinimized_Click();
        m.mnuWindowCloseAll_Click();
        QVERIFY(msgbox_seam::History().isEmpty());
    }

    void allMinimizedTouchesOnlyEditors() {
        frmHTMLChild* a = editorIn(1);
        frmHTMLChild* b = editorIn(2);
        QWidget* other = new QWidget;
        // A sub-window that is not an editor. All Minimized must leave it, and the main window,
        // unminimized.
        QMdiSubWindow* browser = MainWindow().mdiArea->addSubWindow(other);
        browser->show();
        MainWindow().mnuWindowAllMinimized_Click();
        QCOMPARE(a->WindowState(), int(vbMinimized));
        QCOMPARE(b->WindowState(), int(vbMinimized));
        QVERIFY(!browser->isMinimized());
        QVERIFY(!MainWindow().isMinimized());
        // Deleting the sub-window also deletes the widget it holds.
        delete browser;
    }

    void closeAllAsksForChangedNamedDocuments() {
        editorIn(1);
        frmHTMLChild* named = editorIn(2);
        named->setCaption(prog->filePath(QStringLiteral("kept.html")));
        // Together with the name, this flag makes slot 2 the only editor whose close asks the save
        // question. Slots 1 and 3 close without asking.
        EditorSlotFlags[2][2] = 1;
        editorIn(3);
        // The single queued answer cancels the close of slot 2.
        msgbox_seam::QueueAnswer(vb::vbCancel);
        MainWindow().mnuWindowCloseAll_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(msgbox_seam::History().size(), 1);
        QCOMPARE(msgbox_seam::History()[0].prompt, QStringLiteral("Do you want to save this file?"));
        // The cancelled one stays; the walk went on past it to slot 3.
        QVERIFY(!EditorWindows(1));
        QVERIFY(EditorWindows(2));
        QVERIFY(!EditorWindows(3));
        QCOMPARE(CountOpenEditors(), int16_t(1));
    }

    // Close All offers each document open at its start its own close, once and in slot order, whatever
    // walk over the editors runs while a question waits; the one whose question is cancelled stays.
    void closeAllOffersEachDocumentOnceWhateverWalksMeanwhile_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("All Minimized") << "All Minimized";
        QTest::newRow("Arrange") << "Arrange";
        QTest::newRow("Tile Vertically") << "Tile Vertically";
        QTest::newRow("Properties OK, the editor font") << "Properties OK";
    }
    void closeAllOffersEachDocumentOnceWhateverWalksMeanwhile() {
        QFETCH(QString, meanwhile);
        mdiMain& m = MainWindow();
        // Each entry is a walk over the editors, run while the second question (slot 2's) waits
        // for its answer.
        const QHash<QString, std::function<void()>> walks{
            {QStringLiteral("All Minimized"), [&m] { m.mnuWindowAllMinimized_Click(); }},
            {QStringLiteral("Arrange"), [&m] { m.mnuWindowCascade_Click(); }},
            {QStringLiteral("Tile Vertically"), [&m] { m.mnuWindowTileVertitally_Click(); }},
            {QStringLiteral("Properties OK"),
             [] {
                 // Presses OK on the Properties form and then unloads it.
                 Forms<frmPreferences>::holder().get()->cmdOk_Click();
                 Forms<frmPreferences>::holder().Unload();
             }},
        };
        for (int16_t slot = 1; slot <= 5; ++slot)
            changedIn(slot);
        watchQuestions(2, walks.value(meanwhile));
        // The answers are used in order: Cancel keeps slot 1, and No closes slots 2 to 5 without
        // saving.
        for (int answer : {vb::vbCancel, vb::vbNo, vb::vbNo, vb::vbNo, vb::vbNo})
            msgbox_seam::QueueAnswer(answer);
        m.mnuWindowCloseAll_Click();
        // asked holds the active slot at each question, so each of the five documents must be
        // asked exactly once and in slot order.
        QCOMPARE(asked, (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(slotsWithAWindow(), QList<int>{1});
        QCOMPARE(CountOpenEditors(), int16_t(1));
    }

    // What was not open when Close All started is not closed, even in a slot freed meanwhile; what was
    // closed meanwhile is passed over; the documents after them are still offered their close.
    void closeAllLeavesWhatOpensMeanwhile_data() {
        QTest::addColumn<QList<int>>("open");
        QTest::addColumn<int>("closedMeanwhile"); // an unchanged document closed by hand; 0: none
        // Slot 3 is free at the start, so the document opened during the first question lands
        // there. Close All must not ask about it or close it.
        QTest::newRow("a document opened in a free slot") << QList<int>{1, 2, 4} << 0;
        // Slot 3 holds an unchanged document. It is closed by hand during the first question, and
        // the new document takes the freed slot.
        QTest::newRow("one closed, its slot taken by a new document") << QList<int>{1, 2, 3, 4} << 3;
    }
    void closeAllLeavesWhatOpensMeanwhile() {
        QFETCH(QList<int>, open);
        QFETCH(int, closedMeanwhile);
        for (int slot : open)
            if (slot != closedMeanwhile) changedIn(static_cast<int16_t>(slot));
        if (closedMeanwhile) editorIn(static_cast<int16_t>(closedMeanwhile));
        // A QPointer becomes null if the window is destroyed, so checking opened later shows the
        // new document survived Close All.
        QPointer<frmHTMLChild> opened;
        // The lambda captures by reference. It runs inside mnuWindowCloseAll_Click below, while
        // closedMeanwhile and opened are still in scope.
        watchQuestions(1, [&] {
            if (closedMeanwhile) EditorWindows(closedMeanwhile)->Unload(vbFormControlMenu);
            opened = editor_fixture::OpenDocument(QStringLiteral("<p>new</p>"));
        });
        // One No for each of the three questions, for slots 1, 2 and 4.
        for (int i = 0; i < 3; ++i)
            msgbox_seam::QueueAnswer(vb::vbNo);
        MainWindow().mnuWindowCloseAll_Click();
        QVERIFY(opened);
        QCOMPARE(opened->Slot(), int16_t(3));
        QCOMPARE(asked, (QList<int>{1, 2, 4}));
        QCOMPARE(slotsWithAWindow(), QList<int>{3});
        QCOMPARE(EditorWindows(3), opened.data());
        QCOMPARE(CountOpenEditors(), int16_t(1));
    }

    void mainWindowSizes() {
        mdiMain& m = MainWindow();
        // The window is moved and shrunk first, so Normal Size has a size to change and a position
        // it must keep.
        m.move(40, 30);
        m.setSizeTwips(9000, 6000);
        const QPoint at = m.pos();
        m.mnuWindowNormalSize_Click();
        QCOMPARE(m.WidthTwips(), 15360);
        QCOMPARE(m.HeightTwips(), 11130);
        QCOMPARE(m.pos(), at);

        m.mnuWindowMaximized_Click();
        QVERIFY(m.windowState() & Qt::WindowMaximized);
        m.mnuWindowNormalSize_Click();
        QVERIFY(!(m.windowState() & Qt::WindowMaximized));
        m.mnuWindowMinimized_Click();
        QVERIFY(m.windowState() & Qt::WindowMinimized);
        // Restores the normal state before cleanup unloads the window.
        m.showNormal();
    }
};

// The .moc include is needed because the Q_OBJECT test class is defined in this .cpp file.
QTEST_MAIN(tst_window_arrangement)
#include "tst_window_arrangement.moc"
