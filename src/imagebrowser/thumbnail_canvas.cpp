/*
 * Paints a scrollable grid of thumbnail cells and a selection outline. Positions are kept in twips
 * and floored to pixels only when drawn. The scroll offset top_ is added to every cell and outline
 * y when painting and subtracted from mouse y, so signals carry grid coordinates. SetGrid replaces
 * the grid and cells wholesale, while SetCell and the selection setters repaint only their own
 * pixel rectangles. paintEvent limits work to VisibleCells, and within that to the cells touching
 * the dirty rectangle.
 */
#include "imagebrowser/thumbnail_canvas.h"

#include "platform/units.h"
#include "platform/vb_events.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

using namespace thumbnail_grid;

namespace {
constexpr int kSelectionPen = 3; // pixels

// Flooring rather than truncating keeps rows partly above the view, whose y is negative, on the
// correct pixel.
int Px(double twips) {
    return static_cast<int>(std::floor(twips / units::kTwipsPerPixel));
}
} // namespace

ThumbnailCanvas::ThumbnailCanvas(QWidget* parent) : QWidget(parent) {
    // Without tracking, mouseMove would be emitted only while a button is held.
    setMouseTracking(true);
    // paintEvent fills the whole dirty rectangle itself, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    // Small blue captions; the designed face stands in with the desktop's sans face when missing.
    captionFont_ = QFont(QStringLiteral("MS Sans Serif"));
    captionFont_.setStyleHint(QFont::SansSerif);
    captionFont_.setPointSizeF(6);
}

void ThumbnailCanvas::SetGrid(const thumbnail_grid::Grid& grid, bool frames, bool captions,
                              std::vector<CellView> cells) {
    grid_ = grid;
    frames_ = frames;
    captions_ = captions;
    cells_ = std::move(cells);
    update();
    emit viewChanged();
}

void ThumbnailCanvas::Clear() {
    grid_ = thumbnail_grid::Grid{};
    cells_.clear();
    update();
}

void ThumbnailCanvas::SetCell(int index, const CellView& cell) {
    // An index outside the cells is ignored.
    if (index < 0 || index >= CellCount()) return;
    cells_[index] = cell;
    const QRect r = CellRectPixels(index);
    // A cell scrolled out of view gets no repaint.
    if (r.intersects(rect())) update(r);
}

void ThumbnailCanvas::SetTopTwips(int top) {
    // An unchanged position causes neither a repaint nor viewChanged.
    if (top == top_) return;
    top_ = top;
    update();
    emit viewChanged();
}

int ThumbnailCanvas::WidthTwips() const {
    return static_cast<int>(units::PixelsToTwips(width()));
}

void ThumbnailCanvas::VisibleCells(int& first, int& last) const {
    first = 0;
    last = -1;
    if (cells_.empty()) return;
    const double pitch = grid_.cellHeight + kGap;
    // top_ is 0 or negative, so -top_ is the grid's twip row at the view's top edge.
    const double viewTop = -top_;
    const double viewBottom = viewTop + units::PixelsToTwips(height());
    // Row r covers CellY(r) .. CellY(r) + cell height (+ its frame and caption).
    const int firstRow = std::max(1, static_cast<int>(std::floor((viewTop - kGap - grid_.cellHeight) / pitch)) + 1);
    const int lastRow = std::max(1, static_cast<int>(std::floor((viewBottom - kGap) / pitch)) + 1);
    first = (firstRow - 1) * grid_.columns;
    // lastRow * columns - 1 is the last index of that row. For example, 4 columns, rows 3 to 5 and
    // 18 cells give 8 to 17.
    last = std::min(CellCount() - 1, lastRow * grid_.columns - 1);
    // A view below the last cell yields the empty range 0 to -1, so paint loops run zero times.
    if (first > last) {
        first = 0;
        last = -1;
    }
}

QRect ThumbnailCanvas::CellRectPixels(int index) const {
    // Cell numbers its cells from 1.
    const CellPlace c = Cell(grid_, index + 1);
    // The cell, its right and bottom frame edges and a caption that may be wider than the cell.
    const int x = Px(c.x) - 40;
    const int y = Px(c.y + top_);
    // The rectangle reaches 40 pixels left and 42 pixels right of the cell and 4 pixels below it.
    return QRect(x, y, Px(grid_.cellWidth) + 82, Px(grid_.cellHeight) + 4);
}

QRect ThumbnailCanvas::SelectionRectPixels() const {
    const Frame& f = selection_.frame;
    return QRect(Px(f.left), Px(f.top + top_), Px(f.width), Px(f.height));
}

void ThumbnailCanvas::SetSelectionVisible(bool on) {
    if (selection_.visible == on) return;
    selection_.visible = on;
    // The 4-pixel margin covers the outline's full stroke.
    update(SelectionRectPixels().adjusted(-4, -4, 4, 4));
}

void ThumbnailCanvas::SetSelectionSize(int width, int height) {
    const QRect before = SelectionRectPixels();
    selection_.frame.width = width;
    selection_.frame.height = height;
    // The union repaints both where the outline was and where it now is.
    update(before.united(SelectionRectPixels()).adjusted(-4, -4, 4, 4));
}

void ThumbnailCanvas::MoveSelection(int left, int top) {
    const QRect before = SelectionRectPixels();
    selection_.frame.left = left;
    selection_.frame.top = top;
    update(before.united(SelectionRectPixels()).adjusted(-4, -4, 4, 4));
}

void ThumbnailCanvas::SetSelectionColor(const QColor& c) {
    selection_.color = c;
    update();
}

void ThumbnailCanvas::paintCell(QPainter& p, int index) const {
    const CellPlace c = Cell(grid_, index + 1);
    const int x = c.x;
    const int y = c.y + top_;
    const int tw = grid_.cellWidth;
    const int th = grid_.cellHeight;
    const CellView& cell = cells_[index];

    if (cell.state == CellState::Picture && !cell.image.isNull()) {
        // Centred in the cell, as the scale rule places it.
        const double w = units::PixelsToTwips(cell.image.width());
        const double h = units::PixelsToTwips(cell.image.height());
        p.drawImage(QPoint(static_cast<int>(std::lround(((tw - w) / 2 + x) / units::kTwipsPerPixel)),
                           static_cast<int>(std::lround(((th - h) / 2 + y) / units::kTwipsPerPixel))),
                    cell.image);
    } else if (cell.state == CellState::Pending) {
        // A quiet square where the picture will come.
        const int side = Px(std::min(tw, th) * 6 / 10);
        const QRect r(Px(x + tw / 2) - side / 2, Px(y + th / 2) - side / 2, side, side);
        p.fillRect(r, QColor(236, 236, 236));
    }

    if (frames_) {
        // Sunken: dark top and left edges, light right and bottom edges.
        const QColor dark(150, 150, 150), light(230, 230, 230);
        // QRect built from two points includes both corners, so an edge 2 twips thick still covers
        // at least one pixel when both ends floor to the same pixel.
        p.fillRect(QRect(QPoint(Px(x), Px(y)), QPoint(Px(x + tw), Px(y + 2))), dark);
        p.fillRect(QRect(QPoint(Px(x), Px(y)), QPoint(Px(x + 2), Px(y + th))), dark);
        p.fillRect(QRect(QPoint(Px(x + tw), Px(y)), QPoint(Px(x + tw + 2), Px(y + th))), light);
        p.fillRect(QRect(QPoint(Px(x), Px(y + th)), QPoint(Px(x + tw), Px(y + th + 2))), light);
    }

    if (captions_ && !cell.caption.isEmpty()) {
        const QFontMetricsF fm(captionFont_);
        const double textWidth = units::PixelsToTwips(fm.horizontalAdvance(cell.caption));
        const double left = (tw - textWidth) / 2 + x;
        // The caption's top sits 80% of the way down the cell. drawText takes a baseline, hence
        // the ascent added below.
        const double top = 0.8 * th + y;
        p.setFont(captionFont_);
        p.setPen(QColor(0, 0, 255));
        p.drawText(QPointF(left / units::kTwipsPerPixel, top / units::kTwipsPerPixel + fm.ascent()), cell.caption);
    }
}

void ThumbnailCanvas::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // The Button colour behind the cells fills only the damaged area, as the opaque-paint
    // attribute requires.
    p.fillRect(e->rect(), palette().color(QPalette::Button));
    int first = 0, last = -1;
    VisibleCells(first, last);
    // Cells outside the dirty rectangle are skipped, so SetCell's update repaints one cell.
    for (int i = first; i <= last; ++i)
        if (CellRectPixels(i).intersects(e->rect())) paintCell(p, i);
    if (selection_.visible) {
        QPen pen(selection_.color, kSelectionPen);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The outline lies inside the frame's rectangle.
        const QRect r = SelectionRectPixels();
        // A 3-pixel pen is centred on its path. Insetting by 1.5 puts the stroke's outer edge on
        // the rectangle's edge.
        p.drawRect(QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5));
    }
}

QImage ThumbnailCanvas::Snapshot() {
    QImage img(size(), QImage::Format_RGB32);
    // The image goes through the same paintEvent as the screen.
    render(&img);
    return img;
}

void ThumbnailCanvas::mousePressEvent(QMouseEvent* e) {
    // Subtracting top_, which is 0 or below, turns view y into grid y: view y 0 at top_ -3000
    // gives 3000.
    emit mouseDown(vb::ButtonCode(e->button()), vb::ShiftCodeOf(e->modifiers()),
                   units::PixelsToTwips(e->position().x()), units::PixelsToTwips(e->position().y()) - top_);
}

void ThumbnailCanvas::mouseMoveEvent(QMouseEvent* e) {
    emit mouseMove(vb::ButtonsCode(e->buttons()), vb::ShiftCodeOf(e->modifiers()),
                   units::PixelsToTwips(e->position().x()), units::PixelsToTwips(e->position().y()) - top_);
}

void ThumbnailCanvas::wheelEvent(QWheelEvent* e) {
    // 120 units is one wheel notch. The remainder is kept, so small touchpad deltas add up: 60
    // then 90 gives one step and leaves 30. A negative sum keeps its sign through %, and the
    // negation makes a downward turn positive.
    wheelRest_ += e->angleDelta().y();
    const int steps = wheelRest_ / 120;
    wheelRest_ %= 120;
    if (steps != 0) emit wheelSteps(-steps);
    e->accept();
}

void ThumbnailCanvas::resizeEvent(QResizeEvent*) {
    // Column count and visible rows depend on the size, so listeners recompute them.
    emit viewChanged();
}
