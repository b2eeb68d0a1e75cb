#include "platform/line_ends.h"

#include <QHash>
#include <algorithm>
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

} // namespace

std::vector<int> MatchLines(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
    std::vector<int> match(b.size(), -1);
    // Every stretch is looked at in time proportional to its lines; a text rewritten in a way that
    // keeps splitting stretches without end stops being matched there.
    size_t budget = 64 * (a.size() + b.size()) + (1u << 20);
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
        struct Seen {
            size_t inA = 0, inB = 0, atA = 0;
        };
        std::unordered_map<uint64_t, Seen> seen;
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
        if (anchors.empty()) continue;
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
    QList<OtherLineEnd> out;
    const auto give = [&](int line, LineEnd end) {
        if (end != ownEnd && line + 1 < int(current.size())) out.append(OtherLineEnd{line, end});
    };
    int lastLoaded = -1;
    for (int i = 0; i < int(current.size());) {
        if (match[size_t(i)] >= 0) {
            lastLoaded = match[size_t(i)];
            give(i, endAfter(lastLoaded));
            ++i;
            continue;
        }
        int j = i;
        while (j < int(current.size()) && match[size_t(j)] < 0)
            ++j;
        const int nextLoaded = j < int(current.size()) ? match[size_t(j)] : int(loaded.size());
        if (nextLoaded - 1 > lastLoaded) give(j - 1, endAfter(nextLoaded - 1));
        i = j;
    }
    return out;
}

} // namespace line_ends
