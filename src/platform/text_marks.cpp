#include "platform/text_marks.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>

namespace {
// Set on a line whose layout shows marks, so that a line that had some is found again to clear them
// without giving every line of a large text a layout.
class ShownMarks : public QTextBlockUserData {};
} // namespace

void MarkedTextLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
    if (!marksOnly) {
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
        return;
    }
    // One character of the line stands for it: the line is laid out again and repainted, no other.
    QPlainTextDocumentLayout::documentChanged(document()->findBlock(from).position(), 1, 0);
}

TextMarks::TextMarks(QTextDocument* doc, QWidget* view) : QObject(view), doc_(doc), view_(view) {
    doc_->documentLayout(); // a document reports its changes only once it has a layout
    connect(doc_, &QTextDocument::contentsChange, this, &TextMarks::onContentsChange);
}

TextMarks::Mark TextMarks::merged(Mark base, const Mark& change) {
    if (change.coloured) {
        base.colour = change.colour;
        base.coloured = true;
    }
    if (change.bold >= 0) base.bold = change.bold;
    return base;
}

void TextMarks::push(std::vector<Span>& out, Span s) {
    if (s.start >= s.end || s.mark.isEmpty()) return;
    if (!out.empty() && out.back().end == s.start && out.back().mark == s.mark)
        out.back().end = s.end;
    else
        out.push_back(s);
}

TextMarks::Mark TextMarks::at(int pos) const {
    auto it = std::upper_bound(spans_.begin(), spans_.end(), pos, [](int p, const Span& s) { return p < s.start; });
    if (it == spans_.begin()) return Mark{};
    --it;
    return pos < it->end ? it->mark : Mark{};
}

TextMarks::Mark TextMarks::insertedMark(int pos, int added) const {
    const QTextBlock line = doc_->findBlock(pos);
    if (line.isValid() && line.position() < pos) return at(pos - 1);
    // At a line's start: the character after the insertion, when the line goes on behind it. That
    // character stood at pos before the change, where the marks still have it.
    const QTextBlock after = doc_->findBlock(pos + added);
    if (after.isValid() && pos + added < after.position() + after.length() - 1) return at(pos);
    return Mark{};
}

void TextMarks::setTyping(int pos, const Mark& change) {
    typing_ = merged(typingAt_ == pos ? typing_ : insertedMark(pos, 0), change);
    typingAt_ = pos;
}

void TextMarks::clear() {
    spans_.clear();
    typingAt_ = -1;
    if (!everShown_) return;
    for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next()) {
        if (!b.userData()) continue;
        b.layout()->clearFormats();
        b.setUserData(nullptr);
        doc_->markContentsDirty(b.position(), b.length());
    }
    everShown_ = false;
}

void TextMarks::apply(const QList<Change>& changes) {
    QList<Change> sorted = changes;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Change& a, const Change& b) { return a.start < b.start; });
    const int size = doc_->characterCount() - 1;
    std::vector<Span> src = std::move(spans_);
    std::vector<Span> out;
    out.reserve(src.size() + 2 * size_t(sorted.size()));
    size_t si = 0;
    int from = size, to = 0, done = 0;
    for (const Change& c : sorted) {
        const int cs = std::clamp(std::max(c.start, done), 0, size);
        const int ce = std::clamp(c.start + std::max(0, c.length), 0, size);
        if (cs >= ce) continue;
        done = ce;
        from = std::min(from, cs);
        to = std::max(to, ce);
        while (si < src.size() && src[si].end <= cs)
            push(out, src[si++]);
        if (si < src.size() && src[si].start < cs) {
            push(out, {src[si].start, cs, src[si].mark});
            src[si].start = cs;
        }
        for (int p = cs; p < ce;) {
            if (si < src.size() && src[si].start <= p) {
                const int e = std::min(src[si].end, ce);
                push(out, {p, e, merged(src[si].mark, c.mark)});
                if (src[si].end <= ce)
                    ++si;
                else
                    src[si].start = ce;
                p = e;
            } else {
                const int e = si < src.size() ? std::min(src[si].start, ce) : ce;
                push(out, {p, e, merged(Mark{}, c.mark)});
                p = e;
            }
        }
    }
    while (si < src.size())
        push(out, src[si++]);
    spans_ = std::move(out);
    if (to > from) show(from, to);
}

void TextMarks::onContentsChange(int pos, int removed, int added) {
    const bool typed = typingAt_ == pos && added > 0;
    if (spans_.empty() && !everShown_ && !typed) {
        typingAt_ = -1;
        return;
    }
    if (removed == added) {
        // A change of formats alone reports its stretch as removed and added again and leaves the
        // lines' revisions behind the document's; the marks stay where they are.
        bool edited = false;
        for (QTextBlock b = doc_->findBlock(pos); b.isValid() && b.position() <= pos + added && !edited; b = b.next())
            edited = b.revision() == doc_->revision();
        if (!edited) return;
    }
    Mark inserted;
    if (typed)
        inserted = typing_;
    else if (added > 0)
        inserted = removed > 0 ? at(pos) : insertedMark(pos, added); // a replacement takes the first replaced mark
    typingAt_ = -1;

    const int cut = pos + removed, delta = added - removed;
    std::vector<Span> out;
    out.reserve(spans_.size() + 1);
    for (const Span& s : spans_) {
        if (s.start >= pos) break;
        push(out, {s.start, std::min(s.end, pos), s.mark});
    }
    if (added > 0) push(out, {pos, pos + added, inserted});
    auto tail = std::upper_bound(spans_.begin(), spans_.end(), cut, [](int p, const Span& s) { return p < s.end; });
    for (; tail != spans_.end(); ++tail)
        push(out, {std::max(tail->start, cut) + delta, tail->end + delta, tail->mark});
    spans_ = std::move(out);
    show(pos, pos + added);
}

QTextCharFormat TextMarks::shownFormat(const Mark& m) const {
    QTextCharFormat f;
    // The plain text colour needs no format: a large black stretch then gives no line a layout.
    if (m.coloured && m.colour != view_->palette().color(QPalette::Text).rgb())
        f.setForeground(QColor::fromRgb(m.colour));
    if (m.bold == 1) f.setFontWeight(QFont::Bold);
    return f;
}

void TextMarks::show(int from, int to) {
    if (!everShown_) {
        // No line shows a mark yet: only a visible one in the stretch needs lines laid out (a large
        // selection typed over in black stays cheap).
        auto s = std::upper_bound(spans_.begin(), spans_.end(), from, [](int p, const Span& x) { return p < x.end; });
        while (s != spans_.end() && s->start <= to && shownFormat(s->mark).properties().isEmpty())
            ++s;
        if (s == spans_.end() || s->start > to) return;
    }
    auto* layout = dynamic_cast<MarkedTextLayout*>(doc_->documentLayout());
    auto it = spans_.begin();
    for (QTextBlock b = doc_->findBlock(std::max(0, from)); b.isValid() && b.position() <= to; b = b.next()) {
        const int start = b.position(), end = start + b.length() - 1;
        it = std::upper_bound(it, spans_.end(), start, [](int p, const Span& s) { return p < s.end; });
        QList<QTextLayout::FormatRange> ranges;
        for (auto s = it; s != spans_.end() && s->start < end; ++s) {
            const QTextCharFormat f = shownFormat(s->mark);
            if (f.properties().isEmpty()) continue;
            const int a = std::max(s->start, start);
            ranges.append(QTextLayout::FormatRange{a - start, std::min(s->end, end) - a, f});
        }
        const bool had = b.userData() != nullptr;
        if (ranges.isEmpty() && !had) continue;
        b.layout()->setFormats(ranges);
        if (ranges.isEmpty())
            b.setUserData(nullptr);
        else if (!had)
            b.setUserData(new ShownMarks);
        everShown_ = true;
        if (layout) layout->marksOnly = true;
        doc_->markContentsDirty(start, b.length());
        if (layout) layout->marksOnly = false;
    }
}
