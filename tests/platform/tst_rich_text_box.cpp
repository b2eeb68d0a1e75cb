// The editor's text control: selection, find, line operations, colouring, plain-text files.
#include "painted_region.h"
#include "platform/line_ends.h"
#include "platform/rich_text_box.h"
#include "platform/vb_events.h"
#include "test_support.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

#include <sys/stat.h>

namespace {

// A document's lines and the line end after each (none after the last), as the program reads them.
struct ReadLines {
    QStringList lines;
    QList<LineEnd> ends;
};

ReadLines readLines(const QByteArray& bytes) {
    const DecodedDocument d = DecodeDocument(bytes);
    ReadLines out;
    qsizetype from = 0;
    for (qsizetype i = 0; i < d.text.size(); ++i) {
        const int len = LineBreakLength(d.text, i);
        if (len == 0) continue;
        out.lines << d.text.mid(from, i - from);
        i += len - 1;
        from = i + 1;
    }
    out.lines << d.text.mid(from);
    auto other = d.otherLineEnds.cbegin();
    for (int line = 0; line + 1 < out.lines.size(); ++line)
        out.ends << (other != d.otherLineEnds.cend() && other->line == line ? (other++)->end : d.format.lineEnd);
    return out;
}

// A document's bytes from its lines and the line end after each (none after the last), in the format.
QByteArray encodedLines(const QStringList& lines, const QList<LineEnd>& ends, const DocumentFormat& format) {
    DocumentEncoder enc(format);
    QByteArray out;
    enc.appendMark(out);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        enc.appendText(lines[i], out);
        if (i < ends.size()) enc.appendLineEnd(ends[i], out);
    }
    return out;
}

// A line of a large document: short, long and empty ones, one far longer than a run of the save, with
// characters of every width (a pair of surrogates in UTF-8 and UTF-16, characters of Windows-1252 there).
QString sampleLine(int i, bool windows1252) {
    static const QString wide[] = {QStringLiteral("\u00E4"), QStringLiteral("\u20AC"), QStringLiteral("\U0001F600")};
    if (i % 17 == 0) return QString();
    QString line = QStringLiteral("<td class=\"c%1\">").arg(i);
    line += QString(i == 31000 ? 100000 : i % 61, QChar(u'a' + i % 26)); // one line longer than a run
    line += windows1252 ? QStringLiteral("\u00E4\u20AC") : wide[i % 3];
    return line;
}

// A line of an edited document: its text, the loaded line it still is when no edit touched it (-1
// otherwise), and the loaded line it was before edits inside it, that neither split it nor joined it to
// another (-1 for a line new or made of others). A line pasted by a move is new; while no edit touches
// it, it names the loaded line it was cut as, if untouched then. A line knows whether a moved block
// jumped over it.
struct ModelLine {
    QString text;
    int loaded = -1;
    int origin = -1;
    int movedFrom = -1;
    bool jumped = false;
};

// A line an edit leaves whole is the line it was.
ModelLine keptWhole(const ModelLine& line) {
    ModelLine kept = line;
    kept.origin = line.loaded;
    return kept;
}

QString joined(const QList<ModelLine>& lines) {
    QStringList texts;
    for (const ModelLine& l : lines)
        texts << l.text;
    return texts.join(u'\n');
}

// The lines after the characters [at, at + length) of the joined text are replaced by text. A line
// stays untouched when the edit leaves it whole at one of its ends: Enter at the end of a line keeps
// the line, and a line whose start the deletion reaches keeps its own end.
void replaceInModel(QList<ModelLine>& lines, int at, int length, const QString& text) {
    int first = 0, firstStart = 0;
    while (at > firstStart + lines[first].text.size()) {
        firstStart += lines[first].text.size() + 1;
        ++first;
    }
    int last = first, lastStart = firstStart;
    while (at + length > lastStart + lines[last].text.size()) {
        lastStart += lines[last].text.size() + 1;
        ++last;
    }
    const ModelLine head = lines[first], tail = lines[last];
    const QString prefix = head.text.left(at - firstStart);
    const QString suffix = tail.text.mid(at + length - lastStart);
    const QStringList pieces = (prefix + text + suffix).split(u'\n');
    QList<ModelLine> made;
    for (const QString& piece : pieces)
        made << ModelLine{piece};
    const bool keepsTail = suffix == tail.text && pieces.last() == suffix;
    const bool keepsHead = prefix == head.text && pieces.first() == prefix;
    if (first == last && pieces.size() == 1) made.first().origin = head.origin; // an edit inside one line
    if (keepsTail) made.last() = keptWhole(tail);
    // One piece, or an empty line split in two: it is still one line.
    if (keepsHead && !(keepsTail && (pieces.size() == 1 || first == last))) made.first() = keptWhole(head);
    lines.remove(first, last - first + 1);
    for (int i = 0; i < made.size(); ++i)
        lines.insert(first + i, made[i]);
}

// A page of HTML with lines of several lengths, some holding tabs and characters beyond ASCII.
QString longPage(int lines) {
    QString text;
    for (int i = 0; i < lines; ++i) {
        text += QStringLiteral("<tr><td class=\"c%1\">cell %2</td>").arg(i % 7).arg(i);
        if (i % 5 == 0) text += QStringLiteral("\t<td>caf\u00e9 \u00bd &amp; \u201cquoted\u201d</td>");
        if (i % 11 == 0) text += QString(i % 200, u'x');
        text += QStringLiteral("</tr>\n");
    }
    return text;
}

// A box of 3000 lines shown in a window of some 15 lines.
bool showLongPage(RichTextBox& box) {
    box.setText(longPage(3000));
    box.resize(500, 300);
    box.show();
    return QTest::qWaitForWindowExposed(&box);
}

// The lines in view: the first and the last, which may show in part.
QPair<int, int> linesInView(const RichTextBox& box) {
    const int last = box.cursorForPosition(QPoint(0, box.viewport()->height() - 1)).blockNumber();
    return {box.FirstVisibleLine(), last};
}

// The lines among from..to whose layout holds laid-out lines, and with them possibly the shaped text
// that drawing or the caret left there.
QList<int> laidOut(const RichTextBox& box, int from, int to) {
    QList<int> found;
    QTextBlock b = box.document()->findBlockByNumber(from);
    for (int line = from; line <= to && b.isValid(); ++line, b = b.next())
        if (b.layout()->lineCount() > 0) found << line;
    return found;
}

const char* endName(LineEnd e) {
    static const char* names[] = {"LF", "CR LF", "CR", "U+2029", "U+FDD0", "U+FDD1"};
    return names[int(e)];
}

} // namespace

class tst_rich_text_box : public QObject {
    Q_OBJECT

private slots:
    void selection() {
        RichTextBox t;
        t.setText(QStringLiteral("<html>\n<body>\n</html>"));
        t.setSelStart(7);
        QCOMPARE(t.SelStart(), 7);
        QCOMPARE(t.SelLength(), 0);
        t.setSelLength(6);
        QCOMPARE(t.SelText(), QStringLiteral("<body>"));
        QCOMPARE(t.SelStart(), 7);
        t.setSelLength(8); // across a line end, which counts one character
        QCOMPARE(t.SelText(), QStringLiteral("<body>\n<"));
        t.setSelLength(1000000000); // "all the rest" is cut at the end
        QCOMPARE(t.SelLength(), 14);
        t.setSelStart(3); // a new start drops the selection
        QCOMPARE(t.SelLength(), 0);
        t.setSelStart(99999);
        QCOMPARE(t.SelStart(), 21);
    }

    void assigningSelText_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("text");
        QTest::newRow("replaces the selection") << 3 << 3 << "XY"
                                                << "abcXYghi";
        QTest::newRow("inserts at the caret") << 3 << 0 << "XY"
                                              << "abcXYdefghi";
        QTest::newRow("at the end") << 9 << 0 << "!"
                                    << "abcdefghi!";
        QTest::newRow("with a line end") << 0 << 9 << "a\nb"
                                         << "a\nb";
        QTest::newRow("empty text deletes") << 1 << 7 << ""
                                            << "ai";
    }
    void assigningSelText() {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, inserted);
        QFETCH(QString, text);
        RichTextBox t;
        t.setText(QStringLiteral("abcdefghi"));
        t.setSelStart(start);
        t.setSelLength(length);
        t.setSelText(inserted);
        QCOMPARE(t.Text(), text);
        QCOMPARE(t.SelStart(), start + inserted.size());
        QCOMPARE(t.SelLength(), 0);
    }

    void find_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("found");
        const int matchCase = rtf::rtfMatchCase;
        QTest::newRow("first hit") << "body" << 0 << 0 << 1;
        QTest::newRow("case ignored") << "BODY" << 0 << 0 << 1;
        QTest::newRow("match case skips the lower-case one") << "BODY" << 0 << matchCase << 13;
        QTest::newRow("from a start index") << "body" << 2 << 0 << 13;
        QTest::newRow("start on the hit") << "body" << 13 << 0 << 13;
        QTest::newRow("nothing after the start") << "body" << 14 << 0 << -1;
        QTest::newRow("match case, no hit") << "Body" << 0 << matchCase << -1;
        QTest::newRow("empty text") << "" << 0 << 0 << -1;
    }
    void find() {
        QFETCH(QString, what);
        QFETCH(int, start);
        QFETCH(int, options);
        QFETCH(int, found);
        RichTextBox t;
        t.setText(QStringLiteral("<body>\n<p>\n</BODY>"));
        QCOMPARE(t.Find(what, start, -1, options), found);
        if (found >= 0) {
            QCOMPARE(t.SelStart(), found); // the hit is selected
            QCOMPARE(t.SelLength(), what.size());
        }
    }

    void lines_data() {
        QTest::addColumn<int>("charIndex");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("lineStart");
        QTest::addColumn<int>("lineLength");
        // "ab" 0-1, line end 2; "" 3; "cdef" 4-7, line end 8; "g" 9
        QTest::newRow("first character") << 0 << 0 << 0 << 2;
        QTest::newRow("line end of line 0") << 2 << 0 << 0 << 2;
        QTest::newRow("empty line") << 3 << 1 << 3 << 0;
        QTest::newRow("inside line 2") << 6 << 2 << 4 << 4;
        QTest::newRow("last character") << 9 << 3 << 9 << 1;
        QTest::newRow("end of the text") << 10 << 3 << 9 << 1;
    }
    void lines() {
        QFETCH(int, charIndex);
        QFETCH(int, line);
        QFETCH(int, lineStart);
        QFETCH(int, lineLength);
        RichTextBox t;
        t.setText(QStringLiteral("ab\n\ncdef\ng"));
        QCOMPARE(t.LineCount(), 4);
        QCOMPARE(t.LineFromChar(charIndex), line);
        QCOMPARE(t.LineIndex(line), lineStart);
        QCOMPARE(t.LineLength(charIndex), lineLength);
        t.setSelStart(charIndex); // -1 stands for the caret
        QCOMPARE(t.LineFromChar(-1), line);
        QCOMPARE(t.LineIndex(-1), lineStart);
        QCOMPARE(t.LineIndex(4), -1);
    }

    // Colours are kept beside the text and follow it: an insertion takes the colour of the character
    // before it (at a line's start the one after it), a replacement the colour of what it replaces, and
    // text behind a change keeps its colour. Codes: r red, b blue, . none.
    void coloursFollowTheText_data() {
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colours");
        // "a<b>c" with "b>" red, then a line "de" with "d" blue
        QTest::newRow("inside a coloured stretch") << 3 << 0 << "X"
                                                   << "a<bX>c\nde"
                                                   << "..rrr..b.";
        QTest::newRow("behind it") << 4 << 0 << "X"
                                   << "a<b>Xc\nde"
                                   << "..rrr..b.";
        QTest::newRow("before it") << 2 << 0 << "X"
                                   << "a<Xb>c\nde"
                                   << "...rr..b.";
        QTest::newRow("at a line's start") << 6 << 0 << "X\nY"
                                           << "a<b>c\nX\nYde"
                                           << "..rr..bbbb.";
        QTest::newRow("replacing it") << 2 << 2 << "XYZ"
                                      << "a<XYZc\nde"
                                      << "..rrr..b.";
        QTest::newRow("removing part of it") << 1 << 2 << ""
                                             << "a>c\nde"
                                             << ".r..b.";
        QTest::newRow("joining the lines") << 4 << 2 << ""
                                           << "a<b>de"
                                           << "..rrb.";
    }
    void coloursFollowTheText() {
        QFETCH(int, pos);
        QFETCH(int, removed);
        QFETCH(QString, inserted);
        QFETCH(QString, text);
        QFETCH(QString, colours);
        RichTextBox t;
        t.setText(QStringLiteral("a<b>c\nde"));
        t.ColorRange(2, 2, Qt::red);
        t.ColorRange(6, 1, Qt::blue);
        QTextCursor c(t.document());
        c.setPosition(pos);
        c.setPosition(pos + removed, QTextCursor::KeepAnchor);
        c.insertText(inserted);
        QCOMPARE(t.Text(), text);
        QString codes;
        for (int i = 0; i < text.size(); ++i) {
            const QBrush b = t.CharFormatAt(i).foreground();
            codes += b.style() == Qt::NoBrush ? u'.' : b.color() == QColor(Qt::red) ? u'r' : u'b';
        }
        QCOMPARE(codes, colours);
    }

    void colorRangeLeavesCaretAndSelection() {
        RichTextBox t;
        t.setText(QStringLiteral("<b>bold</b> text"));
        t.setSelStart(5);
        t.setSelLength(4);
        t.ColorRange(0, 3, Qt::red);
        QCOMPARE(t.SelStart(), 5);
        QCOMPARE(t.SelLength(), 4);
        t.setSelStart(1);
        t.setSelLength(1);
        QCOMPARE(t.SelColor(), QColor(Qt::red));
        t.setSelStart(12);
        t.setSelLength(1);
        QVERIFY(t.SelColor() != QColor(Qt::red));
        // A range reaching past the end is cut, not refused; one starting past it does nothing.
        t.ColorRange(14, 100, Qt::blue);
        t.ColorRange(500, 3, Qt::blue);
        t.setSelStart(15);
        t.setSelLength(1);
        QCOMPARE(t.SelColor(), QColor(Qt::blue));
        t.setSelStart(1);
        t.setSelLength(1);
        QCOMPARE(t.SelColor(), QColor(Qt::red));
        QCOMPARE(t.Text(), QStringLiteral("<b>bold</b> text"));
    }

    // The key handler swallows a key by setting its code to 0; keys that have no code of their own
    // ("<", ";") arrive as 0 and must still reach the text.
    void keyHandlerSwallowsOnlyWhatItZeroes_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("swallowed tab") << int(Qt::Key_Tab) << "\t"
                                       << "";
        QTest::newRow("letter passes") << int(Qt::Key_B) << "b"
                                       << "b";
        QTest::newRow("uncoded <") << int(Qt::Key_Less) << "<"
                                   << "<";
        QTest::newRow("uncoded ;") << int(Qt::Key_Semicolon) << ";"
                                   << ";";
    }
    void keyHandlerSwallowsOnlyWhatItZeroes() {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        RichTextBox box;
        box.onKeyDown = [](int& code, int) {
            if (code == vb::vbKeyTab) code = 0;
        };
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&box, &press);
        QCOMPARE(box.Text(), expected);
    }

    void textKeepsNonBreakingSpace() {
        RichTextBox t;
        t.setText(QStringLiteral("a\u00A0b\nc"));
        QCOMPARE(t.Text(), QStringLiteral("a\u00A0b\nc"));
        t.setSelStart(0);
        t.setSelLength(3);
        QCOMPARE(t.SelText(), QStringLiteral("a\u00A0b"));
    }

    // Open, change (remove `remove` characters at pos, then type `insert` there), save: the file is the
    // original bytes with just that change, whatever the encoding, mark and line ends.
    void loadAndSaveKeepTheBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("remove");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QByteArray>("expected");
        const auto same = [](const char* name, const QByteArray& b) {
            QTest::newRow(name) << b << 0 << 0 << QString() << b;
        };
        same("UTF-8, CR LF", QByteArray("<p>\xC3\xA4</p>\r\n<br>\r\n"));
        same("UTF-8 with mark, LF", QByteArray("\xEF\xBB\xBF"
                                               "class A {}\n"));
        same("Windows-1252", QByteArray("<p>\xE4\x80\xA0</p>\r\n"));
        same("no line end at the end", QByteArray("a\nb"));
        same("empty", QByteArray());
        QByteArray every;
        for (int b = 0; b < 256; ++b)
            every += char(b);
        every += "\r\r\n\r";
        const QString x = QStringLiteral("X");
        QTest::newRow("lone CR") << QByteArray("a\rb\n") << 2 << 0 << x << QByteArray("a\rXb\n");
        QTest::newRow("lone CR after LF") << QByteArray("a\nb\rc") << 4 << 0 << x << QByteArray("a\nb\rXc");
        QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << 3 << 0 << x << QByteArray("a\r\r\nXb");
        QTest::newRow("mixed LF and CR LF")
            << QByteArray("a\r\nb\nc\r\n") << 4 << 0 << x << QByteArray("a\r\nb\nXc\r\n");
        QTest::newRow("U+2029, U+FDD0, U+FDD1") << QByteArray("a\xE2\x80\xA9"
                                                              "b\xEF\xB7\x90"
                                                              "c\xEF\xB7\x91"
                                                              "d\r\n")
                                                << 6 << 0 << x
                                                << QByteArray("a\xE2\x80\xA9"
                                                              "b\xEF\xB7\x90"
                                                              "c\xEF\xB7\x91"
                                                              "Xd\r\n");
        QTest::newRow("UTF-16 LE with mark") << QByteArray("\xFF\xFE"
                                                           "a\0\r\0\n\0b\0",
                                                           10)
                                             << 2 << 0 << x
                                             << QByteArray("\xFF\xFE"
                                                           "a\0\r\0\n\0X\0b\0",
                                                           12);
        QTest::newRow("UTF-16 BE with mark, lone surrogate")
            << QByteArray("\xFE\xFF\0a\xD8\0\0\n", 8) << 0 << 0 << x << QByteArray("\xFE\xFF\0X\0a\xD8\0\0\n", 10);
        QTest::newRow("UTF-8 mark, lone CR") << QByteArray("\xEF\xBB\xBF"
                                                           "a\rb")
                                             << 0 << 0 << x
                                             << QByteArray("\xEF\xBB\xBF"
                                                           "Xa\rb");
        QTest::newRow("binary with CRs") << every << 0 << 0 << x << QByteArray("X") + every;
        QTest::newRow("typed ł in Windows-1252 is refused, not replaced")
            << QByteArray("a\xE4\r\n") << 0 << 0 << QStringLiteral("\u0142") << QByteArray();
        // Splitting and joining lines: a line end other than the document's own stays at its line's end.
        QTest::newRow("Enter before a CR LF line end")
            << QByteArray("ab\ncd\r\nef\n") << 4 << 0 << QStringLiteral("\n") << QByteArray("ab\nc\nd\r\nef\n");
        QTest::newRow("joined across the own line end")
            << QByteArray("ab\ncd\r\nef\n") << 2 << 1 << QString() << QByteArray("abcd\r\nef\n");
        QTest::newRow("joined across the other line end")
            << QByteArray("ab\ncd\r\nef\n") << 5 << 1 << QString() << QByteArray("ab\ncdef\n");
        QTest::newRow("lines replaced by lines")
            << QByteArray("ab\ncd\ref\n") << 1 << 3 << QStringLiteral("1\n2\n3") << QByteArray("a1\n2\n3d\ref\n");
    }
    void loadAndSaveKeepTheBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, pos);
        QFETCH(int, remove);
        QFETCH(QString, insert);
        QFETCH(QByteArray, expected);
        QTemporaryDir dir;
        const QString in = dir.filePath(QStringLiteral("in.htm"));
        const QString out = dir.filePath(QStringLiteral("out.htm"));
        QVERIFY(test_support::WriteFile(in, bytes));
        RichTextBox t;
        QString error;
        QVERIFY2(t.LoadFile(in, &error), qPrintable(error));
        QTextCursor c(t.document());
        c.setPosition(pos);
        c.setPosition(pos + remove, QTextCursor::KeepAnchor);
        c.insertText(insert);
        if (expected.isEmpty() && !bytes.isEmpty()) {
            QVERIFY(!t.SaveFile(out, &error));
            QVERIFY(!QFile::exists(out));
            QCOMPARE(t.UnencodableCharacters(), insert);
            return;
        }
        QVERIFY2(t.SaveFile(out, &error), qPrintable(error));
        QCOMPARE(test_support::ReadFile(out), expected);
    }

    // A large document is saved in runs of lines read side by side: whatever line a run starts or ends
    // at, the bytes come out as one pass over the lines writes them, each line end of a line edited or not
    // kept, the final line end added once, and a character the encoding cannot hold in a late run refuses
    // the whole save. Each document here spans dozens of runs.
    void savedInRunsKeepsTheBytes_data() {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QList<int>>("endKinds");  // the line ends, in turn; the first is the document's own
        QTest::addColumn<QList<int>>("typedInto"); // lines that get an "x" at their start
        QTest::addColumn<QString>("lastLine");
        QTest::addColumn<bool>("finalLineEnd");
        QTest::addColumn<bool>("refused");
        using E = DocumentFormat::Encoding;
        const QList<int> every{int(LineEnd::CrLf), int(LineEnd::Lf), int(LineEnd::Cr), int(LineEnd::CrLf),
                               int(LineEnd::ParagraphSeparator)};
        const QList<int> scattered{0, 1, 4999, 5000, 30001, 59998};
        QTest::newRow("UTF-8, line ends of several kinds, lines typed into")
            << int(E::Utf8) << every << scattered << QStringLiteral("end") << false << false;
        QTest::newRow("UTF-16 LE, CR LF and LF, lines typed into")
            << int(E::Utf16LE) << QList<int>{int(LineEnd::CrLf), int(LineEnd::Lf)} << scattered << QString() << false
            << false;
        QTest::newRow("Windows-1252, lone CRs") << int(E::Windows1252) << QList<int>{int(LineEnd::Cr)} << QList<int>{}
                                                << QStringLiteral("end") << false << false;
        QTest::newRow("UTF-8, final line end added")
            << int(E::Utf8) << QList<int>{int(LineEnd::CrLf)} << scattered << QStringLiteral("end") << true << false;
        QTest::newRow("UTF-8, ends with a line end already")
            << int(E::Utf8) << QList<int>{int(LineEnd::Lf)} << QList<int>{} << QString() << true << false;
        QTest::newRow("UTF-8, lone high surrogate before the final line end")
            << int(E::Utf8) << QList<int>{int(LineEnd::CrLf)} << QList<int>{} << QStringLiteral("a") + QChar(0xD83D)
            << true << false;
        QTest::newRow("UTF-16 BE, lone surrogate at the end")
            << int(E::Utf16BE) << every << QList<int>{} << QString(QChar(0xDE00)) << true << false;
        QTest::newRow("Windows-1252, a character it cannot hold typed into a late line")
            << int(E::Windows1252) << QList<int>{int(LineEnd::CrLf)} << QList<int>{59998} << QStringLiteral("end")
            << false << true;
    }
    void savedInRunsKeepsTheBytes() {
        QFETCH(int, encoding);
        QFETCH(QList<int>, endKinds);
        QFETCH(QList<int>, typedInto);
        QFETCH(QString, lastLine);
        QFETCH(bool, finalLineEnd);
        QFETCH(bool, refused);
        DocumentFormat format;
        format.encoding = DocumentFormat::Encoding(encoding);
        format.byteOrderMark = format.encoding == DocumentFormat::Encoding::Utf16LE ||
                               format.encoding == DocumentFormat::Encoding::Utf16BE;
        format.lineEnd = LineEnd(endKinds.first());
        const bool windows1252 = format.encoding == DocumentFormat::Encoding::Windows1252;
        constexpr int kLines = 60000; // some 2 million characters
        QStringList lines;
        QList<LineEnd> ends;
        for (int i = 0; i < kLines; ++i) {
            lines << (i + 1 == kLines ? lastLine : sampleLine(i, windows1252));
            // Runs of each kind, of changing lengths, so that runs of lines start and end at every kind.
            if (i + 1 == kLines) break;
            LineEnd end = LineEnd(endKinds[(i / (1 + i % 7)) % endKinds.size()]);
            // A lone CR before an empty line's LF would read as one CR LF.
            if (end == LineEnd::Lf && lines[i].isEmpty() && i > 0 && ends[i - 1] == LineEnd::Cr) end = LineEnd::Cr;
            ends << end;
        }
        // A lone surrogate cannot be read from UTF-8: that line is typed in after the load.
        const bool typedLast = format.encoding == DocumentFormat::Encoding::Utf8 && lastLine.endsWith(QChar(0xD83D));
        QStringList loaded = lines;
        if (typedLast) loaded.last().clear();
        QTemporaryDir dir;
        const QString in = dir.filePath(QStringLiteral("in.htm"));
        const QString out = dir.filePath(QStringLiteral("out.htm"));
        QVERIFY(test_support::WriteFile(in, encodedLines(loaded, ends, format)));
        RichTextBox t;
        QString error;
        QVERIFY2(t.LoadFile(in, &error), qPrintable(error));
        QCOMPARE(t.Format, format);
        QCOMPARE(t.LineCount(), kLines);
        const QString typed = refused ? QStringLiteral("\u0142") : QStringLiteral("x");
        for (const int line : typedInto) {
            QTextCursor c(t.document()->findBlockByNumber(line));
            c.insertText(typed);
            lines[line].prepend(typed);
        }
        if (typedLast) QTextCursor(t.document()->lastBlock()).insertText(lastLine);
        if (refused) {
            QVERIFY(!t.SaveFile(out, &error, finalLineEnd));
            QVERIFY(!QFile::exists(out));
            QCOMPARE(t.UnencodableCharacters(), typed);
            return;
        }
        QVERIFY2(t.SaveFile(out, &error, finalLineEnd), qPrintable(error));
        if (finalLineEnd && !lastLine.isEmpty()) {
            lines << QString();
            ends << format.lineEnd;
        }
        QCOMPARE(test_support::ReadFile(out), encodedLines(lines, ends, format));
    }

    // The rule of the save in runs: whatever edits a user makes and wherever a run of lines starts or ends,
    // the file is what one pass over the lines in order writes: each line encoded, followed by the end that
    // the line-end rule (line_ends::AfterEdit) gives it, the final line end added once where asked. Random
    // documents of many runs, with repeated and empty lines, line ends of several kinds in runs, every
    // encoding; random typing, Enter, joins, Cut and Paste moves of whole lines and undo, saved after each.
    void savedInRunsIsOnePassOverRandomEdits() {
        // GW_SEED sets another seed, to look further.
        const quint32 seed =
            qEnvironmentVariableIntValue("GW_SEED") ? quint32(qEnvironmentVariableIntValue("GW_SEED")) : 20261214u;
        QRandomGenerator rng(seed);
        using E = DocumentFormat::Encoding;
        const E encodings[] = {E::Utf8, E::Utf16LE, E::Utf16BE, E::Windows1252};
        const LineEnd kinds[] = {LineEnd::CrLf, LineEnd::Lf, LineEnd::Cr, LineEnd::ParagraphSeparator};
        QTemporaryDir dir;
        const QString in = dir.filePath(QStringLiteral("in.htm"));
        const QString out = dir.filePath(QStringLiteral("out.htm"));
        int saves = 0, multiRunSaves = 0;
        for (int doc = 0; doc < 12; ++doc) {
            DocumentFormat format;
            format.encoding = encodings[doc % 4];
            format.byteOrderMark = format.encoding == E::Utf16LE || format.encoding == E::Utf16BE;
            const bool windows1252 = format.encoding == E::Windows1252;
            // Some documents have one kind of line end only, the others runs of several (Windows-1252 holds
            // no paragraph separator).
            const int kinds1252 = windows1252 ? 3 : 4;
            const int kindCount = doc % 3 == 0 ? 1 : std::min(kinds1252, 2 + int(rng.bounded(3)));
            format.lineEnd = kinds[rng.bounded(kindCount)];
            QStringList lines;
            QList<LineEnd> ends;
            const int count = 6000 + int(rng.bounded(4000));
            LineEnd end = format.lineEnd;
            for (int i = 0; i < count; ++i) {
                // Table rows whose lines repeat, and now and then a line of its own.
                const int pick = int(rng.bounded(10));
                lines << (pick < 6   ? QStringLiteral("<td>%1</td>").arg(pick % 3)
                          : pick < 8 ? QString()
                                     : sampleLine(int(rng.bounded(30000)), windows1252));
                if (i + 1 == count) break;
                if (rng.bounded(20) == 0) end = kinds[rng.bounded(kindCount)];
                LineEnd e = end;
                // A lone CR before an empty line's LF would read as one CR LF.
                if (e == LineEnd::Lf && lines[i].isEmpty() && i > 0 && ends[i - 1] == LineEnd::Cr) e = LineEnd::Cr;
                ends << e;
            }
            const QByteArray bytes = encodedLines(lines, ends, format);
            QVERIFY(test_support::WriteFile(in, bytes));
            const DecodedDocument loaded = DecodeDocument(bytes);
            RichTextBox t;
            QString error;
            QVERIFY2(t.LoadFile(in, &error), qPrintable(error));
            // The document's own line end is the one the reading decides on.
            QCOMPARE(t.Format, loaded.format);
            QCOMPARE(t.Format.encoding, format.encoding);
            format = t.Format;
            QTextDocument* d = t.document();
            for (int step = 0; step < 15; ++step) {
                const int blocks = d->blockCount();
                QTextCursor c(d);
                const int kind = int(rng.bounded(6));
                if (kind == 0) { // typing into a line
                    c.setPosition(int(rng.bounded(d->characterCount())));
                    c.insertText(QStringLiteral("<b>x</b>"));
                } else if (kind == 1) { // Enter
                    c.setPosition(int(rng.bounded(d->characterCount())));
                    c.insertBlock();
                } else if (kind == 2 && blocks > 1) { // a join: the line end after a line removed
                    const QTextBlock b = d->findBlockByNumber(int(rng.bounded(blocks - 1)));
                    c.setPosition(b.position() + b.length() - 1);
                    c.deleteChar();
                } else if (kind == 3 && blocks > 40) { // Cut and Paste of whole lines, elsewhere
                    const int from = int(rng.bounded(blocks - 30));
                    c.setPosition(d->findBlockByNumber(from).position());
                    c.setPosition(d->findBlockByNumber(from + 1 + int(rng.bounded(20))).position(),
                                  QTextCursor::KeepAnchor);
                    const QString cut = c.selectedText();
                    c.removeSelectedText();
                    c.setPosition(d->findBlockByNumber(int(rng.bounded(d->blockCount()))).position());
                    c.insertText(cut);
                } else if (d->isUndoAvailable()) {
                    d->undo();
                }
                const bool finalLineEnd = rng.bounded(2) == 1;
                QVERIFY2(t.SaveFile(out, &error, finalLineEnd), qPrintable(error));

                QStringList now = t.Text().split(u'\n');
                std::vector<uint64_t> hashes;
                for (const QString& line : now)
                    hashes.push_back(line_ends::LineHash(line));
                QList<LineEnd> nowEnds(now.size() - 1, format.lineEnd);
                if (!loaded.otherLineEnds.isEmpty())
                    for (const OtherLineEnd& o : line_ends::AfterEdit(line_ends::LineHashes(loaded.text),
                                                                      loaded.otherLineEnds, hashes, format.lineEnd))
                        if (o.line < nowEnds.size()) nowEnds[o.line] = o.end;
                if (finalLineEnd && !(now.size() > 1 && now.last().isEmpty())) {
                    now << QString();
                    nowEnds << format.lineEnd;
                }
                const QByteArray saved = test_support::ReadFile(out);
                QVERIFY2(saved == encodedLines(now, nowEnds, format),
                         qPrintable(QStringLiteral("seed %1, document %2, step %3").arg(seed).arg(doc).arg(step)));
                ++saves;
                if (d->characterCount() > 2 * 32768) ++multiRunSaves; // three runs of the save or more
            }
        }
        // Nearly every save spans several runs of the save.
        QVERIFY(multiRunSaves * 10 >= saves * 9);
    }

    // A line end typed and removed again is a change of nothing, wherever it was typed: the line split
    // by it and joined again keeps the line end it had (here a lone CR first, then an LF, in a file that
    // is not valid UTF-8 after its mark).
    void typedLineEndRemovedAgainKeepsTheBytes_data() {
        QTest::addColumn<QList<int>>("keys"); // after Enter; negative: with Ctrl
        QTest::newRow("Backspace") << QList<int>{Qt::Key_Backspace};
        QTest::newRow("Left, Delete") << QList<int>{Qt::Key_Left, Qt::Key_Delete};
        QTest::newRow("undo") << QList<int>{-Qt::Key_Z};
        QTest::newRow("undo, redo, Backspace") << QList<int>{-Qt::Key_Z, -Qt::Key_Y, Qt::Key_Backspace};
    }
    void typedLineEndRemovedAgainKeepsTheBytes() {
        QFETCH(QList<int>, keys);
        const QString fixture = QStringLiteral(GW_SOURCE_DIR "/tests/platform/data/mixed-line-ends-utf8.txt");
        const QByteArray bytes = test_support::ReadFile(fixture);
        QCOMPARE(bytes.size(), 13);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out.txt"));
        RichTextBox t;
        QString error;
        QVERIFY2(t.LoadFile(fixture, &error), qPrintable(error));
        const int length = t.document()->characterCount() - 1;
        for (int pos = 0; pos <= length; ++pos) {
            QVERIFY(t.LoadFile(fixture, &error));
            t.setSelStart(pos);
            QTest::keyClick(&t, Qt::Key_Return);
            QCOMPARE(t.LineCount(), 4);
            for (const int k : keys)
                QTest::keyClick(&t, Qt::Key(qAbs(k)), k < 0 ? Qt::ControlModifier : Qt::NoModifier);
            QCOMPARE(t.LineCount(), 3);
            QVERIFY2(t.SaveFile(out, &error), qPrintable(error));
            QVERIFY2(
                test_support::ReadFile(out) == bytes,
                qPrintable(QStringLiteral("Enter at %1 gave %2").arg(pos).arg(test_support::ReadFile(out).toHex(' '))));
        }
    }

    // Whatever the edits (typing, Enter, Delete and Backspace over selections across line ends, cut and
    // paste, all selected and typed over), undoing them all with Ctrl+Z saves the loaded bytes, line
    // ends of every kind included.
    void undoingRandomEditsGivesBackTheBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("LF and CR LF") << QByteArray("ab\r\ncd\nef\r\ngh\r\n\n");
        QTest::newRow("lone CRs, no final line end") << QByteArray("<p>\ra\r\n\r\rb\nc\r");
        QTest::newRow("paragraph and frame marks") << QByteArray("a\xE2\x80\xA9"
                                                                 "b\xEF\xB7\x90"
                                                                 "c\r\n\xC2\xA0\n");
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE"
                                                 "a\0\r\0\n\0b\0\n\0\r\0c\0\r\0\n\0",
                                                 20);
    }
    void undoingRandomEditsGivesBackTheBytes() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString in = dir.filePath(QStringLiteral("in.htm"));
        const QString out = dir.filePath(QStringLiteral("out.htm"));
        QVERIFY(test_support::WriteFile(in, bytes));
        RichTextBox t;
        QString error;
        QRandomGenerator rng(20250611);
        for (int round = 0; round < 100; ++round) {
            QVERIFY(t.LoadFile(in, &error));
            QStringList done;
            QString clip = QStringLiteral("x\ny");
            const int steps = 1 + rng.bounded(6);
            for (int step = 0; step < steps; ++step) {
                const int size = t.document()->characterCount() - 1;
                const int at = rng.bounded(size + 1);
                const int length = rng.bounded(std::min(8, size - at) + 1);
                t.setSelStart(at);
                t.setSelLength(length);
                const int kind = rng.bounded(7);
                done << QStringLiteral("%1 at %2+%3").arg(kind).arg(at).arg(length);
                switch (kind) {
                case 0:
                    QTest::keyClicks(&t, QStringLiteral("xy"));
                    break;
                case 1:
                    QTest::keyClick(&t, Qt::Key_Return);
                    break;
                case 2:
                    QTest::keyClick(&t, Qt::Key_Delete);
                    break;
                case 3:
                    QTest::keyClick(&t, Qt::Key_Backspace);
                    break;
                case 4: // cut
                    clip = t.SelText();
                    t.setSelText(QString());
                    break;
                case 5: // paste
                    t.setSelText(clip);
                    break;
                case 6:
                    QTest::keyClick(&t, Qt::Key_Home, Qt::ControlModifier);
                    QTest::keyClick(&t, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
                    QTest::keyClick(&t, Qt::Key_Q);
                    break;
                }
            }
            for (int undo = 0; undo < 100 && t.document()->isUndoAvailable(); ++undo)
                QTest::keyClick(&t, Qt::Key_Z, Qt::ControlModifier);
            QVERIFY2(t.SaveFile(out, &error), qPrintable(error));
            if (test_support::ReadFile(out) != bytes)
                QFAIL(qPrintable(QStringLiteral("round %1 (%2) saved %3")
                                     .arg(round)
                                     .arg(done.join(QStringLiteral(", ")), test_support::ReadFile(out).toHex(' '))));
        }
    }

    // Random documents with mixed line ends, most of their lines in long runs of equal lines (blank
    // ones, "</div>", "<td></td>") or table rows, among unique ones, edited at several places and partly
    // undone. What is saved reads back as the document's lines. Where no edit added or removed a line,
    // every line no edit touched keeps its loaded end; where one did, so does every untouched line whose
    // place the text tells: not one in a run of equal lines that gained or lost a line or has a new line
    // like it beside it, nor one next to a gone line equal to it (nothing untouched between them), nor
    // one near a new line of text equal to a gone loaded line (between the two, or with no line that
    // stands once in each text between it and the new line). An empty LF line that now follows a lone
    // CR, or a lone CR line now before one, may give its end up: the two would read back as one CR LF.
    void savedLinesReadBackAndUntouchedLinesKeepTheirEnds() {
        // GW_SEED sets another seed, to look further.
        const quint32 seed =
            qEnvironmentVariableIntValue("GW_SEED") ? quint32(qEnvironmentVariableIntValue("GW_SEED")) : 20250612u;
        QRandomGenerator rng(seed);
        QTemporaryDir dir;
        const QString in = dir.filePath(QStringLiteral("in.htm"));
        const QString out = dir.filePath(QStringLiteral("out.htm"));
        const LineEnd kinds[] = {LineEnd::CrLf, LineEnd::Lf, LineEnd::Cr};
        // A table row's lines repeat in a period that no run marks: which row an edit removed cannot be
        // told from the text, so each of its lines always has the same end.
        const QStringList row{QStringLiteral("<tr>"), QStringLiteral("<td>"), QStringLiteral("</tr>")};
        const QStringList runs{QString(), QStringLiteral("</div>"), QStringLiteral("<td></td>")};
        const auto runLength = [](const auto& texts, int at) {
            int from = at, to = at;
            while (from > 0 && texts[from - 1] == texts[at])
                --from;
            while (to + 1 < int(texts.size()) && texts[to + 1] == texts[at])
                ++to;
            return to - from + 1;
        };
        const int rounds = 800;
        int typedOnly = 0, linesChecked = 0, roundsWithMoves = 0, jumpedLinesChecked = 0;
        for (int round = 0; round < rounds; ++round) {
            QList<LineEnd> rowEnd;
            for (int i = 0; i < row.size(); ++i)
                rowEnd << kinds[rng.bounded(3)];
            QStringList loaded;
            QList<LineEnd> loadedEnds;
            const int count = 4 + rng.bounded(57);
            int unique = 0;
            while (loaded.size() < count) {
                // A page's pieces: a line of its own, a run of equal lines, or a table row.
                const int piece = rng.bounded(7);
                QStringList texts;
                if (piece < 2)
                    texts << QStringLiteral("<p%1>").arg(++unique);
                else if (piece < 6)
                    texts = QStringList(1 + rng.bounded(piece == 2 ? 3 : 12), runs[piece % 3]);
                else
                    texts = row;
                for (const QString& line : texts) {
                    const qsizetype r = row.indexOf(line);
                    LineEnd end = r < 0 ? kinds[rng.bounded(3)] : rowEnd[r];
                    // A lone CR never stands before an empty LF line: the two would read as one CR LF.
                    if (line.isEmpty() && end == LineEnd::Lf && !loadedEnds.isEmpty() &&
                        loadedEnds.last() == LineEnd::Cr)
                        end = LineEnd::CrLf;
                    loaded << line;
                    loadedEnds << end;
                }
            }
            if (rng.bounded(2))
                loaded << QString(); // the file ends with a line end
            else
                loadedEnds.removeLast();
            if (QSet<LineEnd>(loadedEnds.begin(), loadedEnds.end()).size() < 2) {
                --round; // one kind of line end: nothing to keep
                continue;
            }
            QString text;
            for (int i = 0; i < loaded.size(); ++i) {
                text += loaded[i];
                if (i < loadedEnds.size()) text += LineEndText(loadedEnds[i]);
            }
            QVERIFY(test_support::WriteFile(in, text.toUtf8()));
            QCOMPARE(readLines(text.toUtf8()).ends, loadedEnds);

            RichTextBox t;
            QString error;
            QVERIFY(t.LoadFile(in, &error));
            QList<ModelLine> lines;
            for (int i = 0; i < loaded.size(); ++i)
                lines << ModelLine{loaded[i], i, i};
            QList<QList<ModelLine>> before; // the model before each edit, for the undos
            QStringList done;
            // A quarter of the rounds only type inside lines, a quarter only move blocks of lines.
            const bool onlyTyping = round % 4 == 0, onlyMoving = round % 4 == 1;
            const int steps = 1 + rng.bounded(onlyTyping || onlyMoving ? 4 : 6);
            int near = 0;
            bool moved = false;
            // The characters before a line.
            const auto offset = [&](int line) {
                int o = 0;
                for (int k = 0; k < line; ++k)
                    o += int(lines[k].text.size()) + 1;
                return o;
            };
            for (int step = 0; step < steps; ++step) {
                const int size = int(t.Text().size());
                if (onlyMoving || (!onlyTyping && rng.bounded(7) == 0)) {
                    // A block of 1 to 6 whole lines, each with its line end, cut and pasted 1 to 30 lines
                    // away, up or down: the lines it jumps over keep their ends unless they are no more.
                    const int count = int(lines.size());
                    const int first = rng.bounded(count);
                    const int cut = std::min(1 + rng.bounded(6), count - 1 - first);
                    const int away = 1 + rng.bounded(30);
                    const bool down = rng.bounded(2);
                    if (cut < 1) continue;
                    const int to = down ? std::min(first + away, count - cut - 1) : std::max(first - away, 0);
                    if (to == first) continue;
                    const int at = offset(first), length = offset(first + cut) - at;
                    const QString block = t.Text().mid(at, length);
                    const QList<ModelLine> cutLines = lines.mid(first, cut);
                    before << lines;
                    t.setSelStart(at);
                    t.setSelLength(length);
                    QTest::keyClick(&t, Qt::Key_X, Qt::ControlModifier);
                    replaceInModel(lines, at, length, QString());
                    QCOMPARE(t.Text(), joined(lines));
                    before << lines;
                    near = offset(to);
                    t.setSelStart(near);
                    t.setSelLength(0);
                    QTest::keyClick(&t, Qt::Key_V, Qt::ControlModifier);
                    replaceInModel(lines, near, 0, block);
                    QCOMPARE(t.Text(), joined(lines));
                    for (int k = 0; k < cut; ++k)
                        lines[to + k].movedFrom = cutLines[k].loaded;
                    for (int k = down ? first : to + cut; k < (down ? to : first + cut); ++k)
                        lines[k].jumped = true;
                    done << QStringLiteral("move %1+%2 to %3").arg(first).arg(cut).arg(to);
                    moved = true;
                    continue;
                }
                // Half the edits near the one before, with a few lines between them.
                int at = step > 0 && rng.bounded(2) ? std::clamp(near + rng.bounded(-40, 41), 0, size)
                                                    : rng.bounded(size + 1);
                near = at;
                int length = rng.bounded(std::min(12, size - at) + 1);
                const int kind = onlyTyping ? 5 : rng.bounded(6);
                const QString fresh = QStringLiteral("q%1").arg(step);
                const QString inserted = kind == 0   ? fresh
                                         : kind == 1 ? QStringLiteral("\n")
                                         : kind == 2 ? QString()
                                         : kind == 3 ? fresh + u'\n' + fresh
                                         : kind == 4 ? QStringLiteral("\n\n")
                                                     : fresh;
                if (kind == 2 && length == 0) length = std::min(1, size - at);
                if (kind == 5) length = 0; // typed at the caret, inside its line
                if (length == 0 && inserted.isEmpty()) continue;
                done << QStringLiteral("%1 at %2+%3").arg(kind).arg(at).arg(length);
                before << lines;
                t.setSelStart(at);
                t.setSelLength(length);
                if (kind == 1)
                    QTest::keyClick(&t, Qt::Key_Return);
                else if (kind == 2)
                    QTest::keyClick(&t, Qt::Key_Delete);
                else
                    t.setSelText(inserted);
                replaceInModel(lines, at, length, inserted);
                QCOMPARE(t.Text(), joined(lines));
            }
            const int undos = rng.bounded(int(before.size()) + 1);
            for (int undo = 0; undo < undos && !before.isEmpty(); ++undo) {
                QTest::keyClick(&t, Qt::Key_Z, Qt::ControlModifier);
                // An undo may take back several edits that the box merged into one.
                while (!before.isEmpty() && joined(lines) != t.Text())
                    lines = before.takeLast();
                done << QStringLiteral("undo");
            }
            QCOMPARE(t.Text(), joined(lines));

            const bool finalLineEnd = rng.bounded(2);
            QVERIFY2(t.SaveFile(out, &error, finalLineEnd), qPrintable(error));
            const QByteArray saved = test_support::ReadFile(out);
            const ReadLines back = readLines(saved);
            const auto failure = [&](const QString& what) {
                // Each saved line as "text<end>", with the loaded line it is ("@n") and that one's end.
                QStringList was, now;
                for (int i = 0; i < loaded.size(); ++i)
                    was << loaded[i] + u'<' + (i < loadedEnds.size() ? endName(loadedEnds[i]) : "") + u'>';
                for (int j = 0; j < back.lines.size(); ++j)
                    now << back.lines[j] + u'<' + (j < back.ends.size() ? endName(back.ends[j]) : "") + u'>' +
                               (j < lines.size() && lines[j].loaded >= 0 ? QStringLiteral("@%1").arg(lines[j].loaded)
                                                                         : QString()) +
                               (j < lines.size() && lines[j].jumped ? QStringLiteral("^") : QString()) +
                               (j < lines.size() && lines[j].movedFrom >= 0
                                    ? QStringLiteral("(moved from %1)").arg(lines[j].movedFrom)
                                    : QString());
                return QStringLiteral("seed %1, round %2 (%3)\nloaded %4\nsaved  %5\n%6")
                    .arg(seed)
                    .arg(round)
                    .arg(done.join(QStringLiteral(", ")), was.join(u' '), now.join(u' '), what);
            };
            QStringList expected = t.Text().split(u'\n');
            // A final line end is added where the text has none: an empty text gets one too.
            if (finalLineEnd && (!expected.last().isEmpty() || expected.size() == 1)) expected << QString();
            if (back.lines != expected)
                QFAIL(qPrintable(failure(
                    QStringLiteral("reads back as %1 lines, not %2").arg(back.lines.size()).arg(expected.size()))));

            // No line added or removed: every line is the loaded line it was, typed into or not.
            bool inPlace = lines.size() == loaded.size();
            for (int j = 0; j < lines.size(); ++j)
                inPlace &= lines[j].origin == j;
            typedOnly += inPlace;
            roundsWithMoves += moved;
            const QStringList now = t.Text().split(u'\n');
            // An edit that made a line of text equal to a loaded line of text that is gone: the text cannot
            // tell the two apart, nor so where the untouched lines between them belong. Where no line was
            // added or removed, repeats excuse nothing, but such a likeness still does, even a blank line
            // made so (a line emptied, where another edit typed into a blank one).
            // A moved line is no likeness of the line it was cut as: the block that moved is weighed against
            // the lines it jumped over instead.
            QSet<int> kept;
            for (const ModelLine& l : lines)
                kept.insert(l.loaded);
            QList<std::pair<int, int>> alike; // (loaded line, saved line)
            for (int k = 0; k < lines.size(); ++k)
                for (int r = 0; r < loaded.size() && lines[k].loaded < 0; ++r)
                    if (!kept.contains(r) && loaded[r] == now[k] && lines[k].movedFrom != r &&
                        (inPlace || !now[k].isEmpty()))
                        alike.append({r, k});
            // Lines of text that stand once in each text, untouched: the text places the lines around them.
            const auto anchor = [&](int j) {
                return lines[j].loaded >= 0 && !now[j].isEmpty() && now.count(now[j]) == 1 && loaded.count(now[j]) == 1;
            };
            const auto nearAlike = [&](int j) {
                for (const auto& [r, k] : alike) {
                    if ((lines[j].loaded < r) != (j < k)) return true;
                    bool between = true; // no anchor between the new line and this one
                    for (int x = std::min(j, k); x <= std::max(j, k) && between; ++x)
                        between = x == j || !anchor(x);
                    if (between) return true;
                }
                return false;
            };
            const auto crossed = [&](int j) {
                if (nearAlike(j)) return true;
                // A gone loaded line equal to the one it was, with no untouched line between it and the run
                // of equal lines this one stood in: which of them stayed, the text cannot tell either.
                const int i = lines[j].loaded;
                int first = i, last = i;
                while (first > 0 && loaded[first - 1] == loaded[i] && kept.contains(first - 1))
                    --first;
                while (last + 1 < loaded.size() && loaded[last + 1] == loaded[i] && kept.contains(last + 1))
                    ++last;
                for (int r = first - 1; r >= 0 && !kept.contains(r); --r)
                    if (loaded[r] == loaded[i]) return true;
                for (int r = last + 1; r < loaded.size() && !kept.contains(r); ++r)
                    if (loaded[r] == loaded[i]) return true;
                return false;
            };
            // Whether the text tells which loaded line saved line j is: the run of equal lines around it is,
            // line for line, the loaded run around the line it was, and the edited lines that border the
            // run (up to the next untouched line) hold no new line equal to it. Where a run gained or lost
            // a line, even one of each, or an edit made a line like it beside it, the text cannot tell
            // which of the equal lines are new.
            const auto sameRun = [&](int j) {
                const int length = runLength(now, j), from = lines[j].loaded;
                if (length != runLength(loaded, from)) return false;
                int first = j;
                while (first > 0 && now[first - 1] == now[j])
                    --first;
                int firstLoaded = from;
                while (firstLoaded > 0 && loaded[firstLoaded - 1] == loaded[from])
                    --firstLoaded;
                for (int k = 0; k < length; ++k)
                    if (lines[first + k].loaded != firstLoaded + k) return false;
                for (int k = first - 1; k >= 0 && lines[k].loaded < 0; --k)
                    if (now[k] == now[j]) return false;
                for (int k = first + length; k < lines.size() && lines[k].loaded < 0; ++k)
                    if (now[k] == now[j]) return false;
                return true;
            };
            // The most lines of text a pairing of loaded lines [a0, a1) with lines now [b0, b1) pairs, in the
            // order of both, leaving out the pair of loaded line skipA with line skipB now.
            const auto weigh = [&](int j) { return now[j].isEmpty() ? 0 : 1; };
            const auto mostPairs = [&](int a0, int a1, int b0, int b1, int skipA = -1, int skipB = -1) {
                std::vector<int> prev(size_t(b1 - b0 + 1), 0), row = prev;
                for (int i = a0; i < a1; ++i) {
                    for (int j = b0; j < b1; ++j) {
                        const size_t at = size_t(j - b0 + 1);
                        row[at] = std::max(prev[at], row[at - 1]);
                        if (loaded[i] == now[j] && !(i == skipA && j == skipB))
                            row[at] = std::max(row[at], prev[at - 1] + weigh(j));
                    }
                    std::swap(prev, row);
                }
                return prev.back();
            };
            // A line keeps its place when keeping it pairs more lines of text than any pairing without it:
            // where a moved block stands, the block whose keeping pairs more lines of text is the one that
            // stayed.
            const auto keepsItsPlace = [&](int j) {
                const int i = lines[j].loaded, n = int(loaded.size()), m = int(now.size());
                return mostPairs(0, i, 0, j) + weigh(j) + mostPairs(i + 1, n, j + 1, m) > mostPairs(0, n, 0, m, i, j);
            };
            // The nearest untouched lines of text before and after a blank line keep their places: then so
            // does the blank line.
            const auto textAroundStays = [&](int j) {
                const auto untouchedText = [&](int k) { return lines[k].loaded >= 0 && !now[k].isEmpty(); };
                int before = j - 1, after = j + 1;
                while (before >= 0 && !untouchedText(before))
                    --before;
                while (after < now.size() && !untouchedText(after))
                    ++after;
                return (before < 0 || keepsItsPlace(before)) && (after >= now.size() || keepsItsPlace(after));
            };
            for (int j = 0; j + 1 < lines.size(); ++j) {
                const int from = lines[j].loaded;
                if (from < 0 || from >= loadedEnds.size()) continue; // touched, or the loaded last line
                if (inPlace ? nearAlike(j) : !sameRun(j) || crossed(j)) continue;
                // Where lines were added or removed, the text tells a line's place only where keeping it pairs
                // more lines of text than any pairing without it: not so in a group of lines that repeats
                // (rows of cells), nor in a block moved past no more lines of text than it holds. A blank line
                // weighs nothing there: its place is for the lines of text around it to tell, unless a moved
                // block jumped over it.
                if (!inPlace && (now[j].isEmpty() ? lines[j].jumped || !textAroundStays(j) : !keepsItsPlace(j)))
                    continue;
                ++linesChecked;
                jumpedLinesChecked += lines[j].jumped;
                const LineEnd want = loadedEnds[from];
                const bool joinsCr =
                    (lines[j].text.isEmpty() && want == LineEnd::Lf && j > 0 && back.ends[j - 1] == LineEnd::Cr) ||
                    (want == LineEnd::Cr && j + 1 < back.ends.size() && now[j + 1].isEmpty() &&
                     back.ends[j + 1] == LineEnd::Lf);
                if (back.ends[j] != want && !joinsCr)
                    QFAIL(qPrintable(
                        failure(QStringLiteral("untouched line %1 (loaded line %2) ends with %3, not %4")
                                    .arg(j + 1)
                                    .arg(from + 1)
                                    .arg(QLatin1String(endName(back.ends[j])), QLatin1String(endName(want))))));
            }
        }
        // The rules were put to the test: rounds of each kind, and lines to check in them.
        const QString counts =
            QStringLiteral("seed %1: %2 rounds in place, %3 with moves; %4 lines checked, %5 of them jumped over")
                .arg(seed)
                .arg(typedOnly)
                .arg(roundsWithMoves)
                .arg(linesChecked)
                .arg(jumpedLinesChecked);
        qInfo("%s", qPrintable(counts));
        QVERIFY2(typedOnly > rounds / 4 && roundsWithMoves > rounds / 4 && linesChecked > rounds * 10 &&
                     jumpedLinesChecked > rounds / 8,
                 qPrintable(counts));
    }

    // Colouring changes no text and is no step of the undo history: after a coloured range across
    // lines, the undo takes back the letter typed before it, and the colours stay.
    void colouringAcrossLinesIsNoUndoStep() {
        QTemporaryDir dir;
        const QString in = dir.filePath(QStringLiteral("in.htm"));
        const QString out = dir.filePath(QStringLiteral("out.htm"));
        const QByteArray bytes("ab\ncd\r\nef\ngh\r\n");
        QVERIFY(test_support::WriteFile(in, bytes));
        RichTextBox t;
        QString error;
        QVERIFY(t.LoadFile(in, &error));
        t.setSelStart(4);
        QTest::keyClick(&t, Qt::Key_X);
        t.ColorRange(1, 9, Qt::red);
        t.setSelStart(2);
        t.setSelLength(1);
        t.setSelBold(true);
        t.document()->undo();
        QCOMPARE(t.document()->toPlainText(), QStringLiteral("ab\ncd\nef\ngh\n"));
        QVERIFY(!t.document()->isUndoAvailable());
        t.setSelStart(1);
        t.setSelLength(1);
        QCOMPARE(t.SelColor(), QColor(Qt::red));
        t.setSelStart(2);
        t.setSelLength(1);
        QVERIFY(t.SelBold());
        QCOMPARE(t.CharFormatAt(8).foreground().color(), QColor(Qt::red)); // moved back with the text
        QVERIFY(!t.CharFormatAt(9).hasProperty(QTextFormat::ForegroundBrush));
        QVERIFY2(t.SaveFile(out, &error), qPrintable(error));
        QCOMPARE(test_support::ReadFile(out), bytes);
    }

    // A FIFO (or a device) is no document: reading it neither blocks nor reads without end.
    void onlyRegularFilesAreRead_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("FIFO") << QStringLiteral("fifo");
        QTest::newRow("endless device") << QStringLiteral("/dev/zero");
        QTest::newRow("folder") << QStringLiteral(".");
    }
    void onlyRegularFilesAreRead() {
        QFETCH(QString, path);
        QTemporaryDir dir;
        if (path == QStringLiteral("fifo")) {
            path = dir.filePath(path);
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        } else if (path == QStringLiteral(".")) {
            path = dir.path();
        }
        RichTextBox t;
        t.setText(QStringLiteral("kept"));
        QString error;
        QVERIFY(!t.LoadFile(path, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(t.Text(), QStringLiteral("kept"));
    }

    // A writable document in a folder that takes no new file (read-only; here made immutable, which
    // binds root too) is written in place, since no temporary file can be made beside it.
    void readOnlyFolderIsWrittenInPlace() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("doc.htm"));
        QVERIFY(test_support::WriteFile(path, "old\r\n"));
        RichTextBox t;
        QString error;
        QVERIFY(t.LoadFile(path, &error));
        t.setText(QStringLiteral("new"));
        if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), dir.path()}) != 0)
            QSKIP("the folder cannot be made immutable here");
        const bool saved = t.SaveFile(path, &error);
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), dir.path()});
        QVERIFY2(saved, qPrintable(error));
        QCOMPARE(test_support::ReadFile(path), QByteArray("new"));
    }

    void loadOfAMissingFileFails() {
        QTemporaryDir dir;
        RichTextBox t;
        t.setText(QStringLiteral("kept"));
        QString error;
        QVERIFY(!t.LoadFile(dir.filePath(QStringLiteral("none.htm")), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(t.Text(), QStringLiteral("kept"));
    }

    void failedSaveKeepsTheOldFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("doc.htm"));
        QVERIFY(test_support::WriteFile(path, "old contents\r\n"));
        RichTextBox t;
        t.setText(QStringLiteral("new contents"));
        QString error;
        {
            test_support::WriteBlocker blocked(dir.path());
            QVERIFY(!t.SaveFile(path, &error));
        }
        QVERIFY(!error.isEmpty());
        QCOMPARE(test_support::ReadFile(path), QByteArray("old contents\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("doc.htm")});
    }

    // Colouring a line repaints that line, not the whole view (a key that colours the line it leaves
    // would otherwise draw every visible line again).
    void colouringRepaintsTheLineAlone() {
        QString text;
        for (int i = 0; i < 100; ++i)
            text += QStringLiteral("<p>line %1</p>\n").arg(i);
        RichTextBox box;
        box.setText(text);
        box.resize(400, 400);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        test_support::PaintedRegion painted;
        box.viewport()->installEventFilter(&painted);
        for (int line : {5, 6}) { // the first colouring, then one on a text that shows colours already
            painted.region = QRegion();
            const int start = box.LineIndex(line);
            box.ColorRange(start, 3, Qt::red);
            QTRY_VERIFY(!painted.region.isEmpty());
            const QRect lineRect = box.cursorRect(QTextCursor(box.document()->findBlockByNumber(line)));
            QVERIFY2(painted.region.boundingRect().height() <= 2 * lineRect.height(),
                     qPrintable(QStringLiteral("repainted %1 px high").arg(painted.region.boundingRect().height())));
            QVERIFY(painted.region.intersects(QRect(0, lineRect.top(), box.viewport()->width(), lineRect.height())));
            QCOMPARE(box.CharFormatAt(start + 1).foreground().color(), QColor(Qt::red));
        }
    }

    // Qt keeps the shaped text of every line drawn or walked by the caret; the lines that the view
    // leaves more than a page behind give it back, whatever the user pages through, also when several
    // pages go by between two drawings (a held key).
    void pagedLinesGiveBackTheirLayouts_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("keysPerDrawing");
        QTest::newRow("down, a page at a time") << int(Qt::Key_PageDown) << 1;
        QTest::newRow("down, a held key") << int(Qt::Key_PageDown) << 6;
        QTest::newRow("up, a page at a time") << int(Qt::Key_PageUp) << 1;
    }

    void pagedLinesGiveBackTheirLayouts() {
        QFETCH(int, key);
        QFETCH(int, keysPerDrawing);
        RichTextBox box;
        QVERIFY(showLongPage(box));
        const bool down = key == Qt::Key_PageDown;
        if (!down) QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QScrollBar* bar = box.verticalScrollBar();
        while (down ? bar->value() < bar->maximum() : bar->value() > 0) {
            for (int i = 0; i < keysPerDrawing; ++i)
                QTest::keyClick(&box, Qt::Key(key));
            QCoreApplication::processEvents();
        }
        const auto [first, last] = linesInView(box);
        const int page = last - first + 1;
        // (Qt measures the scroll range on the last page: it lays those lines out again, shaping nothing.)
        const int lastPage = 2999 - page;
        QCOMPARE(down ? laidOut(box, 0, first - page - 1) : laidOut(box, last + page + 1, lastPage), QList<int>{});
    }

    // Lines that an edit pushes far out of view give their layouts back too: the view keeps its line
    // numbers, so lines inserted or removed above it move the lines it showed away.
    void linesEditedOutOfViewGiveBackTheirLayouts_data() {
        QTest::addColumn<int>("at"); // the line edited, counted from the first line in view
        QTest::addColumn<int>("remove");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<int>("times");
        const QString lines = QStringLiteral("<p>new</p>\n").repeated(40);
        QTest::newRow("lines pasted above the view") << -500 << 0 << lines << 1;
        QTest::newRow("lines removed above the view") << -500 << 40 << QString() << 1;
        QTest::newRow("lines pasted in view") << 3 << 0 << lines << 1;
        QTest::newRow("line ends typed in view") << 3 << 0 << QStringLiteral("\n") << 60;
    }

    void linesEditedOutOfViewGiveBackTheirLayouts() {
        QFETCH(int, at);
        QFETCH(int, remove);
        QFETCH(QString, insert);
        QFETCH(int, times);
        RichTextBox box;
        QVERIFY(showLongPage(box));
        box.setSelStart(box.LineIndex(1000));
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(&box, Qt::Key_PageDown);
            QCoreApplication::processEvents();
        }
        const auto [first, last] = linesInView(box);
        QCOMPARE(laidOut(box, first, last).size(), last - first + 1);
        const int edited = first + at;
        for (int i = 0; i < times; ++i) {
            QTextCursor c(box.document()->findBlockByNumber(edited));
            c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, remove);
            c.insertText(insert);
            QCoreApplication::processEvents();
        }
        const int moved = times * (int(insert.count(u'\n')) - remove);
        QCOMPARE(box.FirstVisibleLine(), first);
        QList<int> left; // where the lines shown before the edit are now, when more than a page from the view
        const int page = last - first + 1;
        for (int line = std::max(first, edited + 1); line <= last; ++line)
            if (line + moved < first - page || line + moved > linesInView(box).second + page) left << line + moved;
        QVERIFY(!left.isEmpty());
        for (int line : left)
            QVERIFY2(laidOut(box, line, line).isEmpty(),
                     qPrintable(QStringLiteral("line %1 kept its layout").arg(line)));
    }

    // A page whose lines gave their layouts back is drawn again exactly as at first, marks included, and
    // the view keeps its measures.
    void linesScrolledAwayAndBackDrawAsBefore() {
        RichTextBox box;
        box.setFocusPolicy(Qt::NoFocus); // no caret, which blinks, in the drawings
        box.setText(longPage(600));
        for (int line = 0; line < 600; line += 3)
            box.ColorRange(box.LineIndex(line) + 4, 12, Qt::red);
        for (int line = 1; line < 600; line += 7)
            box.BoldRange(box.LineIndex(line), 9, true);
        box.resize(500, 300);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QScrollBar* bar = box.verticalScrollBar();
        const int middle = bar->maximum() / 2;
        const QImage top = box.viewport()->grab().toImage();
        bar->setValue(middle);
        QCoreApplication::processEvents();
        const QImage atMiddle = box.viewport()->grab().toImage();
        const int range = bar->maximum(), lines = box.document()->lineCount();

        while (bar->value() < bar->maximum()) {
            QTest::keyClick(&box, Qt::Key_PageDown);
            QCoreApplication::processEvents();
        }
        QCOMPARE(laidOut(box, 0, 0), QList<int>{}); // given back
        QCOMPARE(laidOut(box, middle, middle), QList<int>{});
        QCOMPARE(bar->maximum(), range);
        QCOMPARE(box.document()->lineCount(), lines);

        bar->setValue(middle);
        QCoreApplication::processEvents();
        QCOMPARE(box.FirstVisibleLine(), middle);
        QVERIFY(box.viewport()->grab().toImage() == atMiddle);
        bar->setValue(0);
        QCoreApplication::processEvents();
        QVERIFY(box.viewport()->grab().toImage() == top);
        QCOMPARE(bar->maximum(), range);
    }

    // A change of width (a resized window, a wider line-number column beside the text) lays no line out
    // again, since lines never wrap; caret places and the horizontal scroll range stay those of a plain
    // text box that does lay everything out again.
    void widthChangesLayNothingOutAgain() {
        QString text;
        for (int i = 0; i < 2000; ++i)
            text += QStringLiteral("<p>line %1</p>\n").arg(i);
        text += QString(300, QLatin1Char('x')); // wider than the box
        RichTextBox box;
        QPlainTextEdit plain;
        plain.setLineWrapMode(QPlainTextEdit::NoWrap);
        for (QPlainTextEdit* e : {static_cast<QPlainTextEdit*>(&box), &plain}) {
            e->setFont(box.font());
            e->setPlainText(text);
            e->resize(500, 300);
            e->show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QTextBlock far = box.document()->findBlockByNumber(1500);
        box.document()->documentLayout()->blockBoundingRect(far); // lays that line out
        QVERIFY(far.layout()->lineCount() > 0);

        const QList<QPair<int, int>> steps{{700, 0}, {300, 0}, {300, 40}, {900, 12}};
        for (const auto& [width, margin] : steps) {
            box.resize(width + margin, 300);
            box.setLeftMargin(margin);
            plain.resize(width, 300);
            QCoreApplication::processEvents();
            QCOMPARE(box.viewport()->width(), plain.viewport()->width());
            QVERIFY2(far.layout()->lineCount() > 0, "the width change laid the text out again");
            QCOMPARE(box.horizontalScrollBar()->maximum(), plain.horizontalScrollBar()->maximum());
            for (int pos : {0, 5, int(text.size()) - 1}) {
                QTextCursor a(box.document()), b(plain.document());
                a.setPosition(pos);
                b.setPosition(pos);
                QCOMPARE(box.horizontalScrollBar()->value(), plain.horizontalScrollBar()->value());
                QCOMPARE(box.cursorRect(a), plain.cursorRect(b));
            }
        }
    }
};

QTEST_MAIN(tst_rich_text_box)
#include "tst_rich_text_box.moc"
