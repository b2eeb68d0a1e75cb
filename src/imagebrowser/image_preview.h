#pragma once
// The arithmetic and texts of the preview box: the picture's scale and place in the box, the size
// text, the tooltip and the two ways of shortening the caption.
#include <QString>
#include <cstdint>

namespace image_preview {

// The picture (ow x oh pixels) scaled into a box of pw x ph inner pixels: the width of a picture wider
// than high, else its height, becomes 90 % of the box's; the other side follows by a whole percentage.
// Placed centred across and 5 pixels above the middle.
struct Fit {
    int width = 0;
    int height = 0;
    int percent = 0;
    int x = 0;
    int y = 0;
};
Fit FitPicture(int ow, int oh, int pw, int ph);

// "1 kb" from 1024 bytes on (whole kilobytes, fraction dropped), else "<n> bytes".
QString SizeText(qint64 bytes);
// "Height/Width: <oh>x<ow>   Size: <size text>".
QString Tooltip(int oh, int ow, qint64 bytes);
// The tooltip of a file that shows no picture: its size only.
QString UnreadableTooltip(qint64 bytes);

// Caption rules: the head rule keeps the first 30 characters and adds "...", the tail rule puts "..."
// before the last 33.
enum class CaptionRule { Head, Tail };
QString Caption(const QString& path, CaptionRule rule);

} // namespace image_preview
