/*
 * Draws the program's own pictures with QPainter: named toolbar icons on a transparent 22 x 22
 * canvas, two whole pictures drawn at any requested size, and a placeholder thumbnail. Each icon
 * is a lambda in a static name-to-painter map; Icon looks the name up, prepares a cleared and
 * clipped canvas, and runs that lambda on it. The lambdas are built from two kinds of helper. The
 * pixel helpers fill whole pixels and rely on antialiasing being off. The smooth helpers switch
 * antialiasing on, and the shared ones (magnifier, cup, gear, arrowHead) switch it off again
 * before returning. Pen, brush and render hint carry over from one helper call to the next within
 * a drawing, so each step sets what it needs first.
 */
#include "drawings.h"

#include <QFont>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>
#include <functional>

namespace {

// The Tango palette, so that our drawings sit well beside the theme's icons.
namespace tango {
// Within each hue the numeral runs from light to dark, and alu1 to alu6 run from near white to
// near black.
const QColor butter1(0xfc, 0xe9, 0x4f), butter2(0xed, 0xd4, 0x00), butter3(0xc4, 0xa0, 0x00);
const QColor orange1(0xfc, 0xaf, 0x3e), orange2(0xf5, 0x79, 0x00), orange3(0xce, 0x5c, 0x00);
const QColor choc1(0xe9, 0xb9, 0x6e), choc2(0xc1, 0x7d, 0x11), choc3(0x8f, 0x59, 0x02);
const QColor green1(0x8a, 0xe2, 0x34), green2(0x73, 0xd2, 0x16), green3(0x4e, 0x9a, 0x06);
const QColor blue1(0x72, 0x9f, 0xcf), blue2(0x34, 0x65, 0xa4), blue3(0x20, 0x4a, 0x87);
const QColor plum1(0xad, 0x7f, 0xa8), plum2(0x75, 0x50, 0x7b), plum3(0x5c, 0x35, 0x66);
const QColor red1(0xef, 0x29, 0x29), red2(0xcc, 0x00, 0x00), red3(0xa4, 0x00, 0x00);
const QColor alu1(0xee, 0xee, 0xec), alu2(0xd3, 0xd7, 0xcf), alu3(0xba, 0xbd, 0xb6);
const QColor alu4(0x88, 0x8a, 0x85), alu5(0x55, 0x57, 0x53), alu6(0x2e, 0x34, 0x36);
const QColor white(0xff, 0xff, 0xff);
} // namespace tango

using namespace tango;

// --- crisp pixel helpers (no antialiasing: whole pixels, both ends included) ---

void fill(QPainter& p, int x, int y, int w, int h, const QColor& c) {
    // With antialiasing off, an integer QRect covers exactly w by h pixels. A width or height of
    // zero fills nothing.
    p.fillRect(QRect(x, y, w, h), c);
}
void hline(QPainter& p, int x1, int x2, int y, const QColor& c) {
    // Both ends are included, so the width is x2 - x1 + 1. For example, hline(p, 3, 5, ...) paints
    // columns 3, 4 and 5.
    fill(p, x1, y, x2 - x1 + 1, 1, c);
}
void vline(QPainter& p, int x, int y1, int y2, const QColor& c) {
    fill(p, x, y1, 1, y2 - y1 + 1, c);
}
// Draws the one-pixel border inside the w by h area, not around it. For example, outline(p, 0, 0,
// 22, 22, ...) paints columns 0 and 21 and rows 0 and 21.
void outline(QPainter& p, int x, int y, int w, int h, const QColor& c) {
    hline(p, x, x + w - 1, y, c);
    hline(p, x, x + w - 1, y + h - 1, c);
    vline(p, x, y, y + h - 1, c);
    vline(p, x + w - 1, y, y + h - 1, c);
}
// The fill goes first so that the outline paints over the inside's outermost pixels.
void box(QPainter& p, int x, int y, int w, int h, const QColor& inside, const QColor& edge) {
    fill(p, x, y, w, h, inside);
    outline(p, x, y, w, h, edge);
}

// --- smooth helpers ---

QPen pen(const QColor& c, double width = 1.0) {
    // Round caps and joins keep the ends of short antialiased strokes from looking square at icon
    // size.
    QPen pn(c, width);
    pn.setCapStyle(Qt::RoundCap);
    pn.setJoinStyle(Qt::RoundJoin);
    return pn;
}

// The pixel helpers only stay crisp while this is off, so smooth drawing that is followed by pixel
// drawing switches it back off.
void smooth(QPainter& p, bool on = true) {
    p.setRenderHint(QPainter::Antialiasing, on);
}

void text(QPainter& p, const QString& s, const QRectF& r, const QColor& c, int pixelSize, bool bold = true,
          bool italic = false, const QString& family = QStringLiteral("DejaVu Sans")) {
    // The size is set in pixels, not points, so the glyph has the same size on the canvas whatever
    // the screen resolution.
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    p.setFont(f);
    p.setPen(c);
    // The text is centred both ways in r, so r positions the glyph rather than its baseline.
    p.drawText(r, Qt::AlignCenter, s);
}

// A sheet of paper with a folded top-right corner.
void page(QPainter& p, int x, int y, int w, int h, int fold = 4) {
    // r and b are the last column and row. The white body is filled in two rectangles that leave
    // the fold by fold top-right square unpainted. For x = 3, w = 15, fold = 4, r is 17: the first
    // fill covers columns 3 to 13 and the second covers columns 14 to 17 from row y + 4 down.
    const int r = x + w - 1, b = y + h - 1;
    fill(p, x, y, w - fold, h, white);
    fill(p, r - fold + 1, y + fold, fold, h - fold, white);
    // The top edge stops at column r - fold and the right edge starts at row y + fold, so the
    // diagonal closes the corner.
    hline(p, x, r - fold, y, alu4);
    vline(p, x, y, b, alu4);
    hline(p, x, r, b, alu4);
    vline(p, r, y + fold, b, alu4);
    // The folded-over corner: a grey triangle under the diagonal edge.
    for (int i = 1; i < fold; ++i)
        hline(p, r - fold, r - fold + i - 1, y + i, alu2);
    // The fold's left crease. The loop above fills row y + i from column r - fold up to just left
    // of the diagonal, so the pixels above the diagonal stay transparent.
    vline(p, r - fold, y + 1, y + fold - 1, alu3);
    // The diagonal pixels run from (r - fold + 1, y + 1) to (r, y + fold), which is where the
    // right edge starts. For fold 4, r = 17 and y = 1, they are (14,2), (15,3), (16,4) and (17,5).
    for (int i = 1; i <= fold; ++i)
        fill(p, r - fold + i, y + i, 1, 1, alu4);
    // The bottom crease closes the triangle. It paints over the white of the second fill on row y
    // + fold.
    hline(p, r - fold, r - 1, y + fold, alu3);
}

// Every third line (i % 3 == 2) is shortened by a third of the span, like the end of a paragraph.
// For x1 = 6 and x2 = 14 it ends at 14 - 8/3 = 12.
void textLines(QPainter& p, int x1, int x2, int y, int count, int step, const QColor& c) {
    for (int i = 0; i < count; ++i)
        hline(p, x1, i % 3 == 2 ? x2 - (x2 - x1) / 3 : x2, y + i * step, c);
}

// A 3.5-inch disk whose square has its top-left pixel at (x, y).
void floppy(QPainter& p, int x, int y, int size) {
    // All proportions use integer division by the size. For s = 18 the label is inset s/5 = 3 on
    // each side, so it is lw = 12 wide and s/2 = 9 tall.
    const int s = size;
    box(p, x, y, s, s, blue2, blue3);
    const int lw = s - 2 * (s / 5), lx = x + s / 5;
    box(p, lx, y, lw, s / 2, white, alu4); // label
    // Ruling is drawn only on disks 12 or more pixels wide. For s = 18 it falls on rows y + 2, y +
    // 4 and y + 6 (while below y + 8), and it leaves one white pixel inside each side of the
    // label's outline.
    if (s >= 12)
        for (int ly = y + 2; ly < y + s / 2 - 1; ly += 2)
            hline(p, lx + 2, lx + lw - 3, ly, alu3);
    // For s = 18, the shutter is 9 wide at sx = x + 4 and sh = 7 tall, so it sits on the bottom
    // seven rows. The dark slot inside it is sw/4 = 2 wide and five rows tall, a quarter of the
    // shutter's width in from its left.
    const int sw = s / 2, sx = x + (s - sw) / 2, sh = s / 3 + 1;
    box(p, sx, y + s - sh, sw, sh, alu2, alu4); // shutter
    fill(p, sx + 1 + sw / 4, y + s - sh + 1, qMax(1, sw / 4), sh - 2, alu5);
}

void magnifier(QPainter& p, double cx, double cy, double radius, double handle) {
    smooth(p);
    p.setPen(pen(choc3, 3.2));
    // d = radius / √2 puts (cx + d, cy + d) on the rim at 45 degrees down-right. The handle starts
    // 0.8 beyond that point and is drawn before the lens, so the lens edge covers its end.
    const double d = radius / qSqrt(2.0);
    p.drawLine(QPointF(cx + d + 0.8, cy + d + 0.8), QPointF(cx + d + handle, cy + d + handle));
    p.setPen(pen(alu5, 1.6));
    QColor glass = blue1;
    // Alpha 110 of 255 lets the page under the lens show through.
    glass.setAlpha(110);
    p.setBrush(glass);
    p.drawEllipse(QPointF(cx, cy), radius, radius);
    p.setPen(pen(white, 1.0));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree, measured counter-clockwise from three o'clock.
    // Here the arc starts at 100 degrees and spans 70, giving a glint on the upper left, inset 2
    // pixels from the rim.
    p.drawArc(QRectF(cx - radius + 2, cy - radius + 2, 2 * radius - 4, 2 * radius - 4), 100 * 16, 70 * 16);
    smooth(p, false);
}

// A coffee cup, the sign of Java.
void cup(QPainter& p, double x, double y, double w) {
    smooth(p);
    // The cup is 0.8 times as tall as it is wide. Its flat top runs from (x, y) to (x + w, y), and
    // two cubic curves round it down to a point at the bottom centre, (x + w/2, y + h).
    const double h = w * 0.8;
    QPainterPath body;
    body.moveTo(x, y);
    body.lineTo(x + w, y);
    body.cubicTo(x + w, y + h * 0.8, x + w * 0.8, y + h, x + w / 2, y + h);
    body.cubicTo(x + w * 0.2, y + h, x, y + h * 0.8, x, y);
    p.setPen(pen(alu5, 1.4));
    p.setBrush(Qt::NoBrush);
    // The handle ring is drawn before the body, so the body hides the ring's left part and only
    // the loop on the right shows.
    p.drawEllipse(QRectF(x + w - 2, y + h * 0.15, w * 0.38, h * 0.42)); // handle
    p.setPen(pen(blue3, 1.2));
    QLinearGradient g(x, 0, x + w, 0);
    g.setColorAt(0, white);
    g.setColorAt(1, alu2);
    p.setBrush(g);
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(choc3);
    // The coffee ellipse straddles the rim, from y - 1.2 to y + 1.4, so it reads as the liquid
    // surface.
    p.drawEllipse(QRectF(x + 1.0, y - 1.2, w - 2.0, 2.6)); // the coffee
    p.setPen(pen(orange2, 1.2));
    p.setBrush(Qt::NoBrush);
    // Two S-shaped wisps rise from 2.5 to 7.5 pixels above the rim. For cup(p, 2, 9, 11) they
    // start at x = 5.3 and 9.15 and reach y = 1.5.
    for (double sx : {x + w * 0.3, x + w * 0.65}) { // steam
        QPainterPath s;
        s.moveTo(sx, y - 2.5);
        s.cubicTo(sx - 1.8, y - 4.5, sx + 1.8, y - 5.5, sx, y - 7.5);
        p.drawPath(s);
    }
    smooth(p, false);
}

void gear(QPainter& p, double cx, double cy, double outer, double inner, int teeth, const QColor& body,
          const QColor& edge) {
    smooth(p);
    QPolygonF poly;
    // Each tooth uses four points: two on the outer radius, then two on the inner (i % 4 < 2). The
    // -0.5 half step centres the first tooth's flat top on angle 0. With 8 teeth there are 32
    // points, 11.25 degrees apart.
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = 2 * M_PI * (i - 0.5) / (teeth * 4);
        const double r = (i % 4 < 2) ? outer : inner;
        poly << QPointF(cx + r * qCos(a), cy + r * qSin(a));
    }
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    // A QPainterPath fills with the odd-even rule by default, so this circle cuts a transparent
    // hole in the gear. For inner = 7 its radius is 2.94.
    path.addEllipse(QPointF(cx, cy), inner * 0.42, inner * 0.42);
    p.setPen(pen(edge, 1.0));
    p.setBrush(body);
    p.drawPath(path);
    smooth(p, false);
}

// Letter A of a given pixel size with its foot on the baseline.
void letterA(QPainter& p, const QRectF& r, int pixelSize, const QColor& c) {
    text(p, QStringLiteral("A"), r, c, pixelSize, true, false, QStringLiteral("DejaVu Serif"));
}

void arrowHead(QPainter& p, QPointF tip, QPointF dir, double length, double halfWidth, const QColor& c) {
    // dir only gives the direction and is normalised to unit u, with v perpendicular to it. It
    // must not have zero length.
    const double n = qSqrt(dir.x() * dir.x() + dir.y() * dir.y());
    const QPointF u(dir.x() / n, dir.y() / n), v(-u.y(), u.x());
    QPolygonF head;
    // The head is the tip plus two base corners, length back along u and halfWidth to either side.
    // For tip (2.5, 14), dir (-1, 0), length 7 and halfWidth 4.5, the corners are (9.5, 9.5) and
    // (9.5, 18.5).
    head << tip << tip - u * length + v * halfWidth << tip - u * length - v * halfWidth;
    smooth(p);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(head);
    smooth(p, false);
}

// A small page whose tags are coloured by the rules of the tag highlighting.
void highlightPage(QPainter& p, const QColor& c1, const QColor& c2, const QColor& c3, const QColor& c4,
                   const QColor& c5) {
    // The page's last row is 20. The five tag rows fall on y = 5, 8, 11, 14 and 17, and each is
    // two pixels tall, so the last ends on row 18, inside the page.
    page(p, 2, 1, 18, 20, 4);
    const QColor tags[5] = {c1, c2, c3, c4, c5};
    for (int i = 0; i < 5; ++i) {
        const int y = 5 + i * 3;
        // The first and last rows are flush and the three between are indented 2 pixels, like an
        // opening and closing tag around nested ones.
        const int indent = (i == 0 || i == 4) ? 0 : 2;
        fill(p, 4 + indent, y, 3, 2, tags[i]);          // the tag
        hline(p, 8 + indent, i % 2 ? 16 : 13, y, alu3); // its text
        hline(p, 8 + indent, i % 2 ? 14 : 12, y + 1, alu2);
    }
}

using Painter = std::function<void(QPainter&)>;

// Built once, on the first call, and shared by Icon and IconNames. Each lambda draws in canvas
// coordinates on a painter that starts with antialiasing off. QMap keeps its keys sorted, so the
// names come out in alphabetical order.
const QMap<QString, Painter>& registry() {
    static const QMap<QString, Painter> m = {
        // --- file and edit ---
        {QStringLiteral("new-page"),
         [](QPainter& p) {
             page(p, 3, 1, 15, 20);
             textLines(p, 6, 14, 8, 5, 2, alu3);
             smooth(p);
             QPolygonF star;
             // Eight points at 45-degree steps alternate between radius 4 and 1.6, giving a
             // four-pointed star centred at (16, 5), over the page's folded corner.
             for (int i = 0; i < 8; ++i) {
                 const double a = M_PI * i / 4, r = (i % 2) ? 1.6 : 4.0;
                 star << QPointF(16 + r * qCos(a), 5 + r * qSin(a));
             }
             p.setPen(pen(butter3, 0.8));
             p.setBrush(butter1);
             p.drawPolygon(star);
         }},
        {QStringLiteral("folder-open"),
         [](QPainter& p) {
             // The back tab, the folder body and then the sheet are drawn first, so that the front
             // flap drawn after them covers the sheet's lower part.
             box(p, 2, 4, 8, 3, choc1, choc3);
             box(p, 2, 6, 17, 12, choc1, choc3);
             box(p, 4, 8, 13, 8, white, alu3); // a sheet in the folder
             smooth(p);
             QPolygonF front;
             // The half-pixel coordinates put the one-pixel pen on pixel centres, so the
             // antialiased edges stay sharp.
             front << QPointF(1.5, 10.5) << QPointF(17.5, 10.5) << QPointF(20.5, 17.5) << QPointF(4.5, 17.5);
             p.setPen(pen(choc3, 1.0));
             QLinearGradient g(0, 10, 0, 18);
             g.setColorAt(0, butter1);
             g.setColorAt(1, choc1);
             p.setBrush(g);
             p.drawPolygon(front);
         }},
        {QStringLiteral("floppy"), [](QPainter& p) { floppy(p, 2, 2, 18); }},
        {QStringLiteral("save-all"),
         [](QPainter& p) {
             floppy(p, 1, 1, 14);
             // The second disk is drawn later and so covers the first disk's lower right.
             floppy(p, 6, 6, 14);
         }},
        {QStringLiteral("printer"),
         [](QPainter& p) {
             // The paper is drawn before the printer body, which covers its lower rows. The output
             // sheet at the bottom is drawn last, over the body.
             box(p, 6, 1, 10, 8, white, alu4);
             textLines(p, 8, 13, 3, 3, 2, alu3);
             box(p, 2, 8, 18, 8, alu2, alu5);
             hline(p, 3, 18, 9, white);
             fill(p, 16, 10, 2, 1, green2);
             box(p, 5, 14, 12, 7, white, alu4);
             textLines(p, 7, 14, 16, 2, 2, alu3);
         }},
        {QStringLiteral("scissors"),
         [](QPainter& p) {
             smooth(p);
             p.setPen(pen(alu5, 1.8));
             p.drawLine(QPointF(7, 13), QPointF(15.5, 2));
             p.drawLine(QPointF(15, 13), QPointF(6.5, 2));
             p.setPen(pen(white, 0.8));
             // A thin white highlight runs along one blade only, so the two blades can be told
             // apart where they cross.
             p.drawLine(QPointF(7.5, 12), QPointF(15, 2.5));
             p.setPen(pen(red3, 1.8));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(6, 16.5), 3.2, 3.2);
             p.drawEllipse(QPointF(16, 16.5), 3.2, 3.2);
             p.setPen(Qt::NoPen);
             p.setBrush(alu6);
             p.drawEllipse(QPointF(11, 8.2), 1.1, 1.1);
         }},
        {QStringLiteral("copy-pages"),
         [](QPainter& p) {
             page(p, 2, 1, 12, 14, 3);
             textLines(p, 4, 10, 5, 4, 2, alu3);
             page(p, 8, 6, 12, 15, 3);
             textLines(p, 10, 17, 10, 5, 2, alu3);
         }},
        {QStringLiteral("clipboard"),
         [](QPainter& p) {
             box(p, 3, 3, 16, 18, choc2, choc3);
             box(p, 5, 5, 12, 14, white, alu4);
             textLines(p, 7, 14, 8, 5, 2, alu3);
             box(p, 7, 1, 8, 4, alu3, alu5);
             fill(p, 9, 2, 4, 1, alu6);
         }},
        {QStringLiteral("find"),
         [](QPainter& p) {
             page(p, 2, 1, 13, 17);
             textLines(p, 4, 11, 5, 5, 2, alu3);
             magnifier(p, 12.5, 11.5, 4.5, 6.5);
         }},
        {QStringLiteral("globe"),
         [](QPainter& p) {
             smooth(p);
             // The gradient's centre (9, 8) sits up and to the left of the circle's centre (11,
             // 11), so the globe looks lit from the upper left.
             QRadialGradient g(QPointF(9, 8), 10);
             g.setColorAt(0, blue1.lighter(130));
             g.setColorAt(1, blue2);
             p.setPen(pen(blue3, 1.0));
             p.setBrush(g);
             p.drawEllipse(QPointF(11, 11), 9, 9);
             p.setPen(Qt::NoPen);
             p.setBrush(green2);
             QPainterPath land;
             land.moveTo(6, 5);
             land.cubicTo(10, 3, 12, 6, 10, 9);
             land.cubicTo(8, 11, 9, 14, 7, 16);
             land.cubicTo(4, 14, 3, 9, 6, 5);
             // The second moveTo starts a second landmass. closeSubpath closes only this one, and
             // the first already ends at its starting point (6, 5).
             land.moveTo(13, 11);
             land.cubicTo(16, 9, 19, 11, 18, 14);
             land.cubicTo(17, 17, 14, 18, 13, 15);
             land.closeSubpath();
             p.drawPath(land);
             p.setPen(pen(QColor(255, 255, 255, 110), 0.8));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(11, 11), 4, 9);
             p.drawLine(QPointF(2.5, 11), QPointF(19.5, 11));
         }},
        // --- text format ---
        {QStringLiteral("font-settings"),
         [](QPainter& p) {
             letterA(p, QRectF(1, 0, 20, 16), 17, alu6);
             // Each swatch starts on the previous one's last column (3 to 8, 8 to 13, 13 to 18),
             // so neighbours share a single edge column.
             box(p, 3, 16, 6, 4, red1, red3);
             box(p, 8, 16, 6, 4, green2, green3);
             box(p, 13, 16, 6, 4, blue1, blue3);
         }},
        {QStringLiteral("bold"), [](QPainter& p) { text(p, QStringLiteral("B"), QRectF(1, 1, 20, 20), alu6, 18); }},
        {QStringLiteral("italic"),
         [](QPainter& p) {
             text(p, QStringLiteral("I"), QRectF(1, 1, 20, 20), alu6, 19, true, true, QStringLiteral("DejaVu Serif"));
         }},
        {QStringLiteral("underline"),
         [](QPainter& p) {
             text(p, QStringLiteral("U"), QRectF(1, 0, 20, 18), alu6, 16);
             fill(p, 4, 18, 14, 2, blue2);
         }},
        {QStringLiteral("strikethrough"),
         [](QPainter& p) {
             text(p, QStringLiteral("S"), QRectF(1, 1, 20, 20), alu6, 18);
             fill(p, 3, 10, 16, 2, red2);
         }},
        {QStringLiteral("next-line"),
         [](QPainter& p) {
             textLines(p, 3, 16, 3, 2, 3, alu4);
             smooth(p);
             QPainterPath path;
             path.moveTo(17, 4);
             // The bend ends at x = 8. The arrowhead drawn after it reaches back to x = 9.5, so
             // the stroke and head overlap and no gap shows.
             path.lineTo(17, 14);
             path.lineTo(8, 14);
             p.setPen(pen(blue2, 2.6));
             p.setBrush(Qt::NoBrush);
             p.drawPath(path);
             smooth(p, false);
             arrowHead(p, QPointF(2.5, 14), QPointF(-1, 0), 7, 4.5, blue2);
             text(p, QStringLiteral("br"), QRectF(9, 15, 12, 6), alu5, 7);
         }},
        {QStringLiteral("align-left"),
         [](QPainter& p) {
             // Six bars, each 2 pixels tall, every 3 rows from y = 3. Full bars span columns 3 to
             // 18 and the odd bars are 10 wide.
             for (int i = 0; i < 6; ++i)
                 fill(p, 3, 3 + i * 3, i % 2 ? 10 : 16, 2, alu5);
         }},
        {QStringLiteral("align-right"),
         [](QPainter& p) {
             // Short bars start at x = 9, so they end on column 18 like the full bars.
             for (int i = 0; i < 6; ++i)
                 fill(p, i % 2 ? 9 : 3, 3 + i * 3, i % 2 ? 10 : 16, 2, alu5);
         }},
        {QStringLiteral("align-center"),
         [](QPainter& p) {
             // Short bars at x = 6 span columns 6 to 15. Their centre, 10.5, is the same as the
             // full bars' centre on columns 3 to 18.
             for (int i = 0; i < 6; ++i)
                 fill(p, i % 2 ? 6 : 3, 3 + i * 3, i % 2 ? 10 : 16, 2, alu5);
         }},
        {QStringLiteral("link"),
         [](QPainter& p) {
             smooth(p);
             // The origin moves to the canvas centre and the axes turn 45 degrees, so two links
             // laid out along x become a chain slanting up to the right.
             p.translate(11, 11);
             p.rotate(-45);
             for (double cx : {-4.2, 4.2}) {
                 const QRectF r(cx - 5.5, -3, 11, 6);
                 p.setBrush(Qt::NoBrush);
                 p.setPen(pen(blue3, 3.2));
                 // Each link is stroked twice, first with a wide dark pen and then a narrow light
                 // one, which gives an outlined ring.
                 p.drawRoundedRect(r, 3, 3);
                 p.setPen(pen(blue1, 1.3));
                 p.drawRoundedRect(r, 3, 3);
             }
             // Undoes the rotation, so anything drawn after this is back in canvas coordinates.
             p.resetTransform();
         }},
        {QStringLiteral("picture"),
         [](QPainter& p) {
             box(p, 1, 3, 20, 16, alu1, alu4);
             fill(p, 3, 5, 16, 12, blue1.lighter(125));
             smooth(p);
             p.setPen(Qt::NoPen);
             p.setBrush(butter1);
             p.drawEllipse(QPointF(14.5, 8.5), 2.2, 2.2);
             QPolygonF hills;
             // The hills' outline closes along row 17, the sky's bottom row.
             hills << QPointF(3, 17) << QPointF(3, 13) << QPointF(7, 9) << QPointF(11, 13) << QPointF(13, 11)
                   << QPointF(19, 16) << QPointF(19, 17);
             p.setBrush(green3);
             p.drawPolygon(hills);
         }},
        {QStringLiteral("horizontal-rule"),
         [](QPainter& p) {
             textLines(p, 3, 18, 3, 2, 3, alu3);
             // A dark line, a mid-tone band and a white line give the rule a bevelled look.
             hline(p, 1, 20, 9, alu5);
             fill(p, 1, 10, 20, 2, alu4);
             hline(p, 1, 20, 12, white);
             textLines(p, 3, 18, 15, 2, 3, alu3);
         }},
        {QStringLiteral("list-unordered"),
         [](QPainter& p) {
             smooth(p);
             p.setPen(pen(blue3, 1.0));
             p.setBrush(blue1);
             // The bullet centres fall at y = 4.5, 10.5 and 16.5, in the middle of the two-row
             // bars at rows 4, 10 and 16.
             for (int i = 0; i < 3; ++i)
                 p.drawEllipse(QPointF(4.5, 4.5 + i * 6), 2.2, 2.2);
             smooth(p, false);
             for (int i = 0; i < 3; ++i)
                 fill(p, 9, 4 + i * 6, i == 1 ? 8 : 11, 2, alu5);
         }},
        {QStringLiteral("list-ordered"),
         [](QPainter& p) {
             for (int i = 0; i < 3; ++i) {
                 // Each numeral is centred in a 7 by 7 box on the same row as its bar.
                 text(p, QString::number(i + 1), QRectF(1, 1 + i * 6, 7, 7), blue3, 8);
                 fill(p, 9, 4 + i * 6, i == 1 ? 8 : 11, 2, alu5);
             }
         }},
        {QStringLiteral("table"),
         [](QPainter& p) {
             box(p, 1, 2, 20, 18, white, alu5);
             // The header band covers rows 3 to 6, and the first row line at y = 7 closes it.
             fill(p, 2, 3, 18, 4, blue1);
             for (int x : {7, 14})
                 vline(p, x, 3, 18, alu4);
             for (int y : {7, 11, 15})
                 hline(p, 2, 19, y, alu4);
         }},
        {QStringLiteral("frameset"),
         [](QPainter& p) {
             box(p, 1, 1, 20, 20, white, alu5);
             fill(p, 2, 2, 18, 4, orange1);
             hline(p, 2, 19, 6, alu5);
             fill(p, 2, 7, 5, 13, blue1.lighter(120));
             vline(p, 7, 7, 19, alu5);
             textLines(p, 9, 18, 9, 5, 2, alu3);
         }},
        {QStringLiteral("meta-tags"),
         [](QPainter& p) {
             smooth(p);
             QPolygonF tag;
             // A five-sided tag pointing left, with a white punched hole at (7, 10.5).
             tag << QPointF(1.5, 10.5) << QPointF(7.5, 4.5) << QPointF(19.5, 4.5) << QPointF(19.5, 16.5)
                 << QPointF(7.5, 16.5);
             QLinearGradient g(0, 4, 0, 17);
             g.setColorAt(0, butter1);
             g.setColorAt(1, butter2);
             p.setPen(pen(choc3, 1.0));
             p.setBrush(g);
             p.drawPolygon(tag);
             p.setBrush(white);
             p.drawEllipse(QPointF(7, 10.5), 1.6, 1.6);
             smooth(p, false);
             hline(p, 11, 17, 8, choc3);
             hline(p, 11, 17, 11, choc3);
             hline(p, 11, 15, 14, choc3);
         }},
        // --- view options ---
        {QStringLiteral("highlight-borders"), [](QPainter& p) { highlightPage(p, red2, red2, red2, red2, red2); }},
        {QStringLiteral("highlight-header"), [](QPainter& p) { highlightPage(p, alu4, green3, green3, alu4, alu4); }},
        {QStringLiteral("highlight-body"), [](QPainter& p) { highlightPage(p, alu4, alu4, alu4, blue2, blue2); }},
        {QStringLiteral("font-normal"),
         [](QPainter& p) {
             letterA(p, QRectF(1, 2, 20, 18), 15, alu6);
             hline(p, 3, 18, 19, alu4);
         }},
        {QStringLiteral("font-larger"),
         [](QPainter& p) {
             letterA(p, QRectF(0, 1, 18, 20), 19, alu6);
             // The arrowhead points up from (18, 2) and its base is at y = 7. The stem on rows 6
             // to 9 runs under the base, so they join.
             arrowHead(p, QPointF(18, 2), QPointF(0, -1), 5, 3, green3);
             fill(p, 17, 6, 2, 4, green3);
         }},
        {QStringLiteral("font-smaller"),
         [](QPainter& p) {
             letterA(p, QRectF(1, 6, 14, 14), 11, alu6);
             // This mirrors the one above: the arrow points down from (18, 11) with its base at y
             // = 6, and the stem fills rows 3 to 6.
             arrowHead(p, QPointF(18, 11), QPointF(0, 1), 5, 3, red2);
             fill(p, 17, 3, 2, 4, red2);
         }},
        {QStringLiteral("look-fainter"),
         [](QPainter& p) {
             const QColor pale(0xa8, 0xc4, 0xe6);
             text(p, QStringLiteral("<>"), QRectF(0, 1, 22, 16), pale, 16);
             fill(p, 4, 17, 14, 3, alu2);
         }},
        {QStringLiteral("look-stronger"),
         [](QPainter& p) {
             text(p, QStringLiteral("<>"), QRectF(0, 1, 22, 16), blue3, 16);
             fill(p, 4, 17, 14, 3, alu6);
         }},
        // --- windows, Java, help ---
        {QStringLiteral("constructions-builder"),
         [](QPainter& p) {
             box(p, 2, 13, 8, 7, orange1, orange3);
             box(p, 10, 13, 8, 7, green1, green3);
             box(p, 6, 6, 8, 7, blue1, blue3);
             // White highlights on the row just below each block's top edge.
             hline(p, 3, 8, 14, white);
             hline(p, 11, 16, 14, white);
             hline(p, 7, 12, 7, white);
             smooth(p);
             p.setPen(pen(choc3, 1.0));
             QPolygonF pencil;
             pencil << QPointF(14.5, 8.5) << QPointF(19.5, 1.5) << QPointF(21, 3) << QPointF(16, 10)
                    << QPointF(14, 10.5);
             p.setBrush(butter2);
             p.drawPolygon(pencil);
         }},
        {QStringLiteral("constructions-browser"),
         [](QPainter& p) {
             box(p, 1, 1, 7, 5, blue1, blue3);
             // A tree: the trunk at x = 4 runs down from the root box, and branches at rows 10 and
             // 16 meet the middle rows of the two child boxes (rows 8 to 12 and 14 to 18).
             vline(p, 4, 6, 16, alu5);
             hline(p, 4, 8, 10, alu5);
             hline(p, 4, 8, 16, alu5);
             box(p, 8, 8, 7, 5, blue1, blue3);
             box(p, 8, 14, 7, 5, white, alu4);
             magnifier(p, 15, 6.5, 3.8, 5.5);
         }},
        {QStringLiteral("java-compile"),
         [](QPainter& p) {
             cup(p, 2, 9, 11);
             gear(p, 16, 15.5, 4.8, 3.3, 7, alu3, alu5);
         }},
        {QStringLiteral("applet-viewer"),
         [](QPainter& p) {
             box(p, 1, 2, 20, 18, white, alu5);
             fill(p, 2, 3, 18, 3, blue2);
             // A small white mark near the right end of the title bar.
             fill(p, 17, 4, 2, 1, white);
             cup(p, 6, 12, 8);
         }},
        {QStringLiteral("preferences"), [](QPainter& p) { gear(p, 11, 11, 9.5, 7, 8, alu3, alu5); }},
        {QStringLiteral("notepad"),
         [](QPainter& p) {
             page(p, 2, 1, 15, 20);
             textLines(p, 4, 13, 5, 7, 2, alu3);
             smooth(p);
             p.setPen(pen(choc3, 1.0));
             p.setBrush(butter2);
             QPolygonF pencil;
             pencil << QPointF(10, 17) << QPointF(18.5, 5.5) << QPointF(20.5, 7.5) << QPointF(12, 19)
                    << QPointF(9.5, 19.5);
             p.drawPolygon(pencil);
         }},
        {QStringLiteral("help"),
         [](QPainter& p) {
             smooth(p);
             p.setPen(pen(blue3, 1.0));
             p.setBrush(blue2);
             p.drawEllipse(QPointF(11, 11), 9, 9);
             // The text helper sets its own antialiasing preference on the font, so the glyph is
             // still smooth with the render hint off.
             smooth(p, false);
             text(p, QStringLiteral("?"), QRectF(2, 2, 18, 18), white, 15);
         }},
        {QStringLiteral("info"),
         [](QPainter& p) {
             smooth(p);
             p.setPen(pen(blue3, 1.0));
             p.setBrush(blue2);
             p.drawEllipse(QPointF(11, 11), 9, 9);
             smooth(p, false);
             text(p, QStringLiteral("i"), QRectF(2, 2, 18, 18), white, 15, true, false, QStringLiteral("DejaVu Serif"));
         }},
    };
    return m;
}

} // namespace

namespace drawings {

QImage Icon(const QString& name) {
    const auto& m = registry();
    const auto it = m.find(name);
    // An unknown name returns a null image without creating a canvas.
    if (it == m.end()) return {};
    QImage img(kIconSize, kIconSize, QImage::Format_ARGB32_Premultiplied);
    // Premultiplied ARGB has to start cleared to transparent, or the uncovered pixels would hold
    // undefined values.
    img.fill(Qt::transparent);
    QPainter p(&img);
    // The clip keeps each drawing to rows and columns 1 to 20, so the outer one-pixel ring of the
    // canvas stays empty, even where a drawing's pen would reach it.
    p.setClipRect(QRect(1, 1, kIconSize - 2, kIconSize - 2));
    (*it)(p);
    return img;
}

QStringList IconNames() {
    // The keys come back sorted because the registry is a QMap.
    return registry().keys();
}

namespace {

QImage leftArrow(int width, int height) {
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    smooth(p);
    const double w = width, h = height;
    QPolygonF arrow;
    // Seven points: the tip at the left middle, the head's back corners at half the width, and a
    // shaft spanning 0.3 to 0.7 of the height. The half-pixel insets keep the one-pixel pen inside
    // the image. For 16 by 12, the head ends at x = 8 and the shaft spans y = 3.6 to 8.4.
    arrow << QPointF(0.5, h / 2) << QPointF(w * 0.5, 0.5) << QPointF(w * 0.5, h * 0.3) << QPointF(w - 0.5, h * 0.3)
          << QPointF(w - 0.5, h * 0.7) << QPointF(w * 0.5, h * 0.7) << QPointF(w * 0.5, h - 0.5);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, blue1);
    g.setColorAt(1, blue2);
    p.setPen(pen(blue3, 1.0));
    p.setBrush(g);
    p.drawPolygon(arrow);
    return img;
}

// A framed landscape crossed out in red: a picture that cannot be shown.
void crossedPicture(QPainter& p, const QRectF& r) {
    // u is one twentieth of the frame width, so the design scales with r. The pen widths have
    // floors of 1 and 1.6, so small frames still show their edge and cross.
    const double u = r.width() / 20.0;
    smooth(p);
    p.setPen(pen(alu4, qMax(1.0, u * 0.6)));
    p.setBrush(alu1);
    p.drawRect(r);
    // The scene is inset 1.5 u from the frame.
    const QRectF in = r.adjusted(u * 1.5, u * 1.5, -u * 1.5, -u * 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(blue1.lighter(125));
    p.drawRect(in);
    p.setBrush(butter1);
    p.drawEllipse(QPointF(in.left() + in.width() * 0.72, in.top() + in.height() * 0.3), u * 1.6, u * 1.6);
    QPolygonF hills;
    hills << in.bottomLeft() << QPointF(in.left(), in.top() + in.height() * 0.7)
          << QPointF(in.left() + in.width() * 0.3, in.top() + in.height() * 0.35)
          << QPointF(in.left() + in.width() * 0.55, in.top() + in.height() * 0.7)
          << QPointF(in.left() + in.width() * 0.7, in.top() + in.height() * 0.55)
          << QPointF(in.right(), in.top() + in.height() * 0.85) << in.bottomRight();
    p.setBrush(green3);
    p.drawPolygon(hills);
    p.setPen(pen(red2, qMax(1.6, u * 1.4)));
    // The cross starts u inside each corner of the frame.
    p.drawLine(r.topLeft() + QPointF(u, u), r.bottomRight() - QPointF(u, u));
    p.drawLine(r.topRight() + QPointF(-u, u), r.bottomLeft() + QPointF(u, -u));
    smooth(p, false);
}

QImage card(int width, int height) {
    // RGB32 is opaque, so the card needs no transparency. It is white with a one-pixel alu3
    // border.
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(white);
    QPainter p(&img);
    outline(p, 0, 0, width, height, alu3);
    return img;
}

QImage noImagePicture(int width, int height) {
    QImage img = card(width, height);
    QPainter p(&img);
    const double side = qMin(width, height) * 0.62;
    // The frame is side wide and 0.8 side tall, centred horizontally and lifted 8% of the height
    // to leave room for the caption. For 100 by 120: side = 62, top-left (19, 19.4), bottom at 69.
    // The caption spans rows 86.4 to 117.6 at pixel size 120/6 = 20 (at least 7).
    crossedPicture(p, QRectF((width - side) / 2, (height - side) / 2 - height * 0.08, side, side * 0.8));
    text(p, QStringLiteral("no image"), QRectF(0, height * 0.72, width, height * 0.26), alu5, qMax(7, height / 6),
         false);
    return img;
}

} // namespace

QImage Picture(const QString& name, int width, int height) {
    // A width or height below 1 returns a null image before any QImage is made.
    if (width < 1 || height < 1) return {};
    if (name == QLatin1String("left-arrow")) return leftArrow(width, height);
    if (name == QLatin1String("no-image")) return noImagePicture(width, height);
    return {};
}

QStringList PictureNames() {
    // These names must match the branches of Picture, which returns a null image for any other
    // name.
    return {QStringLiteral("left-arrow"), QStringLiteral("no-image")};
}

QImage NoImageThumbnail(int width, int height) {
    QImage img = card(width, height);
    QPainter p(&img);
    // The fill leaves the card's one-pixel border showing and greys the inside.
    fill(p, 1, 1, width - 2, height - 2, alu1);
    const double side = qMin(width, height) * 0.6;
    // With no caption, the frame is centred both ways. For 96 by 96 the side is 57.6, the frame is
    // 57.6 by 46.08, and its top-left is at (19.2, 24.96).
    crossedPicture(p, QRectF((width - side) / 2, (height - side * 0.8) / 2, side, side * 0.8));
    return img;
}

} // namespace drawings
