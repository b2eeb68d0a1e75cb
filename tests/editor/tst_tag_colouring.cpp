// Tag colouring: which line a key release colours, the head and body regions (capitals, attributes,
// header elements, documents without markers), the switch combinations and levels, the scan of a line,
// checked character by character in a real editor window; and the region lines kept current through
// a long run of edits.
#include "editor/tag_colouring.h"
#include "editor_fixture.h"
#include "platform/vb_events.h"
#include "test_support.h"

#include <QRandomGenerator>
#include <QTextDocument>

using namespace editor_fixture;

namespace {

// Each test opens a real editor window on a text, sets the three highlight switches and the colour
// levels in shared globals, then sends a key or mouse event and compares the colour code string of
// every line. The line to colour is remembered as a number string in the box's Tag: a release
// colours that line and then stores the caret's new line there. The head and body region lines are
// checked separately, on a bare QTextDocument, by comparing a RegionTracker with FindRegionLines
// over the whole text, including across thousands of random edits. init resets the seams, shared
// state and levels before each test, and cleanup drops every editor.
const QString kNoMarkers = QStringLiteral("<a>\n<b>\n<c>\n<d>\n<e>\n<f>\n<g>\n<h>");
// Lines: 0 html, 1 head, 2 title, 3 /head, 4 body, 5 p b, 6 i and a lone "<", 7 unclosed, 8 /body.
const QString kPage = QStringLiteral("<html>\n<head>\n<title>t</title>\n</head>\n<body>\n<p><b>bold</b></p>\n"
                                     "<i>x</i> < y\na <b\n</body>\n</html>");

// Takes a string of three '0'/'1' characters in the order borders, header, body, and writes them
// to HighlightModes[1] to [3]; index 0 is left as it is. The string must hold at least three
// characters.
void setSwitches(const QString& bits) {
    for (int i = 0; i < 3; ++i)
        HighlightModes[i + 1] = bits[i] == u'1' ? 1 : 0;
}

// Every one of the four fields of the levels record gets the same value, narrowed to int16_t, so a
// test needs only one level to predict every code.
void setLevels(int level) {
    const auto v = static_cast<int16_t>(level);
    TagColorLevels = ColorLevelsRecord{v, v, v, v};
}

} // namespace

// prog lives as long as the test object, so every test in this class shares one program folder.
class tst_tag_colouring : public QObject {
    Q_OBJECT

    TempProgramFolder prog;

private slots:
    // The main window is shown once, before the first test, because the editor windows the tests
    // open need it.
    void initTestCase() { ShowMainWindow(); }

    // Levels go back to 128 before every test, so a row or test that changes them cannot leak into
    // the next one. keyRelease still sets its own switches and level after opening its document.
    void init() {
        test_support::ScriptAllSeams();
        test_support::ResetSharedState();
        setLevels(128);
    }

    // Editors are dropped after each test so that the next OpenDocument starts with no windows
    // left open.
    void cleanup() { DropAllEditors(); }

    // Each row gives a text, a caret position, the Tag before the key, the key and modifiers, the
    // switches and level, and the expected result: the one line that gets colours, its codes (one
    // character per text character, '.' for none), and the Tag afterwards.
    void keyRelease_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caretLine");
        QTest::addColumn<int>("caretColumn");
        QTest::addColumn<QString>("remembered"); // the line remembered before the key
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("switches"); // borders, header, body
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("colouredLine"); // -1: nothing is coloured
        QTest::addColumn<QString>("codes");    // of the coloured line
        QTest::addColumn<QString>("rememberedAfter");

        // Rows that use no modifier pass it as a plain int, because the modifiers column holds an
        // int.
        const int none = Qt::NoModifier;
        QTest::newRow("no markers: line 0 is the body region")
            << kNoMarkers << 0 << 0 << "" << int(Qt::Key_End) << none << "001" << 128 << 0 << ".bb"
            << "0";
        QTest::newRow("no markers: lines 1 to 3 are the head region")
            << kNoMarkers << 3 << 0 << "2" << int(Qt::Key_Up) << none << "011" << 128 << 2 << ".gg"
            << "2";
        QTest::newRow("no markers: further down the borders rule")
            << kNoMarkers << 5 << 0 << "5" << int(Qt::Key_Down) << none << "100" << 128 << 5 << ".rr"
            << "6";
        QTest::newRow("borders switch off gives black")
            << kNoMarkers << 5 << 0 << "5" << int(Qt::Key_Down) << none << "001" << 128 << 5 << ".kk"
            << "6";
        QTest::newRow("header switch off gives black in the head region")
            << kNoMarkers << 3 << 0 << "2" << int(Qt::Key_Up) << none << "100" << 128 << 2 << ".kk"
            << "2";
        QTest::newRow("page down colours the remembered line")
            << kNoMarkers << 4 << 0 << "4" << int(Qt::Key_PageDown) << none << "100" << 128 << 4 << ".rr"
            << "7";
        QTest::newRow("bold element on a body line")
            << kPage << 6 << 0 << "5" << int(Qt::Key_Down) << none << "001" << 128 << 5 << ".bb.bb.....bbb.bbb"
            << "7";
        // ColourCodes is given the same level, so at level 148 the expected letters match those at
        // 128.
        QTest::newRow("fainter levels") << kPage << 6 << 0 << "5" << int(Qt::Key_Down) << none << "001" << 148 << 5
                                        << ".bb.bb.....bbb.bbb"
                                        << "7";
        QTest::newRow("a lone < after an element ends the scan")
            << kPage << 7 << 0 << "6" << int(Qt::Key_Down) << none << "001" << 128 << 6 << ".bb..bbb...."
            << "8";
        QTest::newRow("an unclosed < colours nothing")
            << kPage << 8 << 0 << "7" << int(Qt::Key_Down) << none << "111" << 128 << -1 << ""
            << "9";
        QTest::newRow("a line in head and body region gets the body rule")
            << kPage << 4 << 0 << "4" << int(Qt::Key_Down) << none << "010" << 128 << 4 << ".yyyyy"
            << "5";
        QTest::newRow("header tags in the head region")
            << kPage << 3 << 0 << "2" << int(Qt::Key_Down) << none << "010" << 128 << 2 << ".gggggg..ggggggg"
            << "4";
        QTest::newRow("only the header switch: a body line below the head region is grey")
            << QStringLiteral("<html><head><title>t</title></head>\n\n\n\n\n<body>\n<p>x</p>\n</body></html>") << 7 << 0
            << "6" << int(Qt::Key_Down) << none << "010" << 128 << 6 << ".yy..yyy"
            << "7";
        // Lines in this text: HTML 0, HEAD 6, TITLE 7, /HEAD 8, BODY with an attribute 14, P 15,
        // /BODY 16. The markers are found in capitals.
        const QString capitals = QStringLiteral("<HTML>\n\n\n\n\n\n<HEAD>\n<TITLE>x</TITLE>\n</HEAD>\n\n\n\n\n\n"
                                                "<BODY BGCOLOR=white>\n<P>a</P>\n</BODY>");
        QTest::newRow("capitals: a title in the head region")
            << capitals << 8 << 0 << "7" << int(Qt::Key_Down) << none << "010" << 128 << 7 << ".gggggg..ggggggg"
            << "9";
        QTest::newRow("capitals: a line before the head region takes the borders rule")
            << capitals << 0 << 0 << "" << int(Qt::Key_End) << none << "100" << 128 << 0 << ".rrrrr"
            << "0";
        QTest::newRow("capitals and attributes: a body line")
            << capitals << 16 << 0 << "15" << int(Qt::Key_Down) << none << "001" << 128 << 15 << ".bb..bbb"
            << "16";
        QTest::newRow("a header element counts as head")
            << QStringLiteral("<p>\n\n\n\n<header>\n<p>\n</header>\n<p>") << 6 << 0 << "5" << int(Qt::Key_Down) << none
            << "110" << 128 << 5 << ".gg"
            << "7";
        QTest::newRow("enter at the end of line 0 colours the new line 1")
            << QStringLiteral("<a><b>\n<c>") << 0 << 3 << "" << int(Qt::Key_Return) << none << "010" << 128 << 1
            << ".gg"
            << "1";
        // A move within the line colours nothing and leaves the Tag at 5.
        QTest::newRow("right colours nothing")
            << kNoMarkers << 5 << 0 << "5" << int(Qt::Key_Right) << none << "111" << 128 << -1 << ""
            << "5";
        QTest::newRow("left colours nothing")
            << kNoMarkers << 5 << 1 << "5" << int(Qt::Key_Left) << none << "111" << 128 << -1 << ""
            << "5";
        QTest::newRow("home colours nothing")
            << kNoMarkers << 5 << 2 << "5" << int(Qt::Key_Home) << none << "111" << 128 << -1 << ""
            << "5";
        // The typed character itself takes the black typing colour.
        QTest::newRow("typing > colours nothing")
            << kNoMarkers << 5 << 3 << "5" << int(Qt::Key_Greater) << none << "111" << 128 << 5 << "...k"
            << "5";
        // With Shift, Down extends a selection, so the release colours nothing and keeps the Tag
        // as it was.
        QTest::newRow("shift and down colours nothing")
            << kNoMarkers << 5 << 0 << "5" << int(Qt::Key_Down) << int(Qt::ShiftModifier) << "111" << 128 << -1 << ""
            << "5";
        // With all three switches off nothing is coloured, and the Tag is not updated either.
        QTest::newRow("every switch off colours nothing")
            << kNoMarkers << 5 << 0 << "5" << int(Qt::Key_Down) << none << "000" << 128 << -1 << ""
            << "5";
        QTest::newRow("a remembered line that no longer exists")
            << kNoMarkers << 5 << 0 << "99" << int(Qt::Key_Down) << none << "111" << 128 << -1 << ""
            << "6";
    }

    // The globals are set after OpenDocument, so the values the row gives are the ones in force at
    // the release. Press and release are sent separately: the caret and anchor are read in
    // between, so the release can be checked for leaving them unchanged.
    void keyRelease() {
        QFETCH(QString, text);
        QFETCH(int, caretLine);
        QFETCH(int, caretColumn);
        QFETCH(QString, remembered);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, switches);
        QFETCH(int, level);
        QFETCH(int, colouredLine);
        QFETCH(QString, codes);
        QFETCH(QString, rememberedAfter);

        frmHTMLChild* w = OpenDocument(text);
        QVERIFY(w);
        RichTextBox* t = w->txthtml;
        setSwitches(switches);
        setLevels(level);
        t->setFocus();
        t->setSelStart(t->LineIndex(caretLine) + caretColumn);
        t->Tag = remembered;

        const auto mods = Qt::KeyboardModifiers(modifiers);
        QTest::keyPress(t, Qt::Key(key), mods);
        // This is the position the press left, which the release must keep.
        const int caret = t->textCursor().position();
        const int anchor = t->textCursor().anchor();
        QTest::keyRelease(t, Qt::Key(key), mods);

        // Every line is checked, so colour that lands on any other line also fails the row.
        for (int line = 0; line < t->LineCount(); ++line) {
            const QString got = ColourCodes(t, line, level);
            if (line == colouredLine)
                QCOMPARE(got, codes);
            else
                QCOMPARE(got, QString(got.size(), u'.'));
        }
        // Caret, selection and focus stay where the key left them.
        QCOMPARE(t->textCursor().position(), caret);
        QCOMPARE(t->textCursor().anchor(), anchor);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t));
        QCOMPARE(t->Tag, rememberedAfter);
    }

    // With text selected the release colours nothing, remembers nothing and keeps the selection.
    void releaseWithSelection() {
        frmHTMLChild* w = OpenDocument(kNoMarkers);
        RichTextBox* t = w->txthtml;
        setSwitches(QStringLiteral("111"));
        t->setSelStart(t->LineIndex(5));
        t->setSelLength(3);
        t->Tag = QStringLiteral("5");
        w->txthtml_KeyUp(vb::vbKeyDown, 0);
        for (int line = 0; line < t->LineCount(); ++line)
            QCOMPARE(ColourCodes(t, line, 128), QStringLiteral("..."));
        QCOMPARE(t->SelStart(), t->LineIndex(5));
        QCOMPARE(t->SelLength(), 3);
        QCOMPARE(t->Tag, QStringLiteral("5"));
    }

    // The remembered line is the line of the last mouse release in the text, where the press put the
    // caret; also when a tap's release is handled before its press.
    void mouseReleaseRemembersTheLine_data() {
        // false sends only the release, with no press before it.
        QTest::addColumn<bool>("pressFirst");
        QTest::newRow("press, then release") << true;
        QTest::newRow("release handled before the press") << false;
    }
    void mouseReleaseRemembersTheLine() {
        QFETCH(bool, pressFirst);
        frmHTMLChild* w = OpenDocument(kNoMarkers);
        RichTextBox* t = w->txthtml;
        setSwitches(QStringLiteral("100"));
        t->setSelStart(t->LineIndex(2));
        QTextCursor line6(t->document());
        line6.setPosition(t->LineIndex(6) + 1);
        const QPoint at = t->cursorRect(line6).center();
        if (pressFirst) QTest::mousePress(t->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(t->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(t->Tag, QStringLiteral("6"));
        // Moving on from line 7 with Down colours line 6, the line of the mouse release.
        t->setSelStart(t->LineIndex(7));
        QTest::keyClick(t, Qt::Key_Down);
        QCOMPARE(ColourCodes(t, 6, 128), QStringLiteral(".rr"));
        QCOMPARE(ColourCodes(t, 7, 128), QStringLiteral("..."));
    }

    // A switch or level changed later acts on the next line coloured only.
    void switchesActOnTheNextLine() {
        frmHTMLChild* w = OpenDocument(kNoMarkers);
        RichTextBox* t = w->txthtml;
        setSwitches(QStringLiteral("100"));
        t->setSelStart(t->LineIndex(5));
        t->Tag = QStringLiteral("5");
        QTest::keyClick(t, Qt::Key_Down); // colours 5, remembers 6
        setLevels(98);
        QTest::keyClick(t, Qt::Key_Down); // colours 6
        QCOMPARE(ColourCodes(t, 5, 128), QStringLiteral(".rr"));
        QCOMPARE(ColourCodes(t, 6, 98), QStringLiteral(".rr"));
    }

    void regionLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("lines"); // head, head end, body, body end

        QTest::newRow("none") << QStringLiteral("<p>\n<p>") << QList<int>{0, 0, 0, 0};
        QTest::newRow("first occurrence wins")
            << QStringLiteral("x\n<body>\n<head>\n<BODY>\n</body>") << QList<int>{2, 0, 1, 4};
        QTest::newRow("letter case and attributes")
            << QStringLiteral("\n<HeAd lang=en>\n</HEAD >\n<Body class=x>\n\n</BODY>") << QList<int>{1, 2, 3, 5};
        QTest::newRow("inside longer names")
            << QStringLiteral("\n\n<header>\n</header>\n<bodyx>\n</bodyx>") << QList<int>{2, 3, 4, 5};
    }

    // The tracker of a document agrees with a search of the whole text.
    void regionLines() {
        // The string search and a tracker built on a document holding the same text must both give
        // the row's lines.
        QFETCH(QString, text);
        QFETCH(QList<int>, lines);
        const tag_colouring::RegionLines expected{lines[0], lines[1], lines[2], lines[3]};
        QCOMPARE(tag_colouring::FindRegionLines(text), expected);
        QTextDocument doc;
        doc.setPlainText(text);
        tag_colouring::RegionTracker tracker(&doc);
        QCOMPARE(tracker.lines(), expected);
    }

    // Insertions, removals and format changes anywhere, near and inside the markers: after each one the
    // tracked lines equal those of a fresh search of the whole text.
    void regionLinesFollowEdits() {
        // The fixed seed makes every run take the same 3000 edits, so a failing step can be
        // repeated. The pieces include fragments ("<he", "ad", "bo", "dy\n") so that markers are
        // built and broken up across several edits.
        QTextDocument doc;
        doc.setPlainText(
            QStringLiteral("<html>\n<head>\n<title>t</title>\n</head>\n<body>\n<p>x</p>\n</body>\n</html>"));
        tag_colouring::RegionTracker tracker(&doc);
        QCOMPARE(tracker.lines(), tag_colouring::FindRegionLines(doc.toPlainText()));

        const QStringList pieces = {QStringLiteral("<head>"),  QStringLiteral("</head>"), QStringLiteral("<body>"),
                                    QStringLiteral("</BODY>"), QStringLiteral("\n"),      QStringLiteral("x"),
                                    QStringLiteral("<he"),     QStringLiteral("ad"),      QStringLiteral("<"),
                                    QStringLiteral("/"),       QStringLiteral("bo"),      QStringLiteral("dy\n")};
        QRandomGenerator rng(20240611);
        for (int step = 0; step < 3000; ++step) {
            // characterCount() counts the paragraph separator at the document's end, so one is
            // taken off. Positions 0 to length are then all valid.
            const int length = doc.characterCount() - 1;
            QTextCursor c(&doc);
            const int at = rng.bounded(length + 1);
            c.setPosition(at);
            // Kinds 0 to 4 insert a piece, 5 to 7 remove up to seven characters, 8 changes the
            // blue colour of up to eleven characters, and 9 replaces up to seven characters with a
            // piece. End positions are clipped to length.
            const int kind = rng.bounded(10);
            if (kind < 5) {
                c.insertText(pieces[rng.bounded(pieces.size())]);
            } else if (kind < 8) {
                c.setPosition(std::min(length, at + rng.bounded(8)), QTextCursor::KeepAnchor);
                c.removeSelectedText();
            } else if (kind < 9) {
                c.setPosition(std::min(length, at + rng.bounded(12)), QTextCursor::KeepAnchor);
                QTextCharFormat f;
                f.setForeground(QColor(0, 0, rng.bounded(256)));
                c.mergeCharFormat(f);
            } else {
                c.setPosition(std::min(length, at + rng.bounded(8)), QTextCursor::KeepAnchor);
                c.insertText(pieces[rng.bounded(pieces.size())]);
            }
            const tag_colouring::RegionLines expected = tag_colouring::FindRegionLines(doc.toPlainText());
            // The test stops at the first step where the tracker and a fresh search disagree, and
            // the message names that step.
            if (!(tracker.lines() == expected))
                QFAIL(qPrintable(QStringLiteral("step %1: the tracked lines differ from the text's").arg(step)));
        }
    }

    // A whole new text (a document loaded into the box) is searched afresh.
    // The markers of a new text are found in the string before it becomes the document, also when
    // its CR LF line ends count one character there.
    void markerOffsetsOfANewText_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("LF") << QStringLiteral("<HTML>\n<Head x>\n</head>\n<body>\n<b>\n</BODY>\n");
        QTest::newRow("CR LF") << QStringLiteral("<html>\r\n<head>\r\n</head><body>\r\n<p>\r\n</body>");
        QTest::newRow("markers missing") << QStringLiteral("<p>\r\n<bod\r\n<header>");
        QTest::newRow("a later marker first") << QStringLiteral("</body>\n<body>\n</head>\n<head>");
    }
    // The expected offsets come from a tracker built on a QTextDocument. The string search is told
    // whether the text holds any '\r'. An editor opened on the same text must report the same four
    // offsets.
    void markerOffsetsOfANewText() {
        QFETCH(QString, text);
        QTextDocument doc;
        doc.setPlainText(text);
        tag_colouring::RegionTracker searched(&doc);
        std::array<int, 4> expected{};
        for (int i = 0; i < 4; ++i)
            expected[size_t(i)] = searched.markerOffset(i);
        QCOMPARE(tag_colouring::FindMarkerOffsets(text, text.contains(u'\r')), expected);
        frmHTMLChild* w = OpenDocument(text);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(w->TagRegions().markerOffset(i), expected[size_t(i)]);
    }

    // A large paste is followed around the change, not answered by a search of the whole document.
    void largeInsertionKeepsTheMarkersKnown() {
        QTextDocument doc;
        doc.setPlainText(QStringLiteral("<html>\n<head>\n</head>\n<body>\n</body>"));
        tag_colouring::RegionTracker tracker(&doc);
        QCOMPARE(tracker.lines().bodyEnd, 4);
        QTextCursor c(&doc);
        c.setPosition(doc.findBlockByNumber(1).position());
        c.insertText(QString(70000, u'x') + QStringLiteral("\n<body>\n"));
        QCOMPARE(tracker.lines(), (tag_colouring::RegionLines{3, 4, 2, 6}));
    }

    void regionLinesAfterANewText() {
        QTextDocument doc;
        doc.setPlainText(QStringLiteral("<body>"));
        tag_colouring::RegionTracker tracker(&doc);
        QCOMPARE(tracker.lines().body, 0);
        QString big = QString(70000, u'x') + QStringLiteral("\n\n<body>");
        doc.setPlainText(big);
        QCOMPARE(tracker.lines().body, 2);
    }

    // A minified page: thousands of tags on one line are coloured without any change of the document
    // (no step of its undo history either), all in one go rather than one layout of the line per tag.
    void manyTagsOnOneLineChangeNoText() {
        // The line is 2000 copies of "<b>x", 8000 characters. The caret goes to its end and X is
        // typed there, so the undo history already has a step to compare against.
        QString line;
        for (int i = 0; i < 2000; ++i)
            line += QStringLiteral("<b>x");
        frmHTMLChild* w = OpenDocument(line + QStringLiteral("\n"));
        w->txthtml->setSelStart(int(line.size()));
        QTest::keyClick(w->txthtml, Qt::Key_X); // a step to undo, so that the history is not empty
        const int steps = w->txthtml->document()->availableUndoSteps();
        int changes = 0;
        connect(w->txthtml->document(), &QTextDocument::contentsChange, this, [&] { ++changes; });
        setSwitches(QStringLiteral("001"));
        QVERIFY(tag_colouring::ColourLine(w->txthtml, 0, w->TagRegions(), tag_colouring::SwitchesOf(HighlightModes),
                                          TagColorLevels));
        QCOMPARE(changes, 0);
        QCOMPARE(w->txthtml->document()->availableUndoSteps(), steps);
        // init set level 128. Offset 1 is the 'b' of the first tag, and 4*1999+2 = 7998 is the '>'
        // of the last one. Offset 7999, the text after that tag, gets no colour at all.
        QCOMPARE(ColourAt(w->txthtml, 1), QColor(0, 0, 128));
        QCOMPARE(ColourAt(w->txthtml, 4 * 1999 + 2), QColor(0, 0, 128));
        QVERIFY(!ColourAt(w->txthtml, 4 * 1999 + 3).isValid());
    }
};

QTEST_MAIN(tst_tag_colouring)
#include "tst_tag_colouring.moc"
