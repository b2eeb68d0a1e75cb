#include "platform/layout_release.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace {
// Passes that no drawing follows (a hidden view scrolled again and again) are not kept without end: past
// this many ranges the lines are given back at once.
constexpr size_t kMostRanges = 32;
} // namespace

LayoutRelease::LayoutRelease(QTextDocument* doc) : QObject(doc), doc_(doc), blockCount_(doc->blockCount()) {
    connect(doc_, &QTextDocument::contentsChange, this, &LayoutRelease::onContentsChange);
}

void LayoutRelease::passed(int first, int last) {
    if (first > last) return;
    if (!passed_.empty() && first <= passed_.back().last + 1 && last >= passed_.back().first - 1) {
        passed_.back().first = std::min(passed_.back().first, first);
        passed_.back().last = std::max(passed_.back().last, last);
        return;
    }
    passed_.push_back({first, last});
    if (passed_.size() > kMostRanges) shown(first, last);
}

void LayoutRelease::shown(int first, int last) {
    // The lines within a view's height of it keep their layouts: a page back is drawn at once, and
    // nothing is laid out anew while the view moves a page up or down.
    const int near = last - first + 1;
    const int keepFirst = first - near, keepLast = last + near;
    tidy();
    std::vector<Range> kept;
    for (const Range& r : passed_) {
        release(r.first, std::min(r.last, keepFirst - 1));
        release(std::max(r.first, keepLast + 1), r.last);
        if (r.first <= keepLast && r.last >= keepFirst)
            kept.push_back({std::max(r.first, keepFirst), std::min(r.last, keepLast)});
    }
    passed_ = std::move(kept);
    passed(first, last);
}

void LayoutRelease::release(int first, int last) {
    if (first > last) return;
    QTextBlock b = doc_->findBlockByNumber(first);
    for (int n = first; n <= last && b.isValid(); ++n, b = b.next()) {
        // A layout begun and ended without lines frees its shaped text and keeps its formats; the
        // document's layout lays a line without lines out again before anything measures or draws it.
        QTextLayout* layout = b.layout();
        layout->beginLayout();
        layout->endLayout();
    }
}

void LayoutRelease::onContentsChange(int pos, int, int added) {
    const int count = doc_->blockCount();
    const int delta = count - blockCount_;
    blockCount_ = count;
    if (passed_.empty()) return;
    // Line `line` changed, and removedLines lines after it gave way to addedLines new ones; the lines
    // after the change move. Lines inside the change keep their numbers as far as the change reaches
    // now: one change can stand for several edits with untouched lines between them.
    const QTextBlock at = doc_->findBlock(pos);
    const int line = at.isValid() ? at.blockNumber() : count - 1;
    const QTextBlock end = doc_->findBlock(pos + added);
    const int addedLines = (end.isValid() ? end.blockNumber() : count - 1) - line;
    const int removedLines = std::max(0, addedLines - delta);
    const int cut = line + removedLines, shift = addedLines - removedLines;
    std::vector<Range> moved;
    moved.reserve(3 * passed_.size());
    for (const Range& r : passed_) {
        if (r.first <= line) moved.push_back({r.first, std::min(r.last, line)});
        const int inFirst = std::max(r.first, line + 1), inLast = std::min({r.last, cut, line + addedLines});
        if (inFirst <= inLast) moved.push_back({inFirst, inLast});
        if (r.last > cut) moved.push_back({std::max(r.first, cut + 1) + shift, r.last + shift});
    }
    passed_ = std::move(moved);
    tidy();
    // Edits in a view that is not drawn split the ranges without end: the nearest ones join, their gap
    // given back with them.
    while (passed_.size() > kMostRanges) {
        size_t nearest = 0;
        for (size_t i = 1; i + 1 < passed_.size(); ++i)
            if (passed_[i + 1].first - passed_[i].last < passed_[nearest + 1].first - passed_[nearest].last)
                nearest = i;
        passed_[nearest].last = passed_[nearest + 1].last;
        passed_.erase(passed_.begin() + nearest + 1);
    }
}

void LayoutRelease::tidy() {
    std::sort(passed_.begin(), passed_.end(), [](const Range& a, const Range& b) { return a.first < b.first; });
    std::vector<Range> joined;
    for (const Range& r : passed_) {
        if (r.first > r.last) continue;
        if (!joined.empty() && r.first <= joined.back().last + 1)
            joined.back().last = std::max(joined.back().last, r.last);
        else
            joined.push_back(r);
    }
    passed_ = std::move(joined);
}
