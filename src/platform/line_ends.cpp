#include "platform/line_ends.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace line_ends {

uint64_t LineHash(QStringView line) {
    return qHash(line, size_t(0x5bd1e995u));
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

// How often each line of a stretch occurs on either side.
struct Seen {
    size_t inA = 0, inB = 0, atA = 0;
};
using SeenLines = std::unordered_map<uint64_t, Seen>;

// The longest run of (current, loaded) pairs, given in current order, whose loaded lines rise too.
std::vector<std::pair<size_t, size_t>> risingChain(const std::vector<std::pair<size_t, size_t>>& pairs) {
    std::vector<size_t> tails;                          // pair index ending the best chain of each length
    std::vector<size_t> before(pairs.size(), SIZE_MAX); // the pair before each in its chain
    for (size_t k = 0; k < pairs.size(); ++k) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), pairs[k].second,
                                         [&](size_t t, size_t a) { return pairs[t].second < a; });
        if (at != tails.begin()) before[k] = *(at - 1);
        if (at == tails.end())
            tails.push_back(k);
        else
            *at = k;
    }
    std::vector<std::pair<size_t, size_t>> chain;
    for (size_t k = tails.empty() ? SIZE_MAX : tails.back(); k != SIZE_MAX; k = before[k])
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

    void pair(const Stretch& s, const SeenLines& seen) {
        xa_.clear();
        xb_.clear();
        for (size_t i = s.a0; i < s.a1; ++i)
            if (seen.find(a_[i])->second.inB > 0) xa_.push_back(uint32_t(i));
        for (size_t j = s.b0; j < s.b1; ++j)
            if (seen.contains(b_[j])) xb_.push_back(uint32_t(j));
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
    bool spend(size_t steps) {
        if (steps > budget_) return false;
        budget_ -= steps;
        return true;
    }

    // A point (x, y) that a shortest edit script of the part passes through, its forward half ending
    // there; the part's first lines differ, and so do its last ones.
    Found middle(const Part& p, size_t& sx, size_t& sy) {
        using I = ptrdiff_t;
        const I n = I(p.x1 - p.x0), m = I(p.y1 - p.y0), delta = n - m;
        const bool front = (delta & 1) != 0;
        // The paths meet by step (n + m + 1) / 2 at the latest; step d costs at least 2d, so the budget
        // affords no more than about its square root.
        const I full = (n + m + 1) / 2;
        const I maxD = std::min<I>(full, I(std::sqrt(double(budget_))) + 1);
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
            if (!spend(size_t(2 * d + 2))) return Found::OutOfBudget;
            for (I k = -d + f0; k <= d - f1; k += 2) {
                I x = k == -d || (k != d && vf[k - 1] < vf[k + 1]) ? vf[k + 1] : vf[k - 1] + 1;
                I y = x - k;
                const I from = x;
                while (x < n && y < m && same(p.x0 + size_t(x), p.y0 + size_t(y)))
                    ++x, ++y;
                if (!spend(size_t(x - from))) return Found::OutOfBudget;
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
                if (!spend(size_t(x - from))) return Found::OutOfBudget;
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
    size_t budget_;
    std::vector<uint32_t> xa_, xb_;  // the stretch's lines with an equal on the other side
    std::vector<ptrdiff_t> vf_, vb_; // furthest x on each diagonal, forward and backward
};

} // namespace

std::vector<int> MatchLines(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
    std::vector<int> match(b.size(), -1);
    // Every stretch is looked at in time proportional to its lines; a text rewritten in a way that
    // keeps splitting stretches without end stops being matched there.
    size_t budget = 64 * (a.size() + b.size()) + (1u << 20);
    // The edit scripts of stretches without anchors share a budget of their own: some 100 ms at most
    // on a document of a million lines, whatever was done to it; edit distances of a few thousand
    // lines within one stretch still fit.
    StretchDiff diff(a, b, match, 4 * (a.size() + b.size()) + (1u << 22));
    std::vector<Stretch> todo{{0, a.size(), 0, b.size()}};
    while (!todo.empty()) {
        Stretch s = todo.back();
        todo.pop_back();
        while (s.a0 < s.a1 && s.b0 < s.b1 && a[s.a0] == b[s.b0])
            match[s.b0++] = int(s.a0++);
        while (s.a0 < s.a1 && s.b0 < s.b1 && a[s.a1 - 1] == b[s.b1 - 1])
            match[--s.b1] = int(--s.a1);
        if (s.a0 == s.a1 || s.b0 == s.b1) continue;
        const size_t work = (s.a1 - s.a0) + (s.b1 - s.b0);
        if (work > budget) continue;
        budget -= work;
        // Lines that occur once on each side anchor the rest.
        SeenLines seen;
        seen.reserve(s.a1 - s.a0);
        for (size_t i = s.a0; i < s.a1; ++i) {
            Seen& e = seen[a[i]];
            ++e.inA;
            e.atA = i;
        }
        for (size_t j = s.b0; j < s.b1; ++j)
            if (auto it = seen.find(b[j]); it != seen.end()) ++it->second.inB;
        std::vector<std::pair<size_t, size_t>> unique;
        for (size_t j = s.b0; j < s.b1; ++j)
            if (auto it = seen.find(b[j]); it != seen.end() && it->second.inA == 1 && it->second.inB == 1)
                unique.emplace_back(j, it->second.atA);
        const std::vector<std::pair<size_t, size_t>> anchors = risingChain(unique);
        if (anchors.empty()) {
            diff.pair(s, seen);
            continue;
        }
        size_t a0 = s.a0, b0 = s.b0;
        for (const auto& [j, i] : anchors) {
            match[j] = int(i);
            todo.push_back({a0, i, b0, j});
            a0 = i + 1;
            b0 = j + 1;
        }
        todo.push_back({a0, s.a1, b0, s.b1});
    }
    return match;
}

QList<OtherLineEnd> AfterEdit(const std::vector<uint64_t>& loaded, const QList<OtherLineEnd>& loadedOthers,
                              const std::vector<uint64_t>& current, LineEnd ownEnd) {
    const std::vector<int> match = MatchLines(loaded, current);
    // The end after a loaded line; the last line has none, and a line put before it takes the own.
    const auto endAfter = [&](int line) {
        if (line < 0 || line + 1 >= int(loaded.size())) return ownEnd;
        const auto it = std::lower_bound(loadedOthers.begin(), loadedOthers.end(), line,
                                         [](const OtherLineEnd& e, int l) { return e.line < l; });
        return it != loadedOthers.end() && it->line == line ? it->end : ownEnd;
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
        if (nextLoaded - 1 > lastLoaded) {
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
