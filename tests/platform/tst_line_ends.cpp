// The line ends an edited document is saved with when it was loaded with several kinds: decided by the
// text alone, from the alignment of its lines with the loaded ones.
#include "platform/line_ends.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <array>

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
        // Typing inside lines adds or removes none: every line keeps its end, however its text repeats.
        QTest::newRow("typed into two of three equal cells")
            << QStringLiteral("<table>\r\n<tr>\n<td></td>\r\n<td></td>\n<td></td>\r\n</tr>\n</table>\r\n")
            << QStringLiteral("<table>\n<tr>\n<td>1</td>\n<td></td>\n<td>3</td>\n</tr>\n</table>\n")
            << QStringLiteral("<table>\r\n<tr>\n<td>1</td>\r\n<td></td>\n<td>3</td>\r\n</tr>\n</table>\r\n");
        QTest::newRow("typed at the ends of two of eight equal lines")
            << QStringLiteral("</div>\r\n</div>\n</div>\r</div>\r\n</div>\n</div>\r</div>\r\n</div>\n")
            << QStringLiteral("</div>\n</div>x\n</div>\n</div>\n</div>\n</div>\n</div>y\n</div>\n")
            << QStringLiteral("</div>\r\n</div>x\n</div>\r</div>\r\n</div>\n</div>\r</div>y\r\n</div>\n");
        QTest::newRow("typed on a blank line of four and behind the next line")
            << QStringLiteral("<ul>\r\n<li>a</li>\r\n\n\r\n\n\r\n<li>b</li>\r\n</ul>\r\n")
            << QStringLiteral("<ul>\n<li>a</li>\nq\n\n\n\n<li>b</li>z\n</ul>\n")
            << QStringLiteral("<ul>\r\n<li>a</li>\r\nq\n\r\n\n\r\n<li>b</li>z\r\n</ul>\r\n");
        QTest::newRow("two neighbours typed into keep their own ends")
            << QStringLiteral("a\n</div>\r\n</div>\r</div>\n</div>\r\nb\n")
            << QStringLiteral("a\n</div>\n</div>1\n</div>2\n</div>\nb\n")
            << QStringLiteral("a\n</div>\r\n</div>1\r</div>2\n</div>\r\nb\n");
        // Two lines cut and pasted past five: the block whose keeping pairs more lines stayed, however
        // many lines occurring once each block holds. The pasted lines are new.
        QTest::newRow("two lines moved down past five")
            << QStringLiteral(
                   "<html>\r\n<p>moved</p>\r<br>\r<p>stay</p>\r<td></td>\r<td></td>\r<td></td>\r<td></td>\r</html>\r\n")
            << QStringLiteral(
                   "<html>\n<p>stay</p>\n<td></td>\n<td></td>\n<td></td>\n<td></td>\n<p>moved</p>\n<br>\n</html>\n")
            << QStringLiteral("<html>\r\n<p>stay</p>\r<td></td>\r<td></td>\r<td></td>\r<td></td>\r<p>moved</"
                              "p>\r\n<br>\r\n</html>\r\n");
        QTest::newRow("two lines moved up past five")
            << QStringLiteral(
                   "<html>\r\n<p>stay</p>\r<td></td>\r<td></td>\r<td></td>\r<td></td>\r<p>moved</p>\r<br>\r</html>\r\n")
            << QStringLiteral(
                   "<html>\n<p>moved</p>\n<br>\n<p>stay</p>\n<td></td>\n<td></td>\n<td></td>\n<td></td>\n</html>\n")
            << QStringLiteral("<html>\r\n<p>moved</p>\r\n<br>\r\n<p>stay</p>\r<td></td>\r<td></td>\r<td></td>\r<td></"
                              "td>\r</html>\r\n");
        QTest::newRow("two lines moved past five with two lines occurring once")
            << QStringLiteral(
                   "<html>\r\n<p>m1</p>\r<p>m2</p>\r<p>s1</p>\r<td></td>\r<td></td>\r<td></td>\r<p>s2</p>\r</html>\r\n")
            << QStringLiteral(
                   "<html>\n<p>s1</p>\n<td></td>\n<td></td>\n<td></td>\n<p>s2</p>\n<p>m1</p>\n<p>m2</p>\n</html>\n")
            << QStringLiteral("<html>\r\n<p>s1</p>\r<td></td>\r<td></td>\r<td></td>\r<p>s2</p>\r<p>m1</p>\r\n<p>m2</"
                              "p>\r\n</html>\r\n");
        // Lines of text weigh first: a line moved past blank lines only keeps its end, and they take the
        // document's own. Of blocks with as many lines of text, the longer stayed.
        QTest::newRow("a line moved past three blank lines")
            << QStringLiteral("<p>a</p>\r\n<p>b</p>\r\n<p>moved</p>\n\r\r\r<p>c</p>\r\n")
            << QStringLiteral("<p>a</p>\n<p>b</p>\n\n\n\n<p>moved</p>\n<p>c</p>\n")
            << QStringLiteral("<p>a</p>\r\n<p>b</p>\r\n\r\n\r\n\r\n<p>moved</p>\n<p>c</p>\r\n");
        QTest::newRow("a line moved past a line and two blank lines")
            << QStringLiteral("<p>a</p>\r\n<p>m</p>\n<p>j</p>\r\r\r<p>z</p>\r\n")
            << QStringLiteral("<p>a</p>\n<p>j</p>\n\n\n<p>m</p>\n<p>z</p>\n")
            << QStringLiteral("<p>a</p>\r\n<p>j</p>\r\r\r<p>m</p>\r\n<p>z</p>\r\n");
        // A blank line alone pairs with the line it was, not with another blank line alone.
        QTest::newRow("lines typed into around a blank line, the empty last line among them")
            << QStringLiteral("x\n\n\r<p1>\n") << QStringLiteral("x\nq\n\nq<p1>\nq")
            << QStringLiteral("x\nq\n\rq<p1>\nq");
        // A line replaced by one line cannot be told from one typed into: it keeps its end.
        QTest::newRow("every line replaced by one")
            << QStringLiteral("a\r\nb\nc") << QStringLiteral("x\ny\nz") << QStringLiteral("x\r\ny\nz");
        QTest::newRow("everything new") << QStringLiteral("a\r\nb\nc") << QStringLiteral("x\ny\nz\nw")
                                        << QStringLiteral("x\r\ny\r\nz\r\nw");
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
    // head and tail, no line anchors (none occurs once on each side with a neighbour that agrees), as
    // many are paired as a longest common subsequence holds; of those pairings the one with the most
    // pairs that go on from a diagonal step (the pair or the unpaired line facing another before them),
    // then the one with the most edges of runs of equal lines (two or more) paired with edges of runs as
    // long, then the one that leaves the most unpaired lines facing each other: a line typed into stays where it was,
    // its neighbours paired around it, and runs of equal lines stay whole. Lines of text only here (even numbers: the
    // lowest bit marks a blank line).
    void repeatedLinesPairedAsManyAsCanBe() {
        constexpr quint32 seed = 20250612;
        QRandomGenerator rng(seed);
        for (int round = 0; round < 1500; ++round) {
            // Edits of a few lines in a text of a few kinds of line, or two unrelated texts.
            std::vector<uint64_t> a(size_t(1 + rng.bounded(60))), b;
            const quint32 kinds = 2 + rng.bounded(3);
            for (uint64_t& line : a)
                line = 2 * rng.bounded(kinds);
            if (round % 3 == 0) {
                b.resize(size_t(1 + rng.bounded(60)));
                for (uint64_t& line : b)
                    line = 2 * rng.bounded(kinds);
            } else {
                b = a;
                for (int edit = 1 + rng.bounded(4); edit > 0 && !b.empty(); --edit) {
                    const quint32 at = rng.bounded(quint32(b.size()));
                    switch (rng.bounded(3)) {
                    case 0:
                        b[at] = 2 * (100 + rng.bounded(1000));
                        break; // typed into
                    case 1:
                        b.erase(b.begin() + qsizetype(at));
                        break;
                    default:
                        b.insert(b.begin() + qsizetype(at), 2 * rng.bounded(kinds + 1)); // added
                    }
                }
            }
            const QString where = QStringLiteral("seed %1, round %2").arg(seed).arg(round);
            const std::vector<int> match = line_ends::MatchLines(a, b);
            // pairs, pairs that go on from a diagonal step, run edges paired, facing lines, pairs that
            // follow a pair
            using Score = std::array<int, 5>;
            // How many run edges a pair of loaded line i and current line j pairs, of runs as long.
            const auto edges = [&](size_t i, size_t j) {
                const auto starts = [](const std::vector<uint64_t>& v, size_t k) { return k == 0 || v[k - 1] != v[k]; };
                const auto ends = [](const std::vector<uint64_t>& v, size_t k) {
                    return k + 1 == v.size() || v[k + 1] != v[k];
                };
                const auto run = [&](const std::vector<uint64_t>& v, size_t k) {
                    size_t first = k, last = k;
                    while (!starts(v, first))
                        --first;
                    while (!ends(v, last))
                        ++last;
                    return last - first;
                };
                if (run(a, i) != run(b, j) || run(a, i) == 0) return 0; // a line alone is no run
                return int(starts(a, i) && starts(b, j)) + int(ends(a, i) && ends(b, j));
            };
            Score got{0, 0, 0, 0, 0};
            int before = -1, lastJ = -1;
            const auto gap = [&](int i, int j, bool paired) {
                const int ga = i - before - 1, gb = j - lastJ - 1;
                got[3] += std::min(ga, gb);
                if (!paired) return;
                got[1] += (ga == 0 && gb == 0) || (ga > 0 && gb > 0);
                got[4] += ga == 0 && gb == 0 && before >= 0;
                got[2] += edges(size_t(i), size_t(j));
            };
            for (size_t j = 0; j < b.size(); ++j) {
                if (match[j] < 0) continue;
                QVERIFY2(match[j] > before && a[size_t(match[j])] == b[j], qPrintable(where));
                gap(match[j], int(j), true);
                before = match[j];
                lastJ = int(j);
                ++got[0];
            }
            gap(int(a.size()), int(b.size()), false);
            // The common head and tail, short of a run of equal lines that goes on past them.
            size_t head = 0, tail = 0;
            while (head < a.size() && head < b.size() && a[head] == b[head])
                ++head;
            if (head > 0 &&
                ((head < a.size() && a[head] == a[head - 1]) || (head < b.size() && b[head] == b[head - 1])))
                for (const uint64_t run = a[head - 1]; head > 0 && a[head - 1] == run;)
                    --head;
            while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
                ++tail;
            const auto goesOn = [&](const std::vector<uint64_t>& v) {
                return tail < v.size() - head && v[v.size() - 1 - tail] == v[v.size() - tail];
            };
            if (tail > 0 && (goesOn(a) || goesOn(b)))
                for (const uint64_t run = a[a.size() - tail]; tail > 0 && a[a.size() - tail] == run;)
                    --tail;
            bool anchored = false;
            for (size_t j = head; j < b.size() - tail; ++j) {
                const auto at = std::find(a.begin() + head, a.end() - tail, b[j]);
                const size_t i = size_t(at - a.begin());
                anchored |= std::count(a.begin() + head, a.end() - tail, b[j]) == 1 &&
                            std::count(b.begin() + head, b.end() - tail, b[j]) == 1 &&
                            ((i > 0 && j > 0 && a[i - 1] == b[j - 1]) ||
                             (i + 1 < a.size() && j + 1 < b.size() && a[i + 1] == b[j + 1]));
            }
            if (anchored) continue;
            // The common head and tail are paired as they stand; between them, the best score by dynamic
            // programming over every alignment, apart for paths whose last step is diagonal (the start
            // counts as one; so does the end, before the tail's first pair) and for those whose last step
            // is a pair (the head's last pair counts as one).
            const Score none{-1, 0, 0, 0, 0};
            const auto plus = [](Score x, int pair, int on, int follows, int edge, int facing) {
                return x[0] < 0 ? x : Score{x[0] + pair, x[1] + on, x[2] + edge, x[3] + facing, x[4] + follows};
            };
            const size_t n = a.size() - head - tail, m = b.size() - head - tail;
            std::vector<std::vector<Score>> any(n + 1, std::vector<Score>(m + 1, none)), diag = any, pair = any;
            any[0][0] = diag[0][0] = Score{0, 0, 0, 0, 0};
            if (head > 0) pair[0][0] = Score{0, 0, 0, 0, 0};
            for (size_t i = 0; i <= n; ++i)
                for (size_t j = 0; j <= m; ++j) {
                    if (i > 0 && j > 0) {
                        const int edge = edges(head + i - 1, head + j - 1);
                        if (a[head + i - 1] == b[head + j - 1]) {
                            pair[i][j] = std::max({plus(pair[i - 1][j - 1], 1, 1, 1, edge, 0),
                                                   plus(diag[i - 1][j - 1], 1, 1, 0, edge, 0),
                                                   plus(any[i - 1][j - 1], 1, 0, 0, edge, 0)});
                            diag[i][j] = pair[i][j];
                        } else {
                            diag[i][j] = plus(any[i - 1][j - 1], 0, 0, 0, 0, 1);
                        }
                    }
                    any[i][j] =
                        std::max({any[i][j], diag[i][j], i > 0 ? any[i - 1][j] : none, j > 0 ? any[i][j - 1] : none});
                }
            Score want = any[n][m];
            if (tail > 0) want = std::max({want, plus(diag[n][m], 0, 1, 0, 0, 0), plus(pair[n][m], 0, 1, 1, 0, 0)});
            int headTailEdges = 0;
            for (size_t k = 0; k < head; ++k)
                headTailEdges += edges(k, k);
            for (size_t k = 1; k <= tail; ++k)
                headTailEdges += edges(a.size() - k, b.size() - k);
            const int follows = (head > 0 ? int(head) - 1 : 0) + (tail > 0 ? int(tail) - 1 : 0);
            want = plus(want, int(head + tail), int(head + (tail > 0 ? tail - 1 : 0)), follows, headTailEdges, 0);
            const auto show = [](const std::vector<uint64_t>& v) {
                QStringList out;
                for (const uint64_t x : v)
                    out << QString::number(x / 2);
                return out.join(u' ');
            };
            const auto score = [](const Score& x) {
                return QStringLiteral("%1, %2, %3, %4").arg(x[0]).arg(x[1]).arg(x[2]).arg(x[3]);
            };
            QVERIFY2(
                got == want,
                qPrintable(where +
                           QStringLiteral(" (%1 | %2): %3, not %4").arg(show(a), show(b), score(got), score(want))));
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
