/*
 * Draws the assistants' fixed pictures pixel by pixel: the frameset layout diagrams, the colour
 * window's field, hue strip and grey ramp, the font-colour palette and the pipette cursor.
 * LayoutPicture dashes the outline of a 64 x 47 image. Divide then splits it by the outer set's
 * percentages, and splits again each member that is a nested set, dashing a line at every inner
 * edge. The three colour-window pictures are built by their Draw functions on the first call and
 * stored in function-local statics that later calls return. PaletteColor's table feeds both
 * FontPalette and callers that ask for a cell's colour.
 */
#include "assistants/assistant_pictures.h"

#include "assistants/frame_layouts.h"

#include <QBitmap>
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace assistant_pictures {

namespace {

// Two pixels on, two off, counted along the line.
bool DashOn(int along) {
    // The count starts at the image's pixel 0, not at the line's start, so 0 and 1 are on, 2 and 3
    // off, 4 and 5 on, and crossing lines share one dash rhythm.
    return (along / 2) % 2 == 0;
}

// Both ends are inclusive; whether an end pixel is drawn depends only on its x.
void DashedHorizontal(QImage& img, int y, int x0, int x1) {
    for (int x = x0; x <= x1; ++x)
        if (DashOn(x)) img.setPixel(x, y, qRgb(0, 0, 0));
}

void DashedVertical(QImage& img, int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
        if (DashOn(y)) img.setPixel(x, y, qRgb(0, 0, 0));
}

// The inner edges of a set that divides [from, to] by the percentages.
std::vector<int> Boundaries(int from, int to, const std::vector<int>& sizes) {
    // n sizes give n - 1 edges; the last size is whatever remains. Example: from 0 to 46 with {20,
    // 60, 20}: lround(9.2) = 9, then lround(36.8) = 37. {100} or an empty list gives no edge.
    std::vector<int> out;
    int sum = 0;
    for (size_t i = 0; i + 1 < sizes.size(); ++i) {
        sum += sizes[i];
        out.push_back(from + static_cast<int>(std::lround((to - from) * sum / 100.0)));
    }
    return out;
}

// Divides the rectangle by the set; returns the rectangles of its members.
std::vector<QRect> Divide(QImage& img, const QRect& r, frame_layouts::Split split, const std::vector<int>& sizes) {
    // Adjacent parts share their dividing pixel: a part ends on edge e and the next part starts on
    // e. n sizes give n parts, and an empty list gives the whole rectangle as one part.
    std::vector<QRect> parts;
    const bool rows = split == frame_layouts::Split::Rows;
    const std::vector<int> edges =
        rows ? Boundaries(r.top(), r.bottom(), sizes) : Boundaries(r.left(), r.right(), sizes);
    int start = rows ? r.top() : r.left();
    for (int e : edges) {
        if (rows) {
            DashedHorizontal(img, e, r.left(), r.right());
            parts.emplace_back(QPoint(r.left(), start), QPoint(r.right(), e));
        } else {
            DashedVertical(img, e, r.top(), r.bottom());
            parts.emplace_back(QPoint(start, r.top()), QPoint(e, r.bottom()));
        }
        start = e;
    }
    parts.push_back(rows ? QRect(QPoint(r.left(), start), r.bottomRight())
                         : QRect(QPoint(start, r.top()), r.bottomRight()));
    return parts;
}

QRgb FromHsl(double hueDegrees, double lightness) {
    // Adding 360 before fmod wraps hues from -360 up to 360 into 0 to 360 before they are scaled
    // to 0 to 1; saturation is always full.
    return QColor::fromHslF(std::fmod(hueDegrees + 360.0, 360.0) / 360.0, 1.0, lightness).rgb();
}

} // namespace

QImage LayoutPicture(int layout) {
    QImage img(64, 47, QImage::Format_RGB32);
    // An unknown layout number gets only this ground, with no outline.
    img.fill(kLayoutGround);
    const frame_layouts::Layout* l = frame_layouts::Find(layout);
    if (!l) return img;
    // Covers pixels 0 to 63 and 0 to 46, so the outline lies on the image's own border pixels.
    const QRect all(0, 0, 64, 47);
    DashedHorizontal(img, all.top(), all.left(), all.right());
    DashedHorizontal(img, all.bottom(), all.left(), all.right());
    DashedVertical(img, all.left(), all.top(), all.bottom());
    DashedVertical(img, all.right(), all.top(), all.bottom());
    const std::vector<QRect> parts = Divide(img, all, l->split, l->sizes);
    // The bound on parts keeps a member without a matching rectangle from being read; each nested
    // set's lines span only its member's rectangle.
    for (size_t i = 0; i < l->members.size() && i < parts.size(); ++i)
        if (l->members[i].isInner) Divide(img, parts[i], l->members[i].inner.split, l->members[i].inner.sizes);
    return img;
}

// Column 0 gets hue 300 and column 277 gets hue 0. Row 0 has lightness 0.95, row 138 has 0.5 (the
// full colour), and row 276 has 0.05.
static QImage DrawColorField() {
    constexpr int w = 278, h = 277;
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        // Nearly white at the top, the full colour in the middle, nearly black at the bottom.
        const double lightness = 0.95 - 0.9 * y / (h - 1);
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, FromHsl(300.0 * (w - 1 - x) / (w - 1), lightness));
    }
    return img;
}

static QImage DrawHueStrip() {
    constexpr int w = 278, h = 50;
    QImage img(w, h, QImage::Format_RGB32);
    for (int x = 0; x < w; ++x) {
        // x / 277 runs from 0 to 1; fmod maps the last column's 1.0 to 0, so the first and last
        // columns are the same hue.
        const QRgb c = QColor::fromHsvF(std::fmod(static_cast<double>(x) / (w - 1), 1.0), 1.0, 1.0).rgb();
        for (int y = 0; y < h; ++y)
            img.setPixel(x, y, c);
    }
    return img;
}

static QImage DrawGreyRamp() {
    constexpr int w = 278, h = 42;
    QImage img(w, h, QImage::Format_RGB32);
    for (int x = 0; x < w; ++x) {
        // 278 columns for 256 levels: the steps are below one, so no level is skipped.
        const int g = static_cast<int>(std::lround(255.0 * x / (w - 1)));
        for (int y = 0; y < h; ++y)
            img.setPixel(x, y, qRgb(g, g, g));
    }
    return img;
}

// The colour window's pictures never change: drawn once, shared by every opening.
QImage ColorField() {
    static const QImage picture = DrawColorField();
    return picture;
}

QImage HueStrip() {
    static const QImage picture = DrawHueStrip();
    return picture;
}

QImage GreyRamp() {
    static const QImage picture = DrawGreyRamp();
    return picture;
}

QRgb PaletteColor(int row, int column) {
    // The entries hold only 24-bit RGB; the alpha byte is added on return.
    static const QRgb table[kPaletteRows][kPaletteColumns] = {
        {0xFFFFFF, 0xFFC0C0, 0xFFE0C0, 0xFFFFC0, 0xC0FFC0, 0xC0FFFF, 0xC0C0FF, 0xFFC0FF},
        {0xE0E0E0, 0xFF8080, 0xFFC080, 0xFFFF80, 0x80FF80, 0x80FFFF, 0x8080FF, 0xFF80FF},
        {0xC0C0C0, 0xFF0000, 0xFF8000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF},
        {0x808080, 0xC00000, 0xC04000, 0xC0C000, 0x00C000, 0x00C0C0, 0x0000C0, 0xC000C0},
        {0x404040, 0x800000, 0x804000, 0x808000, 0x008000, 0x008080, 0x000080, 0x800080},
        {0x000000, 0x400000, 0x804040, 0x404000, 0x004000, 0x004040, 0x000040, 0x400040},
    };
    // Any cell outside the 6 x 8 grid reads as the palette ground, so a click between or beyond
    // the cells picks that grey.
    if (row < 0 || row >= kPaletteRows || column < 0 || column >= kPaletteColumns) return kPaletteGround;
    return 0xFF000000 | table[row][column];
}

QImage FontPalette() {
    QImage img(139, 104, QImage::Format_RGB32);
    img.fill(kPaletteGround);
    QPainter p(&img);
    for (int r = 0; r < kPaletteRows; ++r)
        for (int k = 0; k < kPaletteColumns; ++k) {
            // A 17-pixel stride is a 16-pixel cell plus a 1-pixel gap. The last cell, (5, 7), ends
            // at x = 136 and y = 102, which leaves a 2- and 1-pixel margin in the 139 x 104 image.
            const int x = 2 + 17 * k, y = 2 + 17 * r;
            p.fillRect(x, y, 16, 16, Qt::black);
            p.fillRect(x + 1, y + 1, 14, 14, QColor(PaletteColor(r, k)));
        }
    return img;
}

QCursor PipetteCursor() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Moving the origin to (1, 30) and turning the axes by -45 degrees points the tool from the
    // lower left to the upper right. The tip drawn at the origin lands on pixel (1, 30), the hot
    // spot given to QCursor below.
    p.translate(1, 30);
    p.rotate(-45);
    // The tip at the origin, the glass tube, then the rubber bulb.
    QPainterPath tube;
    tube.moveTo(0, 0);
    tube.lineTo(6, -2);
    tube.lineTo(22, -2);
    tube.lineTo(22, 2);
    tube.lineTo(6, 2);
    tube.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(tube);
    p.setBrush(Qt::black);
    // After the 22-unit tube come a 3-unit collar and a 10-unit bulb, 35 units along the diagonal,
    // about 25 pixels each way, so it stays inside 32 x 32.
    p.drawRect(QRectF(22, -4, 3, 8));
    p.drawEllipse(QRectF(25, -4, 10, 8));
    // The painter must finish before the pixmap is used for the cursor.
    p.end();
    return QCursor(pm, 1, 30);
}

} // namespace assistant_pictures
