#include "platform/line_ends.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>
#include <unordered_set>

namespace line_ends {

namespace {
constexpr uint64_t kBlankBit = 1;
} // namespace

uint64_t LineHash(QStringView line) {
    const uint64_t h = qHash(line, size_t(0x5bd1e995u));
    bool blank = true;
    for (const QChar c : line)
        if (c != u' ' && c != u'\t') {
            blank = false;
            break;
        }
    return blank ? h | kBlankBit : h & ~kBlankBit;
}

bool IsBlank(uint64_t lineHash) {
    return (lineHash & kBlankBit) != 0;
}

std::vector<uint64_t> LineHashes(QStringView text) {
    std::vector<uint64_t> out;
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c > u'\r' && c < 0x2029) continue; // no line end starts here: the common case, one comparison pair
        const int len = LineBreakLength(text, i);
        if (len == 0) continue;
        out.push_back(LineHash(text.sliced(from, i - from)));
        i += len - 1;
        from = i + 1;
    }
    out.push_back(LineHash(text.sliced(from)));
    return out;
}

namespace {

struct Stretch {
    size_t a0, a1, b0, b1; // loaded lines [a0, a1), current lines [b0, b1)
};

class Budget {
public:
    explicit Budget(size_t amount) : left_(amount) {}
    bool spend(size_t amount) {
        if (amount > left_) return false;
        left_ -= amount;
        return true;
    }
    size_t left() const { return left_; }

private:
    size_t left_;
};

// For each current line of a stretch, the loaded line of the stretch that it alone equals, where the
// line occurs once on each side; -1 otherwise. The lines are counted in partitions by the top bits of
// their hashes, each small enough to stay in the cache: one table of a million lines missed the cache
// at nearly every look. Within a partition, lines are told apart by the low 32 bits of their hashes,
// which keeps the partitions small; a pair found so is checked on the whole hash.
class UniqueLines {
public:
    void find(const std::vector<uint64_t>& a, size_t a0, size_t a1, const std::vector<uint64_t>& b, size_t b0,
              size_t b1, std::vector<int32_t>& loadedOf) {
        int bits = 0;
        while (bits < 16 && (size_t(4096) << bits) < (a1 - a0) + (b1 - b0))
            ++bits;
        partition(a, a0, a1, bits, pa_, startA_);
        partition(b, b0, b1, bits, pb_, startB_);
        loadedOf.assign(b1 - b0, -1);
        for (size_t p = 0; p + 1 < startA_.size(); ++p) {
            const Item* const fromA = pa_.data() + startA_[p];
            const Item* const toA = pa_.data() + startA_[p + 1];
            const Item* const fromB = pb_.data() + startB_[p];
            const Item* const toB = pb_.data() + startB_[p + 1];
            if (fromA == toA || fromB == toB) continue;
            int tableBits = 4;
            while ((size_t(1) << tableBits) < 2 * size_t(toA - fromA))
                ++tableBits;
            table_.assign(size_t(1) << tableBits, Slot{});
            const auto slot = [&](uint32_t line) -> Slot& {
                const size_t mask = table_.size() - 1;
                size_t at = size_t((uint64_t(line) * 0x9E3779B97F4A7C15ull) >> (64 - tableBits));
                while (table_[at].inA > 0 && table_[at].line != line)
                    at = (at + 1) & mask;
                return table_[at];
            };
            for (const Item* x = fromA; x != toA; ++x) {
                Slot& e = slot(x->line);
                e.line = x->line;
                e.at = x->at;
                e.inA = uint8_t(std::min(e.inA + 1, 2));
            }
            for (const Item* y = fromB; y != toB; ++y) {
                Slot& e = slot(y->line);
                if (e.inA > 0) e.inB = uint8_t(std::min(e.inB + 1, 2));
            }
            for (const Item* y = fromB; y != toB; ++y) {
                const Slot& e = slot(y->line);
                if (e.inA == 1 && e.inB == 1 && a[e.at] == b[y->at]) loadedOf[y->at - b0] = int32_t(e.at);
            }
        }
    }

private:
    struct Item {
        uint32_t line; // the low bits of its hash
        uint32_t at;
    };
    struct Slot {
        uint32_t line = 0;
        uint32_t at = 0;
        uint8_t inA = 0, inB = 0; // counted up to two; a slot is in use once inA is
    };

    // The lines [from, to) in 2^bits partitions by their top bits (a counting sort): partition p is
    // out[start[p], start[p + 1]).
    void partition(const std::vector<uint64_t>& lines, size_t from, size_t to, int bits, std::vector<Item>& out,
                   std::vector<uint32_t>& start) {
        const size_t parts = size_t(1) << bits;
        const auto part = [&](uint64_t line) { return bits == 0 ? size_t(0) : size_t(line >> (64 - bits)); };
        start.assign(parts + 1, 0);
        for (size_t i = from; i < to; ++i)
            ++start[part(lines[i]) + 1];
        for (size_t p = 0; p < parts; ++p)
            start[p + 1] += start[p];
        out.resize(to - from);
        fill_.assign(start.begin(), start.end() - 1);
        for (size_t i = from; i < to; ++i)
            out[fill_[part(lines[i])]++] = Item{uint32_t(lines[i]), uint32_t(i)};
    }

    std::vector<Item> pa_, pb_;
    std::vector<uint32_t> startA_, startB_, fill_;
    std::vector<Slot> table_;
};

// A current line and the loaded line it may pair with; 32 bits each keep a million of them small.
using LinePair = std::pair<uint32_t, uint32_t>;

// The chain of (current, loaded) pairs, given in current order, whose loaded lines rise too, of the
// greatest weight; of chains that weigh alike, one with the most pairs.
std::vector<LinePair> heaviestChain(const std::vector<LinePair>& pairs, const std::vector<uint64_t>& weight) {
    // By each pair's rank among the loaded lines, the best chain ending in a pair of lower rank
    // (a Fenwick tree of maxima): its weight, its pairs and its last pair.
    std::vector<uint32_t> byLoaded(pairs.size());
    for (uint32_t k = 0; k < pairs.size(); ++k)
        byLoaded[k] = k;
    std::sort(byLoaded.begin(), byLoaded.end(),
              [&](uint32_t x, uint32_t y) { return pairs[x].second < pairs[y].second; });
    std::vector<uint32_t> rank(pairs.size());
    for (uint32_t r = 0; r < pairs.size(); ++r)
        rank[byLoaded[r]] = r;
    constexpr uint32_t kNone = UINT32_MAX;
    using Best = std::tuple<uint64_t, uint32_t, uint32_t>;
    std::vector<Best> tree(pairs.size() + 1, Best{0, 0, kNone});
    std::vector<uint32_t> before(pairs.size(), kNone);
    Best top{0, 0, kNone};
    for (uint32_t k = 0; k < pairs.size(); ++k) {
        Best prior{0, 0, kNone};
        for (uint32_t r = rank[k]; r > 0; r -= r & (0 - r))
            prior = std::max(prior, tree[r]);
        before[k] = std::get<2>(prior);
        const Best here{std::get<0>(prior) + weight[k], std::get<1>(prior) + 1, k};
        for (uint32_t r = rank[k] + 1; r <= pairs.size(); r += r & (0 - r))
            tree[r] = std::max(tree[r], here);
        top = std::max(top, here);
    }
    std::vector<LinePair> chain;
    for (uint32_t k = std::get<2>(top); k != kNone; k = before[k])
        chain.push_back(pairs[k]);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// Pairs the equal lines of a stretch that no line occurring once on each side anchors (repeated lines
// such as "</div>", "<tr>" or blank ones) by a shortest edit script: Myers' divide and conquer on the
// middle snake, over the lines that have an equal on the other side (no other line can be paired, so a
// block rewritten around a few repeated lines costs only as much as those lines). Each step comes off
// the budget; what is not reached when it runs out stays unmatched.
class StretchDiff {
public:
    StretchDiff(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b, std::vector<int>& match, size_t budget)
        : a_(a), b_(b), match_(match), budget_(budget) {}

    void pair(const Stretch& s) {
        const std::unordered_set<uint64_t> inA(a_.begin() + ptrdiff_t(s.a0), a_.begin() + ptrdiff_t(s.a1));
        const std::unordered_set<uint64_t> inB(b_.begin() + ptrdiff_t(s.b0), b_.begin() + ptrdiff_t(s.b1));
        xa_.clear();
        xb_.clear();
        for (size_t i = s.a0; i < s.a1; ++i)
            if (inB.contains(a_[i])) xa_.push_back(uint32_t(i));
        for (size_t j = s.b0; j < s.b1; ++j)
            if (inA.contains(b_[j])) xb_.push_back(uint32_t(j));
        std::vector<Part> todo{{0, xa_.size(), 0, xb_.size()}};
        while (!todo.empty()) {
            Part p = todo.back();
            todo.pop_back();
            while (p.x0 < p.x1 && p.y0 < p.y1 && same(p.x0, p.y0))
                pairUp(p.x0++, p.y0++);
            while (p.x0 < p.x1 && p.y0 < p.y1 && same(p.x1 - 1, p.y1 - 1))
                pairUp(--p.x1, --p.y1);
            if (p.x0 == p.x1 || p.y0 == p.y1) continue;
            size_t x = 0, y = 0;
            switch (middle(p, x, y)) {
            case Found::Split:
                todo.push_back({x, p.x1, y, p.y1});
                todo.push_back({p.x0, x, p.y0, y});
                break;
            case Found::NothingInCommon:
                break;
            case Found::OutOfBudget:
                return;
            }
        }
    }

private:
    struct Part {
        size_t x0, x1, y0, y1; // positions in xa_ and xb_
    };
    enum class Found { Split, NothingInCommon, OutOfBudget };

    bool same(size_t x, size_t y) const { return a_[xa_[x]] == b_[xb_[y]]; }
    void pairUp(size_t x, size_t y) { match_[xb_[y]] = int(xa_[x]); }
    // A point (x, y) that a shortest edit script of the part passes through, its forward half ending
    // there; the part's first lines differ, and so do its last ones.
    Found middle(const Part& p, size_t& sx, size_t& sy) {
        using I = ptrdiff_t;
        const I n = I(p.x1 - p.x0), m = I(p.y1 - p.y0), delta = n - m;
        const bool front = (delta & 1) != 0;
        // The paths meet by step (n + m + 1) / 2 at the latest; step d costs at least 2d, so the budget
        // affords no more than about its square root.
        const I full = (n + m + 1) / 2;
        const I maxD = std::min<I>(full, I(std::sqrt(double(budget_.left()))) + 1);
        vf_.assign(size_t(2 * maxD + 3), -1);
        vb_.assign(size_t(2 * maxD + 3), -1);
        I* const vf = vf_.data() + maxD + 1; // by diagonal k = x - y, from -maxD - 1 to maxD + 1
        I* const vb = vb_.data() + maxD + 1; // backward from the part's end: x and y count from there
        vf[1] = vb[1] = 0;
        const auto onGrid = [&](I k) { return k >= -maxD - 1 && k <= maxD + 1; };
        I f0 = 0, f1 = 0, b0 = 0, b1 = 0; // diagonals that ran off the grid, trimmed from each end
        const auto found = [&](I x, I y) {
            if ((x == 0 && y == 0) || (x == n && y == m)) return Found::NothingInCommon; // cannot happen
            sx = p.x0 + size_t(x);
            sy = p.y0 + size_t(y);
            return Found::Split;
        };
        for (I d = 0; d < maxD; ++d) {
            if (!budget_.spend(size_t(2 * d + 2))) return Found::OutOfBudget;
            for (I k = -d + f0; k <= d - f1; k += 2) {
                I x = k == -d || (k != d && vf[k - 1] < vf[k + 1]) ? vf[k + 1] : vf[k - 1] + 1;
                I y = x - k;
                const I from = x;
                while (x < n && y < m && same(p.x0 + size_t(x), p.y0 + size_t(y)))
                    ++x, ++y;
                if (!budget_.spend(size_t(x - from))) return Found::OutOfBudget;
                vf[k] = x;
                if (x > n) {
                    f1 += 2;
                } else if (y > m) {
                    f0 += 2;
                } else if (front) {
                    const I kb = delta - k;
                    if (onGrid(kb) && vb[kb] != -1 && x >= n - vb[kb]) return found(x, y);
                }
            }
            for (I k = -d + b0; k <= d - b1; k += 2) {
                I x = k == -d || (k != d && vb[k - 1] < vb[k + 1]) ? vb[k + 1] : vb[k - 1] + 1;
                I y = x - k;
                const I from = x;
                while (x < n && y < m && same(p.x1 - 1 - size_t(x), p.y1 - 1 - size_t(y)))
                    ++x, ++y;
                if (!budget_.spend(size_t(x - from))) return Found::OutOfBudget;
                vb[k] = x;
                if (x > n) {
                    b1 += 2;
                } else if (y > m) {
                    b0 += 2;
                } else if (!front) {
                    const I kf = delta - k;
                    if (onGrid(kf) && vf[kf] != -1 && vf[kf] >= n - x) return found(vf[kf], vf[kf] - kf);
                }
            }
        }
        return maxD == full ? Found::NothingInCommon : Found::OutOfBudget;
    }

    const std::vector<uint64_t>& a_;
    const std::vector<uint64_t>& b_;
    std::vector<int>& match_;
    Budget budget_;
    std::vector<uint32_t> xa_, xb_;  // the stretch's lines with an equal on the other side
    std::vector<ptrdiff_t> vf_, vb_; // furthest x on each diagonal, forward and backward
};

// A best pairing of two runs of lines. Of the pairings with the most lines of text paired, it takes
// the one with the most pairs that go on from the pair or the unpaired line facing another just before
// them, then the one with the most edges of runs of two or more equal lines paired with the edges of
// runs as long (a pair of lines that both start such runs, or both end them: a run kept whole), then
// the one with the most blank lines paired, then the one that leaves the most unpaired lines facing
// each other between two pairs, then the one with the most pairs that follow a pair.
// A blank line says little of where it came from (Enter makes one anywhere): pairing new blank lines
// with removed ones never costs a line of text its pair, nor moves one, nor a run of untouched lines its
// place; a block moved past blank lines only stays, and the blank lines count as moved. A line typed
// into stays where it was, its untouched neighbours are paired with the lines they were rather than with
// the equal lines beside them, and a run of equal lines stays paired as a run.
// First the length of a shortest edit script of the lines of text (Myers, forward), then a dynamic
// programme over the diagonals that a pairing with as many lines of text paired can touch; both come
// off budgets.
class Aligner {
public:
    using Pairs = std::vector<std::pair<uint32_t, uint32_t>>; // (loaded, current), in order
    // Of each line, the length of its run of equal lines, and whether it starts the run and ends it.
    struct Edges {
        uint32_t run = 1;
        uint8_t startsEnds = 0; // kStartsRun | kEndsRun
    };
    static constexpr uint8_t kStartsRun = 1, kEndsRun = 2;

    Aligner(Budget& steps, Budget& cells) : steps_(steps), cells_(cells) {}

    // The fewest cells the dynamic programme over runs of n and m lines takes, with that many blank
    // lines among them.
    static size_t leastCells(size_t n, size_t m, size_t blank) {
        return (n + 1) * (blank + (n > m ? n - m : m - n) + 1);
    }

    // edgesA, edgesB: each line's run. afterPair, beforePair: a pair stands before the runs of lines (their
    // first pair may follow it), or after them (it goes on from their last step, if diagonal).
    bool align(const uint64_t* a, const Edges* edgesA, size_t n, const uint64_t* b, const Edges* edgesB, size_t m,
               bool afterPair, bool beforePair, Pairs& pairs) {
        pairs.clear();
        if (n == 0 || m == 0) return true;
        if (I(n) >= kField || I(m) >= kField) return false;
        const I d = distance(a, I(n), b, I(m));
        return d >= 0 && best(a, edgesA, I(n), b, edgesB, I(m), (I(n) + I(m) - d) / 2, afterPair, beforePair, pairs);
    }

private:
    using I = ptrdiff_t;
    using Score = __int128;
    // A score packs its six counts in 21 bits each, each count outweighing any number of the next.
    static constexpr I kField = I(1) << 20;
    static bool text(uint64_t x, uint64_t y) { return x == y && !IsBlank(x); }

    // Six counts in 21 bits each, each outweighing any number of the next: pairs of lines of text, pairs
    // that go on, run edges, blank pairs, facing lines, pairs that follow a pair.
    static constexpr Score kText = Score(1) << 105, kGoesOn = Score(1) << 84, kRunEdge = Score(1) << 63,
                           kBlank = Score(1) << 42, kFacing = Score(1) << 21, kFollows = 1, kNone = -1;

    // Lines removed plus lines added by a shortest edit script that pairs lines of text only, or -1
    // over budget.
    I distance(const uint64_t* a, I n, const uint64_t* b, I m) {
        // Step d costs at least d + 1, so the budget affords no more than about the root of twice it.
        const I maxD = std::min<I>(n + m, I(std::sqrt(2.0 * double(steps_.left()))) + 1);
        v_.assign(size_t(2 * maxD + 3), -1);
        I* const v = v_.data() + maxD + 1; // furthest x by diagonal k = x - y
        v[1] = 0;
        for (I d = 0; d <= maxD; ++d) {
            if (!steps_.spend(size_t(d + 1))) return -1;
            for (I k = -d; k <= d; k += 2) {
                I x = k == -d || (k != d && v[k - 1] < v[k + 1]) ? v[k + 1] : v[k - 1] + 1;
                I y = x - k;
                const I from = x;
                while (x < n && y < m && text(a[x], b[y]))
                    ++x, ++y;
                if (!steps_.spend(size_t(x - from))) return -1;
                v[k] = x;
                if (x >= n && y >= m) return d;
            }
        }
        return -1;
    }

    // The best pairing by score over the diagonals that a pairing with `paired` lines of text paired can
    // touch: from m - paired lines added to n - paired removed.
    bool best(const uint64_t* a, const Edges* edgesA, I n, const uint64_t* b, const Edges* edgesB, I m, I paired,
              bool afterPair, bool beforePair, Pairs& pairs) {
        const I kLo = -(m - paired), kHi = n - paired, w = kHi - kLo + 1;
        const size_t cells = size_t(n + 1) * size_t(w);
        if (!cells_.spend(cells)) return false;
        // A cell's way in, four bits: how the best path reaches it (a pair, a line facing one, a line
        // removed, a line added), and what the best path ending in a pair there comes from: any step,
        // a diagonal step (a pair or a line facing one), or a pair.
        enum Step : uint8_t { Paired, Facing, Removed, Added };
        enum From : uint8_t { AnyStep = 0, Diagonal = 4, Pair = 8 };
        way_.assign(cells / 2 + 1, 0);
        const auto setWay = [&](size_t cell, uint8_t wy) { way_[cell >> 1] |= uint8_t(wy << ((cell & 1) * 4)); };
        const auto getWay = [&](size_t cell) { return uint8_t((way_[cell >> 1] >> ((cell & 1) * 4)) & 15); };
        // By diagonal, in slot 1 + k - kLo (slots 0 and w + 1 stay empty): the best score of the row
        // before and of this one, of a path whose last step is diagonal, and of one whose last step is a
        // pair.
        for (std::vector<Score>* v : {&prev_, &row_, &prevDiagonal_, &rowDiagonal_, &prevPair_, &rowPair_})
            v->assign(size_t(w + 2), kNone);
        for (I i = 0; i <= n; ++i) {
            std::fill(row_.begin(), row_.end(), kNone);
            std::fill(rowDiagonal_.begin(), rowDiagonal_.end(), kNone);
            std::fill(rowPair_.begin(), rowPair_.end(), kNone);
            const I lo = std::max(kLo, i - m), hi = std::min(kHi, i);
            for (I k = hi; k >= lo; --k) {
                const I j = i - k;
                const size_t at = size_t(1 + k - kLo);
                if (i == 0 && j == 0) {
                    row_[at] = rowDiagonal_[at] = 0; // the start counts as a diagonal step
                    if (afterPair) rowPair_[at] = 0;
                    continue;
                }
                uint8_t wy = 0;
                Score score = kNone;
                if (i > 0 && j > 0 && a[i - 1] == b[j - 1]) {
                    const Edges& ea = edgesA[i - 1];
                    const Edges& eb = edgesB[j - 1];
                    // A line alone is no run to keep whole: lines typed into keep their places around it.
                    const uint8_t edges = ea.run == eb.run && ea.run > 1 ? ea.startsEnds & eb.startsEnds : 0;
                    const Score pair =
                        (IsBlank(a[i - 1]) ? kBlank : kText) + kRunEdge * ((edges & kStartsRun) + (edges >> 1));
                    const Score follows = prevPair_[at] == kNone ? kNone : prevPair_[at] + pair + kGoesOn + kFollows;
                    const Score on = prevDiagonal_[at] == kNone ? kNone : prevDiagonal_[at] + pair + kGoesOn;
                    const Score fresh = prev_[at] == kNone ? kNone : prev_[at] + pair;
                    score = std::max({follows, on, fresh});
                    const uint8_t from = score == kNone     ? AnyStep
                                         : score == follows ? Pair
                                         : score == on      ? Diagonal
                                                            : AnyStep;
                    wy = uint8_t(Paired | from);
                    rowDiagonal_[at] = rowPair_[at] = score;
                } else if (i > 0 && j > 0 && prev_[at] != kNone) {
                    score = rowDiagonal_[at] = prev_[at] + kFacing;
                    wy = Facing;
                }
                if (i > 0 && prev_[at - 1] > score) {
                    score = prev_[at - 1];
                    wy = uint8_t((wy & ~3) | Removed);
                }
                if (j > 0 && row_[at + 1] > score) {
                    score = row_[at + 1];
                    wy = uint8_t((wy & ~3) | Added);
                }
                row_[at] = score;
                setWay(size_t(i) * size_t(w) + size_t(k - kLo), wy);
            }
            std::swap(prev_, row_);
            std::swap(prevDiagonal_, rowDiagonal_);
            std::swap(prevPair_, rowPair_);
        }
        const size_t end = size_t(1 + (n - m) - kLo);
        const Score score = prev_[end];
        if (score == kNone || I(score / kText) != paired) return false; // cannot happen
        // The path followed: the best at the cell, or the best that ends there in a diagonal step or in a
        // pair. The pair that follows the runs, if any, goes on from their end, or follows a pair there.
        const Score follows = beforePair && prevPair_[end] != kNone ? prevPair_[end] + kGoesOn + kFollows : kNone;
        const Score on = beforePair && prevDiagonal_[end] != kNone ? prevDiagonal_[end] + kGoesOn : kNone;
        uint8_t from = follows > std::max(on, score) ? Pair : on > score ? Diagonal : AnyStep;
        for (I i = n, j = m; i > 0 || j > 0;) {
            const uint8_t wy = getWay(size_t(i) * size_t(w) + size_t(i - j - kLo));
            const Step step = from == AnyStep ? Step(wy & 3) : a[i - 1] == b[j - 1] ? Paired : Facing;
            switch (step) {
            case Paired:
                pairs.emplace_back(uint32_t(i - 1), uint32_t(j - 1));
                from = uint8_t(wy & ~3);
                --i, --j;
                break;
            case Facing:
                from = AnyStep;
                --i, --j;
                break;
            case Removed:
                --i;
                break;
            case Added:
                --j;
                break;
            }
        }
        std::reverse(pairs.begin(), pairs.end());
        return true;
    }

    Budget& steps_;
    Budget& cells_;
    std::vector<ptrdiff_t> v_;
    std::vector<uint8_t> way_;
    std::vector<Score> prev_, row_, prevDiagonal_, rowDiagonal_, prevPair_, rowPair_;
};

// Pairs the lines of a stretch that nothing anchors (repeated lines such as "</div>", "<td></td>" or
// blank ones, and the lines typed into among them) by the Aligner. Where the blank lines of a long
// stretch make that too costly, its lines of text are paired by the Aligner without them first, and
// then the blank lines in each gap between two of their pairs.
class FacingDiff {
public:
    FacingDiff(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b, std::vector<int>& match, size_t steps,
               size_t cells)
        : a_(a), b_(b), match_(match), steps_(steps), cells_(cells), aligner_(steps_, cells_) {}

    // False when the stretch is too long for the budgets: nothing is paired then.
    bool pair(const Stretch& s) {
        const size_t n = s.a1 - s.a0, m = s.b1 - s.b0;
        size_t blank = 0;
        for (size_t i = s.a0; i < s.a1; ++i)
            blank += IsBlank(a_[i]);
        for (size_t j = s.b0; j < s.b1; ++j)
            blank += IsBlank(b_[j]);
        const bool beforePair = s.a1 < a_.size();
        if (blank == 0 || Aligner::leastCells(n, m, blank) <= cells_.left() / 4) {
            edges(a_, s.a0, s.a1, ea_);
            edges(b_, s.b0, s.b1, eb_);
            if (!aligner_.align(a_.data() + s.a0, ea_.data(), n, b_.data() + s.b0, eb_.data(), m, s.a0 > 0, beforePair,
                                text_))
                return false;
            for (const auto& [x, y] : text_)
                match_[s.b0 + y] = int(s.a0 + x);
            return true;
        }
        xa_.clear();
        xb_.clear();
        ha_.clear();
        hb_.clear();
        for (size_t i = s.a0; i < s.a1; ++i)
            if (!IsBlank(a_[i])) xa_.push_back(uint32_t(i)), ha_.push_back(a_[i]);
        for (size_t j = s.b0; j < s.b1; ++j)
            if (!IsBlank(b_[j])) xb_.push_back(uint32_t(j)), hb_.push_back(b_[j]);
        edges(ha_, 0, ha_.size(), ea_);
        edges(hb_, 0, hb_.size(), eb_);
        if (!aligner_.align(ha_.data(), ea_.data(), ha_.size(), hb_.data(), eb_.data(), hb_.size(), s.a0 > 0,
                            beforePair, text_))
            return false;
        size_t a0 = s.a0, b0 = s.b0;
        for (const auto& [x, y] : text_) {
            const size_t i = xa_[x], j = xb_[y];
            pairBlanks({a0, i, b0, j}, true);
            match_[j] = int(i);
            a0 = i + 1;
            b0 = j + 1;
        }
        pairBlanks({a0, s.a1, b0, s.b1}, beforePair);
        return true;
    }

    // Aligns the lines of a window between two pairs anew (in `pairs`): how much better that pairing is
    // than the window's pairs now, by lines of text paired (the high half), then by lines paired; 0 where
    // it pairs no more lines of text, or over budget. Of as many lines of text paired either way, the
    // pairs now stand: blank lines that edits added here and removed there could pair more lines across
    // lines of text, or pair equal lines of text elsewhere; they do not make them lines that moved.
    int64_t betterBy(const Stretch& w, Aligner::Pairs& pairs) {
        edges(a_, w.a0, w.a1, ea_);
        edges(b_, w.b0, w.b1, eb_);
        int64_t now = 0, then = 0;
        const auto weigh = [&](size_t j) { return IsBlank(b_[j]) ? int64_t(1) : (int64_t(1) << 32) + 1; };
        for (size_t j = w.b0; j < w.b1; ++j)
            if (match_[j] >= 0) now += weigh(j);
        if (!aligner_.align(a_.data() + w.a0, ea_.data(), w.a1 - w.a0, b_.data() + w.b0, eb_.data(), w.b1 - w.b0,
                            w.a0 > 0, w.a1 < a_.size(), pairs))
            return 0;
        for (const auto& [x, y] : pairs)
            then += weigh(w.b0 + y);
        return (then >> 32) > (now >> 32) ? then - now : 0;
    }

    // Pairs the lines of a window as betterBy found.
    void take(const Stretch& w, const Aligner::Pairs& pairs) {
        std::fill(match_.begin() + ptrdiff_t(w.b0), match_.begin() + ptrdiff_t(w.b1), -1);
        for (const auto& [x, y] : pairs)
            match_[w.b0 + y] = int(w.a0 + x);
    }

private:
    // The run of equal lines in `lines` of each of lines [from, to).
    static void edges(const std::vector<uint64_t>& lines, size_t from, size_t to, std::vector<Aligner::Edges>& out) {
        out.resize(to - from);
        for (size_t i = from; i < to;) {
            size_t first = i, last = i;
            while (first > 0 && lines[first - 1] == lines[i])
                --first;
            while (last + 1 < lines.size() && lines[last + 1] == lines[i])
                ++last;
            for (; i <= last && i < to; ++i)
                out[i - from] = {uint32_t(last - first + 1),
                                 uint8_t((i == first ? Aligner::kStartsRun : 0) | (i == last ? Aligner::kEndsRun : 0))};
        }
    }

    // A gap's blank lines; over budget they stay unpaired.
    void pairBlanks(const Stretch& g, bool beforePair) {
        edges(a_, g.a0, g.a1, ea_);
        edges(b_, g.b0, g.b1, eb_);
        if (!aligner_.align(a_.data() + g.a0, ea_.data(), g.a1 - g.a0, b_.data() + g.b0, eb_.data(), g.b1 - g.b0,
                            g.a0 > 0, beforePair, blank_))
            return;
        for (const auto& [x, y] : blank_)
            match_[g.b0 + y] = int(g.a0 + x);
    }

    const std::vector<uint64_t>& a_;
    const std::vector<uint64_t>& b_;
    std::vector<int>& match_;
    Budget steps_, cells_;
    Aligner aligner_;
    std::vector<uint32_t> xa_, xb_;       // the stretch's lines that are not blank
    std::vector<uint64_t> ha_, hb_;       // and their hashes
    std::vector<Aligner::Edges> ea_, eb_; // runs of the lines being aligned
    Aligner::Pairs text_, blank_;
};

// A block of lines moved by Cut and Paste pairs on a diagonal of its own, and leaves the lines it
// jumped over unpaired on both sides of it, where anchors, a common head or tail, or the lines of text
// first chose the block. Where the lines between the pairs around one to six blocks of consecutive
// pairs (a moved block that edits split, or lines it jumped over that edits split off) can pair more
// lines of text another way, they are aligned anew: the block whose keeping pairs more lines of text
// is the one that stayed. That takes an unpaired line on each side equal to a line on the other; lines
// typed into have none.
void keepLargerBlocks(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b, std::vector<int>& match,
                      FacingDiff& facing, Budget& budget) {
    constexpr size_t kMostBlocks = 6;
    std::vector<std::pair<size_t, size_t>> blocks; // current lines [first, end) paired in a row
    const auto findBlocks = [&] {
        blocks.clear();
        for (size_t j = 0; j < b.size();) {
            if (match[j] < 0) {
                ++j;
                continue;
            }
            size_t end = j + 1;
            while (end < b.size() && match[end] == match[end - 1] + 1)
                ++end;
            blocks.emplace_back(j, end);
            j = end;
        }
        return budget.spend(b.size());
    };
    // A window can pair more lines of text only where an unpaired line of text on each side equals a line
    // on the other. Each round first finds, once over both texts, the lines equal to some unpaired line
    // of text of the other side (hitsA, hitsB, in order); a window then looks at those of its own only.
    std::vector<uint64_t> looseA, looseB, windowA, windowB;
    std::vector<size_t> hitsA, hitsB;
    std::vector<char> pairedA;
    const auto sorted = [](std::vector<uint64_t>& v) {
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    };
    std::unordered_set<uint64_t> seenA, seenB;
    const auto findHits = [&] {
        pairedA.assign(a.size(), 0);
        looseA.clear();
        looseB.clear();
        seenA.clear();
        seenB.clear();
        // Each value once: a text rewritten whole leaves a million unpaired lines of a few kinds.
        for (size_t j = 0; j < b.size(); ++j)
            if (match[j] >= 0)
                pairedA[size_t(match[j])] = 1;
            else if (!IsBlank(b[j]) && seenB.insert(b[j]).second)
                looseB.push_back(b[j]);
        for (size_t i = 0; i < a.size(); ++i)
            if (!pairedA[i] && !IsBlank(a[i]) && seenA.insert(a[i]).second) looseA.push_back(a[i]);
        std::sort(looseA.begin(), looseA.end());
        std::sort(looseB.begin(), looseB.end());
        const auto hits = [](const std::vector<uint64_t>& lines, const std::vector<uint64_t>& loose,
                             std::vector<size_t>& out) {
            out.clear();
            for (size_t k = 0; k < lines.size() && !loose.empty(); ++k)
                if (std::binary_search(loose.begin(), loose.end(), lines[k])) out.push_back(k);
        };
        hits(b, looseA, hitsB);
        hits(a, looseB, hitsA);
        return budget.spend(a.size() + b.size());
    };
    const auto loose = [](std::vector<uint64_t>& out, const std::vector<uint64_t>& lines, size_t from, size_t to) {
        std::copy_if(lines.begin() + ptrdiff_t(from), lines.begin() + ptrdiff_t(to), std::back_inserter(out),
                     [](uint64_t line) { return !IsBlank(line); });
    };
    // Whether a line of [from, to) among the hits equals one of the window's unpaired lines of the other side.
    const auto meets = [&](std::vector<uint64_t>& windowLoose, const std::vector<uint64_t>& lines,
                           const std::vector<size_t>& hits, size_t from, size_t to) {
        sorted(windowLoose);
        for (auto k = std::lower_bound(hits.begin(), hits.end(), from); k != hits.end() && *k < to; ++k)
            if (std::binary_search(windowLoose.begin(), windowLoose.end(), lines[*k])) return true;
        return false;
    };
    // Each round takes the window whose new pairing gains the most, then the next that stands apart from
    // those taken, and so on: a block that moved far is set right before a lesser gain nearby (a line of
    // text equal to a removed one, say) can cross it. Windows apart from each other gain as much, with the
    // same pairs, whichever goes first, so one round sets many moves right.
    struct Gain {
        int64_t more;
        Stretch where;
        Aligner::Pairs pairs;
    };
    std::vector<Gain> gains;
    std::vector<Stretch> taken;
    Aligner::Pairs pairs;
    // The windows aligned anew come off a budget of their own, by their lines times their unpaired and
    // blank lines (roughly what aligning them costs: the edit script it starts from pairs lines of text
    // only). Many edits far apart in a long text leave many windows whose lines meet and that gain
    // nothing, and saving must not wait on them. The windows of fewer blocks go first; a window that
    // costs more than is left keeps its pairs.
    Budget aligned(16 * (a.size() + b.size()) + (1u << 25));
    const auto hitsIn = [](const std::vector<size_t>& hits, size_t from, size_t to) {
        return size_t(std::lower_bound(hits.begin(), hits.end(), to) -
                      std::lower_bound(hits.begin(), hits.end(), from));
    };
    const auto blanks = [](const std::vector<uint64_t>& v, size_t from, size_t to) {
        return size_t(std::count_if(v.begin() + ptrdiff_t(from), v.begin() + ptrdiff_t(to), IsBlank));
    };
    for (;;) {
        if (!findBlocks() || !findHits()) return;
        gains.clear();
        for (size_t r = 1; r <= kMostBlocks; ++r) {
            for (size_t i = 0; i + r <= blocks.size(); ++i) {
                // The lines between the pairs around blocks [i, i + r).
                const Stretch w{i > 0 ? size_t(match[blocks[i - 1].second - 1]) + 1 : 0,
                                i + r < blocks.size() ? size_t(match[blocks[i + r].first]) : a.size(),
                                i > 0 ? blocks[i - 1].second : 0,
                                i + r < blocks.size() ? blocks[i + r].first : b.size()};
                size_t paired = 0;
                for (size_t k = i; k < i + r; ++k)
                    paired += blocks[k].second - blocks[k].first;
                if (w.a1 - w.a0 <= paired || w.b1 - w.b0 <= paired) continue;
                const size_t lines = (w.a1 - w.a0) + (w.b1 - w.b0);
                const size_t unpaired = (w.a1 - w.a0 - paired) + (w.b1 - w.b0 - paired);
                if (lines * (1 + unpaired) > aligned.left()) continue; // too dear: its pairs stand
                windowA.clear();
                windowB.clear();
                size_t a0 = w.a0, b0 = w.b0;
                for (size_t k = i; k < i + r; ++k) {
                    loose(windowA, a, a0, size_t(match[blocks[k].first]));
                    loose(windowB, b, b0, blocks[k].first);
                    a0 = size_t(match[blocks[k].second - 1]) + 1;
                    b0 = blocks[k].second;
                }
                loose(windowA, a, a0, w.a1);
                loose(windowB, b, b0, w.b1);
                if (!budget.spend(windowA.size() + windowB.size() + hitsIn(hitsB, w.b0, w.b1) +
                                  hitsIn(hitsA, w.a0, w.a1)))
                    return;
                if (!meets(windowA, b, hitsB, w.b0, w.b1) || !meets(windowB, a, hitsA, w.a0, w.a1)) continue;
                if (!aligned.spend(lines * (1 + unpaired + blanks(a, w.a0, w.a1) + blanks(b, w.b0, w.b1)))) continue;
                if (const int64_t gain = facing.betterBy(w, pairs); gain > 0) gains.push_back({gain, w, pairs});
            }
        }
        if (gains.empty()) return;
        // The largest gain first; of equal gains, the first in the text, then the shorter.
        std::sort(gains.begin(), gains.end(), [](const Gain& x, const Gain& y) {
            return std::tuple(-x.more, x.where.b0, x.where.b1) < std::tuple(-y.more, y.where.b0, y.where.b1);
        });
        taken.clear();
        for (const Gain& g : gains) {
            // Apart: neither touches the other's lines nor the pairs around them.
            const bool apart = std::all_of(taken.begin(), taken.end(),
                                           [&](const Stretch& t) { return g.where.b1 < t.b0 || t.b1 < g.where.b0; });
            if (!apart) continue;
            facing.take(g.where, g.pairs);
            taken.push_back(g.where);
        }
    }
}

} // namespace

std::vector<int> MatchLines(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
    std::vector<int> match(b.size(), -1);
    // Every stretch is looked at in time proportional to its lines; a text rewritten in a way that
    // keeps splitting stretches without end stops being matched there.
    Budget budget(64 * (a.size() + b.size()) + (1u << 20));
    // Stretches without anchors are paired by position within budgets of their own: a few tens of
    // edits among a million equal lines still fit. Past them, the edit scripts of such stretches share
    // a budget of some 100 ms at most on a document of a million lines, whatever was done to it; edit
    // distances of a few thousand lines within one stretch still fit.
    FacingDiff facing(a, b, match, 64 * (a.size() + b.size()) + (1u << 22), 32 * (a.size() + b.size()) + (1u << 24));
    StretchDiff diff(a, b, match, 4 * (a.size() + b.size()) + (1u << 22));
    // A line that occurs once on each side anchors the rest when a neighbour agrees: a line of text
    // seen once on both sides by chance (a fragment of a line split in two that equals a line removed
    // elsewhere) must not pull the lines between into pairs with the wrong lines.
    const auto agrees = [&](size_t i, size_t j) {
        return (i > 0 && j > 0 && a[i - 1] == b[j - 1]) ||
               (i + 1 < a.size() && j + 1 < b.size() && a[i + 1] == b[j + 1]);
    };
    UniqueLines uniqueLines;
    std::vector<int32_t> loadedOf;
    std::vector<LinePair> unique;
    // Anchors are weighed by the lines their pairing keeps, lines of text first (the high half), then all
    // lines: each anchor's block, the run of equal lines along its diagonal within the stretch, is shared
    // among the block's anchors (each takes the lines from the one before it, the last the rest too). A
    // block moved past a longer one so loses to it, however many lines occurring once it holds.
    std::vector<uint64_t> weight;
    const auto linesOf = [&](size_t from, size_t to) { // current lines [from, to)
        uint64_t text = 0;
        for (size_t j = from; j < to; ++j)
            text += !IsBlank(b[j]);
        return (text << 32) + (to - from);
    };
    const auto shareBlocks = [&](const Stretch& s) {
        weight.assign(unique.size(), 0);
        const auto diagonal = [](const LinePair& p) { return ptrdiff_t(p.second) - ptrdiff_t(p.first); };
        for (size_t k = 0; k < unique.size();) {
            const auto [j, i] = unique[k];
            size_t from = j, to = j; // the block's current lines
            while (from > s.b0 && i - (j - from) > s.a0 && a[i - (j - from) - 1] == b[from - 1] && budget.spend(1))
                --from;
            while (to + 1 < s.b1 && i + (to - j) + 1 < s.a1 && a[i + (to - j) + 1] == b[to + 1] && budget.spend(1))
                ++to;
            // The block's anchors, and each one's share.
            size_t at = from;
            for (const ptrdiff_t d = diagonal(unique[k]);
                 k < unique.size() && unique[k].first <= to && diagonal(unique[k]) == d; ++k) {
                weight[k] = linesOf(at, unique[k].first + 1);
                at = unique[k].first + 1;
            }
            weight[k - 1] += linesOf(at, to + 1);
        }
    };
    // Pairs the common head and tail of a stretch; what is left between them, if anything, is to do. A
    // head or tail that would end inside a run of equal lines leaves the whole run to the rest: which of
    // its lines are the loaded ones is for the pairing of the rest to weigh (a run kept whole).
    std::vector<Stretch> todo;
    const auto trimmed = [&](Stretch s) {
        const Stretch whole = s;
        while (s.a0 < s.a1 && s.b0 < s.b1 && a[s.a0] == b[s.b0])
            match[s.b0++] = int(s.a0++);
        if (s.a0 > whole.a0 &&
            ((s.a0 < whole.a1 && a[s.a0] == a[s.a0 - 1]) || (s.b0 < whole.b1 && b[s.b0] == b[s.b0 - 1]))) {
            const uint64_t run = a[s.a0 - 1];
            while (s.a0 > whole.a0 && a[s.a0 - 1] == run)
                match[--s.b0] = -1, --s.a0;
        }
        const size_t a0 = s.a0, b0 = s.b0;
        while (s.a0 < s.a1 && s.b0 < s.b1 && a[s.a1 - 1] == b[s.b1 - 1])
            match[--s.b1] = int(--s.a1);
        if (s.a1 < whole.a1 && ((s.a1 > a0 && a[s.a1 - 1] == a[s.a1]) || (s.b1 > b0 && b[s.b1 - 1] == b[s.b1]))) {
            const uint64_t run = a[s.a1];
            while (s.a1 < whole.a1 && a[s.a1] == run)
                match[s.b1++] = -1, ++s.a1;
        }
        if (s.a0 < s.a1 && s.b0 < s.b1) todo.push_back(s);
    };
    trimmed({0, a.size(), 0, b.size()});
    while (!todo.empty()) {
        const Stretch s = todo.back();
        todo.pop_back();
        if (!budget.spend((s.a1 - s.a0) + (s.b1 - s.b0))) continue;
        uniqueLines.find(a, s.a0, s.a1, b, s.b0, s.b1, loadedOf);
        unique.clear();
        for (size_t j = s.b0; j < s.b1; ++j) {
            const int32_t i = loadedOf[j - s.b0];
            if (i >= 0 && !IsBlank(b[j]) && agrees(size_t(i), j)) unique.emplace_back(uint32_t(j), uint32_t(i));
        }
        // Mostly the loaded lines rise as the current ones do: then every anchor is in the chain.
        bool rising = true;
        for (size_t k = 1; k < unique.size() && rising; ++k)
            rising = unique[k - 1].second < unique[k].second;
        if (!rising) shareBlocks(s);
        const std::vector<LinePair> anchors = rising ? unique : heaviestChain(unique, weight);
        if (anchors.empty()) {
            if (!facing.pair(s)) diff.pair(s);
            continue;
        }
        size_t a0 = s.a0, b0 = s.b0;
        for (const auto& [j, i] : anchors) {
            match[j] = int(i);
            trimmed({a0, size_t(i), b0, size_t(j)});
            a0 = size_t(i) + 1;
            b0 = size_t(j) + 1;
        }
        trimmed({a0, s.a1, b0, s.b1});
    }
    keepLargerBlocks(a, b, match, facing, budget);
    return match;
}

QList<OtherLineEnd> AfterEdit(const std::vector<uint64_t>& loaded, const QList<OtherLineEnd>& loadedOthers,
                              const std::vector<uint64_t>& current, LineEnd ownEnd) {
    const std::vector<int> match = MatchLines(loaded, current);
    std::vector<LineEnd> loadedEnd(loaded.size(), ownEnd);
    for (const OtherLineEnd& e : loadedOthers)
        if (e.line >= 0 && size_t(e.line) < loaded.size()) loadedEnd[size_t(e.line)] = e.end;
    // The end after a loaded line; the last line has none, and a line put before it takes the own.
    const auto endAfter = [&](int line) {
        return line < 0 || line + 1 >= int(loaded.size()) ? ownEnd : loadedEnd[size_t(line)];
    };
    // Each line's end, and how firmly the line holds it.
    enum Hold : uint8_t { Own, TakenOver, Kept };
    const size_t n = current.size();
    std::vector<LineEnd> end(n, ownEnd);
    std::vector<uint8_t> hold(n, Own);
    int lastLoaded = -1;
    for (size_t i = 0; i < n;) {
        if (match[i] >= 0) {
            lastLoaded = match[i];
            end[i] = endAfter(lastLoaded);
            hold[i] = Kept;
            ++i;
            continue;
        }
        size_t j = i;
        while (j < n && match[j] < 0)
            ++j;
        const int nextLoaded = j < n ? match[j] : int(loaded.size());
        if (nextLoaded - 1 - lastLoaded == int(j - i)) {
            // As many lines as they replace: lines typed into, each keeping its own end.
            for (size_t k = i; k < j; ++k) {
                end[k] = endAfter(lastLoaded + 1 + int(k - i));
                hold[k] = TakenOver;
            }
        } else if (nextLoaded - 1 > lastLoaded) {
            end[j - 1] = endAfter(nextLoaded - 1);
            hold[j - 1] = TakenOver;
        }
        i = j;
    }
    // A lone CR followed by an empty line that ends in LF would read back as one CR LF, the empty line
    // lost. The line that holds its end less firmly (the empty one when both hold them alike) gives it
    // up for the document's own, or for CR LF, which joins no neighbour, when the own joins too.
    const uint64_t empty = LineHash(QStringView());
    const auto joins = [&](size_t i) {
        return i + 2 < n && end[i] == LineEnd::Cr && current[i + 1] == empty && end[i + 1] == LineEnd::Lf;
    };
    for (size_t i = 0; i + 2 < n; ++i) {
        if (!joins(i)) continue;
        const size_t k = hold[i] < hold[i + 1] ? i : i + 1;
        end[k] = ownEnd;
        if ((k > 0 && joins(k - 1)) || joins(k)) end[k] = LineEnd::CrLf;
    }
    QList<OtherLineEnd> out;
    for (size_t i = 0; i + 1 < n; ++i)
        if (end[i] != ownEnd) out.append(OtherLineEnd{int(i), end[i]});
    return out;
}

} // namespace line_ends
