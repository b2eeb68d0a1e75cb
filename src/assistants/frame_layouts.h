#pragma once
// The 26 frameset layouts in one table: how each divides the page (outer set, nested sets, frames in
// their order), the three texts of every frame, and the style of its NOFRAMES block. The frameset
// window, the frameset text and the layout pictures all read this one table.
#include <QString>
#include <QStringList>
#include <vector>

namespace frame_layouts {

constexpr int kLayoutCount = 26;

// The word a frame carries; it fixes the frame's label, default source, tab caption and name.
enum class Word { Upper, Middle, Bottom, Left, Right, UpperLeft, UpperRight, BottomLeft, BottomRight, Main };

QString LabelCaption(Word w);  // "Upper Frame"
QString DefaultSource(Word w); // "UpperFrame.html"
QString TabCaption(Word w);    // "Upper"; the upper quarters read "Left" and "Right"
QString FrameName(Word w);     // "UpperFrame", the name attribute of the FRAME line

enum class Split { Rows, Cols };

// The NOFRAMES block's look (line endings, indentation and where it stands).
enum class NoFramesStyle { A, B, C, D };

struct InnerSet {
    Split split;
    std::vector<int> sizes; // percentages
    std::vector<Word> frames;
};

// A member of the outer set: a frame of its own or a nested set.
struct Member {
    bool isInner = false;
    Word frame = Word::Main;
    InnerSet inner;
};

struct Layout {
    Split split;
    std::vector<int> sizes;
    std::vector<Member> members;
    NoFramesStyle style;
};

// Layout 0 to 25; nullptr for any other number.
const Layout* Find(int layout);

// The frames of the layout in their order (frame k is element k-1); empty for an unknown layout.
std::vector<Word> Frames(int layout);
int FrameCount(int layout);

// "20%, 60%, 20%"
QString SizesText(const std::vector<int>& sizes);

} // namespace frame_layouts
