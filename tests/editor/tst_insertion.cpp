// Insertion into the active editor: replacing the selection or inserting at the caret, the caret behind
// what was inserted (a CR LF counted once), the document marked changed, and nothing without an editor.
#include "editor/insertion.h"
#include "editor_fixture.h"
#include "main_window_fixture.h"
#include "test_support.h"

#include <QtTest>

// Each test opens its own document; cleanup drops every editor afterwards, so no test sees
// another's text, active slot or changed flag.
class tst_insertion : public QObject {
    Q_OBJECT

    TempProgramFolder prog;

private slots:
    void initTestCase() { main_window_fixture::Shown(); }
    void cleanup() { editor_fixture::DropAllEditors(); }

    // With every editor dropped, there is no text box to write to, and ReplaceSelection returns
    // false instead of inserting anywhere.
    void noEditorNoInsertion() {
        QVERIFY(!insertion::ActiveTextBox());
        QVERIFY(!insertion::ReplaceSelection(QStringLiteral("<b></b>")));
    }

    void replacesTheSelection_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        QTest::newRow("at the caret") << "abcd" << 2 << 0 << "<hr>" << "ab<hr>cd" << 6;
        QTest::newRow("over a selection") << "abcd" << 1 << 2 << "XY" << "aXYd" << 3;
        // The 11 inserted characters lose both CRs and become 9, placed after position 1, so the
        // caret ends at 1 + 9 = 10.
        QTest::newRow("CR LF counts once") << "ab" << 1 << 0 << "<p>\r\n</p>\r\n" << "a<p>\n</p>\nb" << 10;
        // A CR with no LF after it is also turned into one LF, so three characters go in and the
        // caret ends at 3.
        QTest::newRow("lone CR") << "" << 0 << 0 << "1\r2" << "1\n2" << 3;
        QTest::newRow("empty text removes the selection") << "abcd" << 0 << 4 << "" << "" << 0;
    }
    void replacesTheSelection() {
        QFETCH(QString, document);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, inserted);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        frmHTMLChild* w = editor_fixture::OpenDocument(document);
        QVERIFY(w);
        const int slot = ActiveEditorIndex;
        // A document that was just opened has its changed flag (row 2 of EditorSlotFlags) at 0. A
        // replacement that alters the text must set it to 1.
        QCOMPARE(EditorSlotFlags[2][slot], int16_t(0));
        w->txthtml->setSelStart(selStart);
        w->txthtml->setSelLength(selLength);
        QVERIFY(insertion::ReplaceSelection(inserted));
        QCOMPARE(w->txthtml->Text(), expected);
        QCOMPARE(w->txthtml->SelStart(), caret);
        QCOMPARE(w->txthtml->SelLength(), 0);
        if (document != expected) QCOMPARE(EditorSlotFlags[2][slot], int16_t(1));
    }

    // The caret lands beyond 32767, the largest signed 16-bit value. A position kept in 16 bits
    // would come back truncated or negative.
    void caretPastSixteenBits() {
        const QString line = QString(99, QLatin1Char('x')) + QLatin1Char('\n');
        frmHTMLChild* w = editor_fixture::OpenDocument(line.repeated(500)); // 50,000 characters
        QVERIFY(w);
        w->txthtml->setSelStart(40000);
        QVERIFY(insertion::ReplaceSelection(QStringLiteral("<br>\r\n")));
        // The CR LF counts once, so the five characters "<br>\n" put the caret at 40000 + 5.
        QCOMPARE(w->txthtml->SelStart(), 40005);
        QCOMPARE(w->txthtml->Text().mid(40000, 5), QStringLiteral("<br>\n"));
    }
};

QTEST_MAIN(tst_insertion)
#include "tst_insertion.moc"
