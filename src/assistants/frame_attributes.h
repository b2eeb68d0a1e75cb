#pragma once
// The attributes of the frames of the frameset window: one record per frame, kept in a table that
// outlives the window, and the reading of a margin box into a stored number.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

struct FrameAttributeRecord {
    int16_t Scrolling = 0;    // 0 "yes", 1 "no", 2 "auto"
    int16_t Resize = 0;       // 0 the frame may be resized, 1 not
    int16_t Border = 0;       // "Draw Frameborder": 0 clear, 1 ticked
    int16_t MarginWidth = 0;  // pixels
    int16_t MarginHeight = 0; // pixels
    bool operator==(const FrameAttributeRecord&) const = default;
};

// Elements 0 to n for the selected layout; element k is frame k, element 0 holds nothing.
extern std::vector<FrameAttributeRecord> FrameAttributes;

namespace frame_attributes {

// The number a margin box stands for: the leading number of its text trimmed of blanks, rounded to
// the nearest whole number (a half to the even neighbour); 0 when the text begins with no number.
// Empty when the number does not fit 16 bits: the stored margin then stays as it was.
std::optional<int16_t> MarginValue(const QString& text);

} // namespace frame_attributes
