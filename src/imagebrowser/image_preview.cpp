/*
 * Works out where a picture sits in the preview box and builds the box's size, tooltip and caption
 * texts. FitPicture rounds every derived value through Nearest. Each text function is independent.
 */
#include "imagebrowser/image_preview.h"

#include "platform/vb_math.h"

namespace image_preview {

namespace {
int Nearest(double v) {
    return static_cast<int>(vb::RoundHalfEven(v));
}
} // namespace

Fit FitPicture(int ow, int oh, int pw, int ph) {
    Fit f;
    // A picture with no positive side gets an all-zero Fit, which also keeps the divisions below
    // away from zero.
    if (ow <= 0 || oh <= 0) return f;
    // A square picture takes the height branch. For example, ow 500, oh 200, pw 300, ph 200 gives
    // width 270, percent 54, height 108, x 15 and y 41.
    if (ow > oh) {
        f.width = Nearest(pw * 0.9);
        f.percent = Nearest(f.width * 100.0 / ow);
        // The other side follows the rounded percentage, not the exact ratio, so it can differ
        // slightly from the picture's own proportions.
        f.height = Nearest(static_cast<double>(oh) * f.percent / 100);
    } else {
        f.height = Nearest(ph * 0.9);
        f.percent = Nearest(f.height * 100.0 / oh);
        f.width = Nearest(static_cast<double>(ow) * f.percent / 100);
    }
    f.x = Nearest((pw - f.width) / 2.0);
    f.y = Nearest((ph - f.height - 10) / 2.0);
    return f;
}

QString SizeText(qint64 bytes) {
    if (bytes >= 1024) return QString::number(bytes / 1024) + QStringLiteral(" kb");
    return QString::number(bytes) + QStringLiteral(" bytes");
}

QString Tooltip(int oh, int ow, qint64 bytes) {
    return QStringLiteral("Height/Width: %1x%2   Size: %3").arg(oh).arg(ow).arg(SizeText(bytes));
}

QString UnreadableTooltip(qint64 bytes) {
    return QStringLiteral("Size: ") + SizeText(bytes);
}

QString Caption(const QString& path, CaptionRule rule) {
    // A 30-character path is kept whole, while a 31-character one becomes 33 characters. The tail
    // rule yields 36.
    if (rule == CaptionRule::Head) return path.size() > 30 ? path.left(30) + QStringLiteral("...") : path;
    return path.size() > 33 ? QStringLiteral("...") + path.right(33) : path;
}

} // namespace image_preview
