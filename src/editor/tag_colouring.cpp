#include "editor/tag_colouring.h"

#include "platform/rich_text_box.h"
#include "platform/vb_events.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <limits>

namespace tag_colouring {

namespace {
// A whole new text this large is searched afresh (or seeded) rather than looked through as a change.
constexpr int kLargeChange = 1 << 16;

int level(int16_t v) {
    return std::clamp<int>(v, 0, 255);
}
} // namespace

Switches SwitchesOf(const uint8_t modes[4]) {
    return Switches{modes[1] == 1, modes[2] == 1, modes[3] == 1};
}

RegionLines FindRegionLines(const QString& text) {
    std::array<int, 4> lines{};
    for (size_t i = 0; i < kMarkers.size(); ++i) {
        const qsizetype at = text.indexOf(QLatin1String(kMarkers[i]), 0, Qt::CaseInsensitive);
        lines[i] = at < 0 ? 0 : static_cast<int>(QStringView(text).left(at).count(u'\n'));
    }
    return RegionLines{lines[0], lines[1], lines[2], lines[3]};
}

std::array<int, 4> FindMarkerOffsets(QStringView text, bool crlfIsOneCharacter) {
    std::array<int, 4> found{-1, -1, -1, -1};
    int missing = 4;
    qsizetype counted = 0, crlfs = 0; // CR LF pairs in text[0, counted)
    const auto lower = [](QChar c) { return c.unicode() < 128 ? QChar(c.unicode() | 0x20) : c; };
    const auto follows = [&](qsizetype at, QLatin1StringView rest) {
        if (at + rest.size() > text.size()) return false;
        for (qsizetype k = 0; k < rest.size(); ++k)
            if (lower(text[at + k]) != QLatin1Char(rest[k])) return false;
        return true;
    };
    for (qsizetype at = text.indexOf(u'<'); at >= 0 && missing > 0; at = text.indexOf(u'<', at + 1)) {
        const bool closing = at + 1 < text.size() && text[at + 1] == u'/';
        const qsizetype name = at + (closing ? 2 : 1);
        int which = -1;
        if (follows(name, QLatin1StringView("head")))
            which = closing ? 1 : 0;
        else if (follows(name, QLatin1StringView("body")))
            which = closing ? 3 : 2;
        if (which < 0 || found[size_t(which)] >= 0) continue;
        if (crlfIsOneCharacter) {
            crlfs += text.sliced(counted, at - counted).count(u'\n');
            counted = at;
        }
        found[size_t(which)] = static_cast<int>(at - crlfs);
        --missing;
    }
    return found;
}

QColor TagColour(int line, const RegionLines& regions, Switches switches, const ColorLevelsRecord& levels) {
    QColor c = switches.borders ? QColor(level(levels.Red), 0, 0) : QColor(0, 0, 0);
    if (regions.inHead(line)) c = switches.header ? QColor(0, level(levels.Green), 0) : QColor(0, 0, 0);
    if (regions.inBody(line)) {
        const int grey = level(levels.Grey);
        c = switches.body ? QColor(0, 0, level(levels.Blue)) : QColor(grey, grey, grey);
    }
    return c;
}

QList<Run> LineRuns(const QString& lineText, int line, const RegionLines& regions, Switches switches,
                    const ColorLevelsRecord& levels) {
    QList<Run> runs;
    const QColor colour = TagColour(line, regions, switches, levels);
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = lineText.indexOf(u'<', from);
        if (open < 0) break;
        const qsizetype close = lineText.indexOf(u'>', open + 1);
        if (close < 0) break; // an unclosed "<" ends the scan
        runs.append(Run{static_cast<int>(open + 1), static_cast<int>(close - open), colour});
        from = close + 1;
    }
    return runs;
}

bool IsColouringKey(int keyCode) {
    switch (keyCode) {
    case vb::vbKeyReturn:
    case vb::vbKeyPageUp:
    case vb::vbKeyPageDown:
    case vb::vbKeyEnd:
    case vb::vbKeyUp:
    case vb::vbKeyDown:
        return true;
    default:
        return false;
    }
}

int FindInDocument(const QTextDocument* doc, const QString& marker, int from, int to) {
    from = std::max(0, from);
    if (to <= from || from >= doc->characterCount()) return -1;
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        const qsizetype local = std::max(0, from - b.position());
        const qsizetype idx = b.text().indexOf(marker, local, Qt::CaseInsensitive);
        if (idx < 0) continue;
        const int at = b.position() + static_cast<int>(idx);
        return at < to ? at : -1;
    }
    return -1;
}

RegionTracker::RegionTracker(QTextDocument* doc, QObject* parent) : QObject(parent), doc_(doc) {
    doc_->documentLayout(); // a document reports its changes only once it has a layout
    connect(doc_, &QTextDocument::contentsChange, this, &RegionTracker::onContentsChange);
}

void RegionTracker::computeAll() {
    // Line by line, all four markers in one pass, without a copy of the whole text.
    offsets_ = {-1, -1, -1, -1};
    int missing = 4;
    for (QTextBlock b = doc_->begin(); b.isValid() && missing > 0; b = b.next()) {
        const QString line = b.text();
        if (!line.contains(u'<')) continue;
        for (size_t i = 0; i < kMarkers.size(); ++i) {
            if (offsets_[i] >= 0) continue;
            const qsizetype at = line.indexOf(QLatin1String(kMarkers[i]), 0, Qt::CaseInsensitive);
            if (at < 0) continue;
            offsets_[i] = b.position() + static_cast<int>(at);
            --missing;
        }
    }
    known_ = true;
}

void RegionTracker::seed(const std::array<int, 4>& offsets) {
    offsets_ = offsets;
    known_ = true;
}

int RegionTracker::markerOffset(int i) {
    if (!known_) computeAll();
    return offsets_[static_cast<size_t>(i)];
}

int RegionTracker::lineOf(int offset) const {
    if (offset < 0) return 0;
    const QTextBlock b = doc_->findBlock(offset);
    return b.isValid() ? b.blockNumber() : 0;
}

RegionLines RegionTracker::lines() {
    if (!known_) computeAll();
    return RegionLines{lineOf(offsets_[0]), lineOf(offsets_[1]), lineOf(offsets_[2]), lineOf(offsets_[3])};
}

void RegionTracker::onContentsChange(int pos, int removed, int added) {
    if (!known_) return;
    // A whole new text is searched afresh (or seeded) when next asked for; any other change, however
    // large, is followed by searching only around it.
    if (pos == 0 && removed > 0 && added >= doc_->characterCount() - 1 && added > kLargeChange) {
        known_ = false;
        return;
    }
    constexpr int kToEnd = std::numeric_limits<int>::max();
    for (size_t i = 0; i < kMarkers.size(); ++i) {
        const QString marker = QLatin1String(kMarkers[i]);
        const int k = static_cast<int>(marker.size());
        int& o = offsets_[i];
        // A new occurrence must touch the changed text: it starts at most k - 1 characters before it.
        const int near = std::max(0, pos - k + 1);
        if (o < 0) {
            o = FindInDocument(doc_, marker, near, pos + added);
        } else if (pos >= o + k) {
            // The change lies behind the first occurrence: it stays the first.
        } else if (pos + removed <= o) {
            // The occurrence survives, shifted; the change may have made an earlier one.
            const int shifted = o + added - removed;
            const int earlier = FindInDocument(doc_, marker, near, std::min(shifted, pos + added));
            o = earlier >= 0 ? earlier : shifted;
        } else {
            // The change touched the occurrence: look again from where the change may begin a new one.
            o = FindInDocument(doc_, marker, near, kToEnd);
        }
    }
}

bool ColourLine(RichTextBox* box, int line, RegionTracker& regions, Switches switches,
                const ColorLevelsRecord& levels) {
    const QTextBlock b = box->document()->findBlockByNumber(line);
    if (!b.isValid()) return false;
    const RegionLines r = regions.lines();
    const QList<Run> runs = LineRuns(b.text(), line, r, switches, levels);
    if (runs.isEmpty()) return true;
    // All tags at once: the line is laid out once, not once per tag (which made a line of many tags, a
    // minified page, take minutes).
    QList<RichTextBox::ColouredRange> ranges;
    ranges.reserve(runs.size());
    for (const Run& run : runs)
        ranges.append(RichTextBox::ColouredRange{b.position() + run.start, run.length, run.colour});
    box->ColorRanges(ranges);
    return true;
}

} // namespace tag_colouring
