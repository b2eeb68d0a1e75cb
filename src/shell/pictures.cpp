/*
 * Draws the program's built-in pictures in code instead of loading them from files. The pictures
 * are a woven logo, the splash picture, a hand pointer and four small tree pictures. FromArt turns
 * a PixelArt and a palette into an ARGB image. PointingHandImage and TreePicture build their
 * pictures through FromArt, and the tree pictures share one palette from TreePalette. DrawWeave
 * scales the logo to whatever box it is given, which lets ApplicationIcon draw it at several icon
 * sizes and SplashPicture draw it once. FillTreeImageList puts the tree pictures into an image
 * list in number order.
 */
#include "shell/pictures.h"

#include "platform/tree_view.h"

#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// A picture given row by row, one character per pixel; characters missing from the palette are transparent.
struct PixelArt {
    int width;
    int height;
    // Must hold at least height row pointers. A row may be shorter than width because its
    // terminator ends it, and a longer row is cut at width.
    const char* const* rows;
};

// The image starts fully transparent, so characters missing from the palette and pixels past a
// row's end stay clear. For example, with width 5 and row "..X", only pixel 2 is set (if X is in
// the palette), and pixels 3 and 4 stay transparent.
QImage FromArt(const PixelArt& art, const QHash<char, QRgb>& palette) {
    QImage img(art.width, art.height, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    for (int y = 0; y < art.height; ++y) {
        const char* row = art.rows[y];
        // Checking for '\0' keeps a short row from being read past its end.
        for (int x = 0; x < art.width && row[x] != '\0'; ++x) {
            const auto it = palette.constFind(row[x]);
            if (it != palette.constEnd()) img.setPixel(x, y, *it);
        }
    }
    return img;
}

// X outline, o fill.
const char* const kHandRows[] = {
    ".....XXXX............", "....XooooX...........", "....XooooX...........", "....XooooX...........",
    "....XooooX...........", "....XooooXXXX........", "....XooooXoooXXXX....", "....XooooXoooXoooXXX.",
    "....XooooXoooXoooXooX", ".XX.XooooXoooXoooXooX", "XooXXooooXoooXoooXooX", "XoooXoooooooooooooooX",
    "XooooXooooooooooooooX", ".XoooXooooooooooooooX", ".XooooooooooooooooooX", "..XoooooooooooooooooX",
    "..XooooooooooooooooX.", "...XoooooooooooooooX.", "...XooooooooooooooX..", "....XoooooooooooooX..",
    "....XoooooooooooooX..", "....XXXXXXXXXXXXXXX..",
};

// K outline, Y yellow, y dark yellow, W white, g grey, B blue, b light blue.
const char* const kOpenFolder[] = {
    ".KKKK..........", "KyyyyKKKKKKK...", "KyyyyyyyyyyyK..", "KyyKKKKKKKKKKKK", "KyKYYYYYYYYYYYK",
    "KyKYYYYYYYYYYK.", "KKYYYYYYYYYYYK.", "KKYYYYYYYYYYK..", "KYYYYYYYYYYYK..", "KKKKKKKKKKKK...",
};
// Like every tree array here, this has 10 rows of 15 characters, the fixed size TreePicture passes
// to FromArt.
const char* const kDocumentPage[] = {
    "...KKKKKKK.....", "...KWWWWWKK....", "...KWggWWKWK...", "...KWWWWWKKKK..", "...KWgggggWWK..",
    "...KWWWWWWWWK..", "...KWgggggWWK..", "...KWWWWWWWWK..", "...KWggggWWWK..", "...KKKKKKKKKK..",
};
const char* const kClosedFolder[] = {
    ".KKKK..........", "KyyyyK.........", "KKKKKKKKKKKKKK.", "KYYYYYYYYYYYYK.", "KYYYYYYYYYYYYK.",
    "KYYYYYYYYYYYYK.", "KYYYYYYYYYYYYK.", "KYYYYYYYYYYYYK.", "KyyyyyyyyyyyyK.", "KKKKKKKKKKKKKK.",
};
const char* const kLinkedBoxes[] = {
    ".....BBBBB.....", ".....BbbbB.....", ".....BBBBB.....", ".......K.......", "...KKKKKKKKK...",
    "...K.......K...", ".BBBBB...BBBBB.", ".BbbbB...BbbbB.", ".BBBBB...BBBBB.", "...............",
};

// Built once on the first call, as a function-local static, and shared by every tree picture.
const QHash<char, QRgb>& TreePalette() {
    static const QHash<char, QRgb> p{
        {'K', qRgb(64, 64, 64)},    {'Y', qRgb(255, 214, 90)}, {'y', qRgb(214, 160, 40)},  {'W', qRgb(255, 255, 255)},
        {'g', qRgb(150, 150, 150)}, {'B', qRgb(30, 80, 180)},  {'b', qRgb(150, 190, 245)},
    };
    return p;
}

// A pixel size instead of a point size keeps text the same number of pixels high in the fixed-size
// splash image, whatever the screen resolution.
QFont PixelFont(const QString& family, int pixels, QFont::Weight weight = QFont::Normal) {
    QFont f(family);
    f.setPixelSize(pixels);
    f.setWeight(weight);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// The logo: five amber and five teal bands woven over and under each other.
void DrawWeave(QPainter& p, const QRect& box) {
    // The width is split into five cells, and each band fills 70% of its cell, centred. For
    // example, a 16-pixel icon gives a step of 3.2 and a band of 2.24, so each band starts 0.48
    // into its cell.
    const int n = 5;
    const double step = box.width() / double(n);
    const double band = step * 0.7;
    const QColor amber(232, 163, 61), teal(63, 182, 176);
    const QColor amberEdge(150, 95, 20), tealEdge(20, 100, 96);
    // Both lambdas use the step taken from the width, which fits the square boxes the callers
    // pass.
    auto horizontal = [&](int row) {
        return QRectF(box.left(), box.top() + row * step + (step - band) / 2, box.width(), band);
    };
    auto vertical = [&](int col) {
        return QRectF(box.left() + col * step + (step - band) / 2, box.top(), band, box.height());
    };
    // All amber bands are drawn first and all teal bands over them, so teal starts on top at every
    // crossing. The loop below repaints half of the crossings amber.
    p.setPen(QPen(amberEdge, 1));
    p.setBrush(amber);
    for (int r = 0; r < n; ++r)
        p.drawRoundedRect(horizontal(r), 3, 3);
    p.setPen(QPen(tealEdge, 1));
    p.setBrush(teal);
    for (int c = 0; c < n; ++c)
        p.drawRoundedRect(vertical(c), 3, 3);
    // Where the crossing count is even the amber band lies on top.
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            // Crossings (0,0), (1,1) and (0,2) are repainted amber, while (0,1) keeps teal, which
            // gives the checkerboard of over and under.
            if ((r + c) % 2 != 0) continue;
            const QRectF cross = horizontal(r).intersected(vertical(c));
            // The fill is widened by one pixel left and right to cover the teal band's side
            // outlines. Only the top and bottom edges are redrawn, because the amber band carries
            // on to the left and right.
            p.fillRect(cross.adjusted(-1, 0, 1, 0), amber);
            p.setPen(QPen(amberEdge, 1));
            p.drawLine(cross.topLeft() + QPointF(-1, 0), cross.topRight() + QPointF(1, 0));
            p.drawLine(cross.bottomLeft() + QPointF(-1, 0), cross.bottomRight() + QPointF(1, 0));
        }
    }
}

} // namespace

namespace pictures {

// Each size is drawn on its own instead of being scaled from one picture, so small icons keep
// crisp edges, and QIcon picks among them by size.
QIcon ApplicationIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        DrawWeave(p, QRect(0, 0, size, size));
        // The painter is ended before the image is turned into a pixmap, so all drawing is
        // finished first.
        p.end();
        icon.addPixmap(QPixmap::fromImage(img));
    }
    return icon;
}

QImage SplashPicture() {
    // This format has no alpha and the image is not filled at creation. The gradient fill below
    // covers every pixel.
    QImage img(480, 400, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 0, 400);
    sky.setColorAt(0, QColor(14, 27, 51));
    sky.setColorAt(1, QColor(18, 63, 82));
    p.fillRect(img.rect(), sky);

    // Faint markup in the background.
    p.setFont(PixelFont(QStringLiteral("DejaVu Sans Mono"), 11));
    p.setPen(QColor(120, 170, 200, 46));
    const char* const code[] = {"<html>",
                                "  <head>",
                                "    <title>...</title>",
                                "  </head>",
                                "  <body>",
                                "    <table border=\"0\">",
                                "      <tr><td>",
                                "public class Applet {"};
    // The eight background lines start at baseline 222, 15 pixels apart, so the last one sits at
    // 327, above the bottom band at 350.
    int y = 222;
    for (const char* line : code) {
        p.drawText(250, y, QString::fromLatin1(line));
        y += 15;
    }

    // Threads running out of the logo across the picture.
    for (int i = 0; i < 6; ++i) {
        QPainterPath thread;
        // y0 runs from 40 to 100 in steps of 12. Each curve starts at x 0, 40 pixels below y0, and
        // ends at the right edge, 10 below. Odd indices are teal and even ones amber, both at
        // alpha 60.
        const double y0 = 40 + i * 12;
        thread.moveTo(0, y0 + 40);
        thread.cubicTo(140, y0 - 30, 300, y0 + 90, 480, y0 + 10);
        p.setPen(QPen(i % 2 ? QColor(63, 182, 176, 60) : QColor(232, 163, 61, 60), 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawPath(thread);
    }

    // Drawn after the threads so that the logo lies over them.
    DrawWeave(p, QRect(40, 58, 96, 96));

    // The name fills the room right of the logo, whatever font the system substitutes.
    const QString name = QStringLiteral("glyphweaver");
    int namePixels = 44;
    QFont nameFont = PixelFont(QStringLiteral("DejaVu Sans"), namePixels, QFont::Bold);
    // The name shrinks one pixel at a time until it is no wider than 280 pixels, which keeps it
    // between x 158 and 438. The loop stops at 20 pixels even if the name is still wider than
    // that.
    while (namePixels > 20 && QFontMetrics(nameFont).horizontalAdvance(name) > 280) {
        nameFont.setPixelSize(--namePixels);
    }
    p.setPen(Qt::white);
    p.setFont(nameFont);
    p.drawText(158, 112, name);
    p.setPen(QColor(184, 205, 224));
    p.setFont(PixelFont(QStringLiteral("DejaVu Sans"), 15));
    p.drawText(161, 144, QStringLiteral("markup language development system"));

    p.setPen(QPen(QColor(58, 106, 128), 1));
    p.drawLine(40, 178, 440, 178);
    p.setPen(QColor(232, 163, 61));
    p.setFont(PixelFont(QStringLiteral("DejaVu Sans"), 14, QFont::DemiBold));
    // Right-aligned in a box that ends at x 440, the same right end as the divider line above it.
    p.drawText(QRect(300, 186, 140, 20), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("v1.100"));
    p.setPen(QColor(160, 185, 205));
    p.setFont(PixelFont(QStringLiteral("DejaVu Sans"), 12));
    p.drawText(40, 200, QStringLiteral("HTML documents  \u00b7  Java sources  \u00b7  constructions"));

    // Bottom band with the ownership line and the start sign under the click area.
    p.fillRect(QRect(0, 350, 480, 50), QColor(9, 19, 36));
    p.setPen(QPen(QColor(58, 106, 128), 1));
    p.drawLine(0, 350, 480, 350);
    p.setPen(QColor(143, 166, 189));
    p.setFont(PixelFont(QStringLiteral("DejaVu Sans"), 11));
    p.drawText(QRect(40, 368, 360, 29), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Copyright \u00a9 halvecrest laboratories. All rights reserved."));
    p.setPen(QPen(QColor(232, 163, 61), 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel coordinates put the one-pixel outline on pixel centres, so it stays sharp
    // under antialiasing. The text box below covers the same area.
    p.drawRoundedRect(QRectF(412.5, 371.5, 59, 22), 4, 4);
    p.setFont(PixelFont(QStringLiteral("DejaVu Sans"), 12, QFont::DemiBold));
    p.drawText(QRect(412, 371, 60, 23), Qt::AlignCenter, QStringLiteral("start \u203a"));
    p.end();
    return img;
}

QImage PointingHandImage() {
    // 21 columns by 22 rows of art, drawn at the top-left of a transparent 32 x 32 image.
    static const PixelArt hand{21, int(std::size(kHandRows)), kHandRows};
    // Only X and o have colours, so every '.' stays transparent.
    const QImage art = FromArt(hand, {{'X', qRgb(0, 0, 0)}, {'o', qRgb(255, 255, 255)}});
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.drawImage(0, 0, art);
    p.end();
    return img;
}

QCursor PointingHandCursor(const QPoint& hotSpot) {
    // The hot spot is given in the image's own pixels.
    return QCursor(QPixmap::fromImage(PointingHandImage()), hotSpot.x(), hotSpot.y());
}

QImage TreePicture(int number) {
    // Picture number n is stored at index n - 1. Any number outside 1..4, such as 0 or 5, returns
    // a null image before any array is indexed.
    static const char* const* const arts[kTreePictureCount] = {kOpenFolder, kDocumentPage, kClosedFolder, kLinkedBoxes};
    if (number < 1 || number > kTreePictureCount) return QImage();
    return FromArt(PixelArt{15, 10, arts[number - 1]}, TreePalette());
}

void FillTreeImageList(ImageList& list) {
    // Clearing first means repeated calls replace the pictures instead of adding duplicates.
    list.clear();
    for (int n = 1; n <= kTreePictureCount; ++n)
        list.add(QIcon(QPixmap::fromImage(TreePicture(n))));
}

} // namespace pictures
