// The line ends an edited document is saved with when it was loaded with several kinds: decided by the
// text alone, from the alignment of its lines with the loaded ones.
#include "platform/line_ends.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>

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
        // Lines that occur more than once are paired too: "</tr>" and blank lines between two edits
        // keep their ends.
        QTest::newRow("repeated lines between two edits")
            << QStringLiteral("<tr>\r\n<p>1</p>\n</tr>\r\n\n</tr>\n\r\n<p>2</p>\n</tr>\r\n")
            << QStringLiteral("<tr>\n<p>10</p>\n</tr>\n\n</tr>\n\n<p>20</p>\n</tr>\n")
            << QStringLiteral("<tr>\r\n<p>10</p>\n</tr>\r\n\n</tr>\n\r\n<p>20</p>\n</tr>\r\n");
        QTest::newRow("blank lines among rewritten ones")
            << QStringLiteral("a\n\r\nb\r\n\nc\r\nd") << QStringLiteral("x\n\ny\n\nz\nd")
            << QStringLiteral("x\n\r\ny\r\n\nz\r\nd");
        // A lone CR before an empty line's LF would read back as one CR LF: the line holding its end
        // less firmly gives it up for the own, or for CR LF when the own joins too.
        QTest::newRow("a blank line added after a lone CR")
            << QStringLiteral("a\nX\rnext\n") << QStringLiteral("a\nX\n\nnext\n") << QStringLiteral("a\nX\r\r\nnext\n");
        QTest::newRow("two blank lines added after a lone CR")
            << QStringLiteral("a\nX\rnext\n") << QStringLiteral("a\nX\n\n\nnext\n")
            << QStringLiteral("a\nX\r\r\n\nnext\n");
        QTest::newRow("a blank LF line brought next to a lone CR")
            << QStringLiteral("a\nX\rb\n\nc\n") << QStringLiteral("a\nX\n\nc\n") << QStringLiteral("a\nX\r\r\nc\n");
        QTest::newRow("a new line of the own lone CR before a blank LF line")
            << QStringLiteral("a\rb\n\nc") << QStringLiteral("a\nb\nnew\n\nc") << QStringLiteral("a\rb\nnew\r\n\nc");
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

    // Lines are paired only with equal ones, in the order of both sides; and where, past the common
    // head and tail, no line occurs once on each side (nothing to anchor on), as many are paired as a
    // longest common subsequence holds.
    void repeatedLinesPairedAsManyAsCanBe() {
        constexpr quint32 seed = 20250612;
        QRandomGenerator rng(seed);
        for (int round = 0; round < 500; ++round) {
            std::vector<uint64_t> a(size_t(1 + rng.bounded(60))), b(size_t(1 + rng.bounded(60)));
            for (uint64_t& line : a)
                line = rng.bounded(3);
            for (uint64_t& line : b)
                line = rng.bounded(3);
            const QString where = QStringLiteral("seed %1, round %2").arg(seed).arg(round);
            const std::vector<int> match = line_ends::MatchLines(a, b);
            int paired = 0, before = -1;
            for (size_t j = 0; j < b.size(); ++j) {
                if (match[j] < 0) continue;
                QVERIFY2(match[j] > before && a[size_t(match[j])] == b[j], qPrintable(where));
                before = match[j];
                ++paired;
            }
            size_t head = 0, tail = 0;
            while (head < a.size() && head < b.size() && a[head] == b[head])
                ++head;
            while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
                ++tail;
            bool anchored = false;
            for (uint64_t line = 0; line < 3; ++line)
                anchored |= std::count(a.begin() + head, a.end() - tail, line) == 1 &&
                            std::count(b.begin() + head, b.end() - tail, line) == 1;
            if (anchored) continue;
            std::vector<std::vector<int>> lcs(a.size() + 1, std::vector<int>(b.size() + 1, 0));
            for (size_t i = 1; i <= a.size(); ++i)
                for (size_t j = 1; j <= b.size(); ++j)
                    lcs[i][j] = a[i - 1] == b[j - 1] ? lcs[i - 1][j - 1] + 1 : std::max(lcs[i - 1][j], lcs[i][j - 1]);
            QVERIFY2(paired == lcs[a.size()][b.size()],
                     qPrintable(where + QStringLiteral(": %1 paired of %2").arg(paired).arg(lcs[a.size()][b.size()])));
        }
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
