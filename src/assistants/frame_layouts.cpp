/*
 * Holds the 26 frameset layouts in one static table built on first use, with F and In building its
 * members, and a per-word table of the four frame texts. Find checks a layout number and points
 * into the table. Frames flattens a layout's members, including nested sets, into frame order, and
 * FrameCount and the frameset text rely on that order. SizesText renders a percentage list.
 */
#include "assistants/frame_layouts.h"

namespace frame_layouts {

namespace {

// The four texts of one Word: label caption, default source file, tab caption and frame name.
struct WordTexts {
    const char* label;
    const char* source;
    const char* tab;
    const char* name;
};

const WordTexts& Texts(Word w) {
    static const WordTexts table[] = {
        {"Upper Frame", "UpperFrame.html", "Upper", "UpperFrame"},
        {"Middle Frame", "MiddleFrame.html", "Middle", "MiddleFrame"},
        {"Bottom Frame", "BottomFrame.html", "Bottom", "BottomFrame"},
        {"Left Frame", "LeftFrame.html", "Left", "LeftFrame"},
        {"Right Frame", "RightFrame.html", "Right", "RightFrame"},
        {"Upper Left Frame", "UpperLeftFrame.html", "Left", "UpperLeftFrame"},
        {"Upper Right Frame", "UpperRightFrame.html", "Right", "UpperRightFrame"},
        {"Bottom Left Frame", "BottomLeftFrame.html", "Bottom Left", "BottomLeftFrame"},
        {"Bottom Right Frame", "BottomRightFrame.html", "Bottom Right", "BottomRightFrame"},
        {"Main Frame", "MainFrame.html", "Main Frame", "MainFrame"},
    };
    // Indexed by the enumerator's ordinal, so the rows must keep the order of Word's ten
    // enumerators.
    return table[static_cast<int>(w)];
}

using W = Word;
using S = Split;
using N = NoFramesStyle;

// A member holding one frame of its own; its inner set stays empty.
Member F(Word w) {
    Member m;
    m.frame = w;
    return m;
}

// A member that is a nested set, holding its own split, percentages and frames in order.
Member In(Split split, std::vector<int> sizes, std::vector<Word> frames) {
    Member m;
    m.isInner = true;
    m.inner = InnerSet{split, std::move(sizes), std::move(frames)};
    return m;
}

// Percentage lists shared by many table rows.
const std::vector<int> k20_80{20, 80};
const std::vector<int> k80_20{80, 20};
const std::vector<int> k20_60_20{20, 60, 20};

// The row index is the layout number, and the 26 rows must match kLayoutCount. Example: row 12 is
// 20/60/20 rows of Upper, a nested 20/60/20 column set of Left, Middle and Right, then Bottom,
// which makes five frames.
const std::vector<Layout>& Table() {
    static const std::vector<Layout> table{
        /* 0 */ {S::Rows, k20_80, {F(W::Upper), F(W::Bottom)}, N::A},
        /* 1 */ {S::Rows, k20_60_20, {F(W::Upper), F(W::Middle), F(W::Bottom)}, N::A},
        /* 2 */ {S::Cols, k80_20, {F(W::Left), F(W::Right)}, N::B},
        /* 3 */ {S::Cols, k20_80, {F(W::Left), F(W::Right)}, N::B},
        /* 4 */ {S::Rows, k80_20, {F(W::Upper), F(W::Bottom)}, N::A},
        /* 5 */ {S::Rows, k20_80, {F(W::Upper), In(S::Cols, k80_20, {W::Left, W::Right})}, N::C},
        /* 6 */ {S::Cols, k20_60_20, {F(W::Left), F(W::Middle), F(W::Right)}, N::B},
        /* 7 */ {S::Rows, k20_80, {F(W::Upper), In(S::Cols, k20_80, {W::Left, W::Right})}, N::C},
        /* 8 */ {S::Rows, k80_20, {In(S::Cols, k80_20, {W::Left, W::Right}), F(W::Bottom)}, N::C},
        /* 9 */ {S::Rows, k80_20, {In(S::Cols, k20_80, {W::Left, W::Right}), F(W::Bottom)}, N::C},
        /* 10 */ {S::Rows, k20_80, {F(W::Upper), In(S::Cols, k20_60_20, {W::Left, W::Middle, W::Right})}, N::C},
        /* 11 */ {S::Rows, k80_20, {In(S::Cols, k20_60_20, {W::Left, W::Middle, W::Right}), F(W::Bottom)}, N::C},
        /* 12 */
        {S::Rows, k20_60_20, {F(W::Upper), In(S::Cols, k20_60_20, {W::Left, W::Middle, W::Right}), F(W::Bottom)}, N::C},
        /* 13 */
        {S::Cols, k20_60_20, {F(W::Left), In(S::Rows, k20_60_20, {W::Upper, W::Middle, W::Bottom}), F(W::Right)}, N::C},
        /* 14 */ {S::Cols, k20_80, {F(W::Left), In(S::Rows, k20_80, {W::Upper, W::Bottom})}, N::B},
        /* 15 */ {S::Cols, k80_20, {In(S::Rows, k20_80, {W::Upper, W::Bottom}), F(W::Right)}, N::B},
        /* 16 */ {S::Cols, k20_60_20, {F(W::Left), In(S::Rows, k20_80, {W::Upper, W::Bottom}), F(W::Right)}, N::C},
        /* 17 */ {S::Cols, k20_80, {F(W::Left), In(S::Rows, k80_20, {W::Upper, W::Bottom})}, N::B},
        /* 18 */ {S::Cols, k80_20, {In(S::Rows, k80_20, {W::Upper, W::Bottom}), F(W::Right)}, N::B},
        /* 19 */ {S::Cols, k20_60_20, {F(W::Left), In(S::Rows, k80_20, {W::Upper, W::Bottom}), F(W::Right)}, N::C},
        /* 20 */ {S::Cols, k20_80, {F(W::Left), In(S::Rows, k20_60_20, {W::Upper, W::Middle, W::Bottom})}, N::D},
        /* 21 */ {S::Cols, k80_20, {In(S::Rows, k20_60_20, {W::Upper, W::Middle, W::Bottom}), F(W::Right)}, N::D},
        /* 22 */ {S::Rows, k20_60_20, {F(W::Upper), In(S::Cols, k20_80, {W::Left, W::Right}), F(W::Bottom)}, N::C},
        /* 23 */ {S::Rows, k20_60_20, {F(W::Upper), In(S::Cols, k80_20, {W::Left, W::Right}), F(W::Bottom)}, N::C},
        /* 24 */
        {S::Rows,
         {50, 50},
         {In(S::Cols, {50, 50}, {W::UpperLeft, W::UpperRight}), In(S::Cols, {50, 50}, {W::BottomLeft, W::BottomRight})},
         N::D},
        /* 25 */ {S::Rows, {100}, {F(W::Main)}, N::A},
    };
    return table;
}

} // namespace

QString LabelCaption(Word w) {
    return QString::fromLatin1(Texts(w).label);
}
QString DefaultSource(Word w) {
    return QString::fromLatin1(Texts(w).source);
}
QString TabCaption(Word w) {
    return QString::fromLatin1(Texts(w).tab);
}
QString FrameName(Word w) {
    return QString::fromLatin1(Texts(w).name);
}

const Layout* Find(int layout) {
    // Checking against kLayoutCount keeps the index inside the table; any other number gives
    // nullptr.
    if (layout < 0 || layout >= kLayoutCount) return nullptr;
    return &Table()[static_cast<size_t>(layout)];
}

// A nested set's frames take the place of their member. Example: layout 13 gives Left, Upper,
// Middle, Bottom, Right.
std::vector<Word> Frames(int layout) {
    std::vector<Word> out;
    const Layout* l = Find(layout);
    if (!l) return out;
    for (const Member& m : l->members) {
        if (m.isInner)
            out.insert(out.end(), m.inner.frames.begin(), m.inner.frames.end());
        else
            out.push_back(m.frame);
    }
    return out;
}

// 0 for an unknown layout, since Frames returns an empty list then.
int FrameCount(int layout) {
    return static_cast<int>(Frames(layout).size());
}

// Example: {20, 80} gives "20%, 80%"; an empty list gives an empty string.
QString SizesText(const std::vector<int>& sizes) {
    QStringList parts;
    for (int s : sizes)
        parts << QString::number(s) + QLatin1Char('%');
    return parts.join(QStringLiteral(", "));
}

} // namespace frame_layouts
