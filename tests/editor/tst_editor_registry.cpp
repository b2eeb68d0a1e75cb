// The registry of open editor slots: open-slot queries, the walk over the open slots, the active slot after
// a close.
#include "editor/editor_registry.h"
#include "platform/vb_math.h"
#include "test_support.h"

#include <QtTest>

namespace {

void open(std::initializer_list<int> inUse) {
    for (int s : inUse)
        EditorSlotFlags[1][s] = 1;
}

// One whole walk as every caller writes it: CountOpenEditors steps with mode 0 on the walk's cursor.
QList<int> walk(int16_t& cursor) {
    QList<int> out;
    const int16_t step = 0;
    const int n = CountOpenEditors();
    for (int k = 1; k <= n; ++k)
        out << NextOpenEditorIndex(cursor, step);
    return out;
}

void resetWalk(int16_t& cursor) {
    const int16_t reset = -1;
    QCOMPARE(NextOpenEditorIndex(cursor, reset), int16_t(0));
    QCOMPARE(cursor, int16_t(0));
}

} // namespace

class tst_editor_registry : public QObject {
    Q_OBJECT

private slots:
    void init() { test_support::ResetSharedState(); }

    void noEditorOpen() {
        ActiveEditorIndex = 7;
        QVERIFY(!AnyEditorOpen());
        QCOMPARE(CountOpenEditors(), int16_t(0));
        PickActiveEditor();
        QCOMPARE(ActiveEditorIndex, int16_t(0));
        int16_t cursor = 0;
        QVERIFY(walk(cursor).isEmpty());
        QCOMPARE(FirstFreeEditorSlot(), int16_t(1));
    }

    void rowZeroAndTheChangedFlagDoNotCount() {
        EditorSlotFlags[0][4] = 1;
        EditorSlotFlags[2][5] = 1;
        QVERIFY(!AnyEditorOpen());
        QCOMPARE(CountOpenEditors(), int16_t(0));
    }

    void walkYieldsTheOpenSlotsInOrder_data() {
        QTest::addColumn<QList<int>>("inUse");
        QTest::newRow("3, 7, 50") << QList<int>{3, 7, 50};
        QTest::newRow("first and last slot") << QList<int>{1, 100};
        QTest::newRow("one slot") << QList<int>{42};
    }
    void walkYieldsTheOpenSlotsInOrder() {
        QFETCH(QList<int>, inUse);
        for (int s : inUse)
            EditorSlotFlags[1][s] = 1;
        QVERIFY(AnyEditorOpen());
        QCOMPARE(CountOpenEditors(), int16_t(inUse.size()));
        int16_t cursor = 0;
        QCOMPARE(walk(cursor), inUse);
        resetWalk(cursor);
        QCOMPARE(walk(cursor), inUse); // after the reset the next walk starts at the first open slot again
        resetWalk(cursor);
    }

    // Without the reset the cursor stays on the last slot returned: the next walk goes on from there.
    void walkWithoutResetContinuesAfterTheLastSlot() {
        open({3, 7, 50});
        int16_t cursor = 0;
        QCOMPARE(walk(cursor), (QList<int>{3, 7, 50}));
        const int16_t step = 0;
        QCOMPARE(NextOpenEditorIndex(cursor, step), int16_t(51)); // no slot from 51 on is open: the free slot is named
        QCOMPARE(NextOpenEditorIndex(cursor, step), int16_t(52));
        resetWalk(cursor);
        QCOMPARE(NextOpenEditorIndex(cursor, step), int16_t(3));
    }

    void walkLeftEarlyContinuesThere() {
        open({3, 7, 50});
        int16_t cursor = 0;
        const int16_t step = 0;
        QCOMPARE(NextOpenEditorIndex(cursor, step), int16_t(3));
        QCOMPARE(walk(cursor), (QList<int>{7, 50, 51}));
    }

    void cursorPastTheLastSlot() {
        open({100});
        int16_t cursor = 0;
        const int16_t step = 0;
        QCOMPARE(NextOpenEditorIndex(cursor, step), int16_t(100));
        QCOMPARE(NextOpenEditorIndex(cursor, step), int16_t(101));
        QCOMPARE(NextOpenEditorIndex(cursor, step), int16_t(102));
        const int16_t other = 5; // neither step nor reset: searches from the cursor without moving it first
        QCOMPARE(NextOpenEditorIndex(cursor, other), int16_t(102));
        resetWalk(cursor);
        QCOMPARE(NextOpenEditorIndex(cursor, other), int16_t(100));
    }

    // Closing the slot just returned does not disturb the walk.
    void closingDuringTheWalk() {
        open({2, 4, 6});
        int16_t cursor = 0;
        const int16_t step = 0;
        QList<int> seen;
        const int n = CountOpenEditors();
        for (int k = 1; k <= n; ++k) {
            const int s = NextOpenEditorIndex(cursor, step);
            seen << s;
            EditorSlotFlags[1][s] = 0;
        }
        resetWalk(cursor);
        QCOMPARE(seen, (QList<int>{2, 4, 6}));
        QVERIFY(!AnyEditorOpen());
    }

    // A walk run inside another, whole and reset at its end, leaves the outer walk where it was.
    void aWalkInsideAnotherDoesNotMoveIt() {
        open({3, 7, 50});
        int16_t outer = 0;
        const int16_t step = 0;
        QCOMPARE(NextOpenEditorIndex(outer, step), int16_t(3));
        int16_t inner = 0;
        QCOMPARE(walk(inner), (QList<int>{3, 7, 50}));
        resetWalk(inner);
        QCOMPARE(NextOpenEditorIndex(outer, step), int16_t(7));
        QCOMPARE(NextOpenEditorIndex(outer, step), int16_t(50));
    }

    void pickActiveEditorTakesTheLowestOpenSlot_data() {
        QTest::addColumn<QList<int>>("open");
        QTest::addColumn<int>("active");
        QTest::newRow("slot 1 closed, 2 and 5 open") << QList<int>{2, 5} << 2;
        QTest::newRow("only slot 100") << QList<int>{100} << 100;
        QTest::newRow("none") << QList<int>{} << 0;
    }
    void pickActiveEditorTakesTheLowestOpenSlot() {
        QFETCH(QList<int>, open);
        QFETCH(int, active);
        for (int s : open)
            EditorSlotFlags[1][s] = 1;
        ActiveEditorIndex = 1; // the window that was just closed
        PickActiveEditor();
        QCOMPARE(ActiveEditorIndex, int16_t(active));
    }

    void firstFreeSlotIsReused() {
        QCOMPARE(FirstFreeEditorSlot(), int16_t(1));
        open({1, 2});
        QCOMPARE(FirstFreeEditorSlot(), int16_t(3));
        EditorSlotFlags[1][1] = 0;
        QCOMPARE(FirstFreeEditorSlot(), int16_t(1));
        for (int s = 1; s <= kEditorSlotCount; ++s)
            EditorSlotFlags[1][s] = 1;
        QCOMPARE(FirstFreeEditorSlot(), int16_t(0)); // all 100 in use: no slot, never slot 101
    }

    void emptySlotHoldsNoWindow() {
        QVERIFY(!EditorWindows(0));
        QVERIFY(!EditorWindows(7));
        QVERIFY(!EditorWindows(-1));
        QVERIFY(!EditorWindows(101));
    }

    void tagOfASlot() {
        QCOMPARE(vb::Str(12), QStringLiteral(" 12"));
        QCOMPARE(vb::Val(vb::Str(12)), 12.0);
    }

    void resetRestoresTheStart() {
        open({3});
        EditorSlotFlags[2][3] = 1;
        ActiveEditorIndex = 3;
        HighlightModes[2] = 1;
        TagColorLevels.Red = 138;
        ExitConfirmed = -1;
        ResetEditorRegistry();
        QVERIFY(!AnyEditorOpen());
        QCOMPARE(EditorSlotFlags[2][3], int16_t(0));
        QCOMPARE(ActiveEditorIndex, int16_t(0));
        QCOMPARE(HighlightModes[2], uint8_t(0));
        QCOMPARE(TagColorLevels.Red, int16_t(0));
        QCOMPARE(ExitConfirmed, int16_t(0));
    }
};

QTEST_MAIN(tst_editor_registry)
#include "tst_editor_registry.moc"
