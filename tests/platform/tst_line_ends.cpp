// The line ends an edited document is saved with when it was loaded with several kinds: decided by the
// text alone, from the alignment of its lines with the loaded ones.
#include "platform/line_ends.h"

#include <QtTest>

namespace {

// The current text (line ends "\n") with the line ends AfterEdit gives it, in the loaded document's
// own line end elsewhere.
QString saved(const QString& loadedText, const QString& current) {
    const DecodedDocument loaded = DecodeDocument(loadedText.toUtf8());
    const QList<OtherLineEnd> others = line_ends::AfterEdit(line_ends::LineHashes(loaded.text), loaded.otherLineEnds,
                                                            line_ends::LineHashes(current), loaded.format.lineEnd);
    const QStringList lines = current.split(u'\n');
    QString out;
    auto other = others.cbegin();
    for (int i = 0; i < lines.size(); ++i) {
        out += lines[i];
        if (i + 1 == lines.size()) break;
        LineEnd end = loaded.format.lineEnd;
        if (other != others.cend() && other->line == i) end = (other++)->end;
        out += LineEndText(end);
    }
    return out;
}

} // namespace

class tst_line_ends : public QObject {
    Q_OBJECT

private slots:
    void afterEdit_data() {
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("expected");
        const QString mixed = QStringLiteral("ab\ncd\r\nef\n");
        QTest::newRow("unchanged") << mixed << QStringLiteral("ab\ncd\nef\n") << mixed;
        QTest::newRow("a line split: its end goes with its last part")
            << mixed << QStringLiteral("ab\nc\nd\nef\n") << QStringLiteral("ab\nc\nd\r\nef\n");
        QTest::newRow("joined across the own line end")
            << mixed << QStringLiteral("abcd\nef\n") << QStringLiteral("abcd\r\nef\n");
        QTest::newRow("joined across the other line end")
            << mixed << QStringLiteral("ab\ncdef\n") << QStringLiteral("ab\ncdef\n");
        QTest::newRow("lines replaced by lines")
            << QStringLiteral("ab\ncd\ref\n") << QStringLiteral("a1\n2\n3d\nef\n") << QStringLiteral("a1\n2\n3d\ref\n");
        QTest::newRow("a line deleted") << QStringLiteral("ab\r\ncd\nef\ngh\n") << QStringLiteral("ab\nef\ngh\n")
                                        << QStringLiteral("ab\r\nef\ngh\n");
        QTest::newRow("a line added behind one with the other end")
            << mixed << QStringLiteral("ab\ncd\nnew\nef\n") << QStringLiteral("ab\ncd\r\nnew\nef\n");
        // Only a line diff finds the untouched lines between two edits far apart.
        QTest::newRow("edits at both ends")
            << QStringLiteral("a\nb\r\nc\nd\r\ne\nf\r\n") << QStringLiteral("A\nb\nc\nd\ne\nF\n")
            << QStringLiteral("A\nb\r\nc\nd\r\ne\nF\r\n");
        QTest::newRow("everything new") << QStringLiteral("a\r\nb\nc") << QStringLiteral("x\ny\nz")
                                        << QStringLiteral("x\r\ny\r\nz");
        QTest::newRow("the last line gets a line end")
            << QStringLiteral("a\r\nb\nc") << QStringLiteral("a\nb\nc\nd") << QStringLiteral("a\r\nb\nc\r\nd");
    }
    void afterEdit() {
        QFETCH(QString, loaded);
        QFETCH(QString, current);
        QFETCH(QString, expected);
        QCOMPARE(saved(loaded, current), expected);
    }

    // Lines split where the text box splits them: CR LF is one line end, a lone CR, U+2029 and the
    // frame marks are line ends of their own.
    void lineHashesSplitAsTheBox() {
        const std::vector<uint64_t> h = line_ends::LineHashes(u"a\r\nb\rc\u2029\uFDD0d\n");
        const auto hash = [](const char16_t* s) { return line_ends::LineHash(QStringView(s)); };
        QCOMPARE(h, (std::vector<uint64_t>{hash(u"a"), hash(u"b"), hash(u"c"), hash(u""), hash(u"d"), hash(u"")}));
    }
};

QTEST_MAIN(tst_line_ends)
#include "tst_line_ends.moc"
