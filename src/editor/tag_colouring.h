#pragma once
// Tag colouring: the colours of the tags on one line of an HTML document, decided by the line's place
// in the head or body region, the three view switches and the colour levels; and the upkeep of a
// document's region lines as it changes, so that colouring one line never scans the whole text.
#include "editor/editor_registry.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>

class QTextDocument;
class RichTextBox;

namespace tag_colouring {

// 0-based lines of the first "<head", "</head", "<body" and "</body" of the text, letter case ignored;
// a marker that does not occur counts as line 0.
struct RegionLines {
    int head = 0;
    int headEnd = 0;
    int body = 0;
    int bodyEnd = 0;
    bool inHead(int line) const { return line >= head && line <= headEnd + 3; }
    bool inBody(int line) const { return line >= body && line <= bodyEnd; }
    bool operator==(const RegionLines&) const = default;
};

// The three switches of HighlightModes (elements 1 to 3).
struct Switches {
    bool borders = false;
    bool header = false;
    bool body = false;
    bool any() const { return borders || header || body; }
};
Switches SwitchesOf(const uint8_t modes[4]);

// One coloured stretch of a line: characters [start, start + length) counted from the line's start.
struct Run {
    int start = 0;
    int length = 0;
    QColor colour;
    bool operator==(const Run&) const = default;
};

// The markers in the order RegionLines lists them.
inline constexpr std::array<const char*, 4> kMarkers = {"<head", "</head", "<body", "</body"};

// The region lines of a whole text (line ends "\n").
RegionLines FindRegionLines(const QString& text);

// The character offsets of the first occurrence of each marker in a text about to become a document,
// -1 for none, in one pass that jumps from "<" to "<". With crlfIsOneCharacter, a CR LF in the text
// counts one character (the document holds it as one line end).
std::array<int, 4> FindMarkerOffsets(QStringView text, bool crlfIsOneCharacter);

// The colour of a tag on the given line: the borders rule, then the header rule in the head region,
// then the body rule in the body region (a line in both gets the body rule).
QColor TagColour(int line, const RegionLines& regions, Switches switches, const ColorLevelsRecord& levels);

// The runs of one line's text: every tag from "<" to the next ">", scanned from the left and going on
// behind each ">", is coloured from the character after its "<" up to and including its ">"; a "<"
// without a ">" after it ends the scan.
QList<Run> LineRuns(const QString& lineText, int line, const RegionLines& regions, Switches switches,
                    const ColorLevelsRecord& levels);

// The keys whose release colours a line: Enter, Page Up, Page Down, End, Up and Down.
bool IsColouringKey(int keyCode);

// Keeps the region lines of one document current. The first occurrence of each marker is found once
// (when first asked for) and then kept up to date from each change of the text, searching only the
// neighbourhood of the change; a marker's line comes from its character offset.
class RegionTracker : public QObject {
public:
    explicit RegionTracker(QTextDocument* doc, QObject* parent = nullptr);
    RegionLines lines();
    // Character offset of the first occurrence of marker i, -1 when there is none.
    int markerOffset(int i);
    // The offsets of a whole new text, found while it was still one string (FindMarkerOffsets), so
    // that no key has to search the document for them.
    void seed(const std::array<int, 4>& offsets);

private:
    void onContentsChange(int pos, int removed, int added);
    void computeAll();
    int lineOf(int offset) const;
    QTextDocument* doc_;
    bool known_ = false;
    std::array<int, 4> offsets_{-1, -1, -1, -1};
};

// The first occurrence of the marker (letter case ignored) that starts in [from, to), or -1. Looks at
// the blocks of that stretch only; a marker never spans a line end.
int FindInDocument(const QTextDocument* doc, const QString& marker, int from, int to);

// Colours the tags of one line of the box through cursors of its own: caret, selection, focus and
// scroll position stay as they were. False when the line does not exist.
bool ColourLine(RichTextBox* box, int line, RegionTracker& regions, Switches switches, const ColorLevelsRecord& levels);

} // namespace tag_colouring
