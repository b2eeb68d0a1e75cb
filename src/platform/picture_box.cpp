/*
 * Keeps an off-screen image that Cls, PSet, Line, Box, Print and PaintPicture draw on, and that
 * paintEvent copies inside an optional one-pixel border. ensureImage grows the image to the inner
 * size before each drawing, and never shrinks it. CurrentX and CurrentY place the next Print.
 * Mouse positions are moved into the image's coordinates before they are sent on.
 */
#include "platform/picture_box.h"

#include "platform/form.h"
#include "platform/vb_events.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), back_(palette().color(QPalette::Button)) {
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    ensureImage();
}

void PictureBox::setBorder(bool on) {
    border_ = on;
    ensureImage();
    update();
}

int PictureBox::ScaleWidth() const {
    // The border takes one pixel on either side: a box 100 wide with a border has 98 to draw on,
    // and never fewer than 0.
    return qMax(0, width() - (border_ ? 2 : 0));
}
int PictureBox::ScaleHeight() const {
    return qMax(0, height() - (border_ ? 2 : 0));
}

void PictureBox::ensureImage() {
    // At least 1 by 1, so the image is never null at zero size. A smaller widget keeps the larger
    // image and what lies outside its view.
    const QSize want(qMax(1, ScaleWidth()), qMax(1, ScaleHeight()));
    if (!image_.isNull() && image_.width() >= want.width() && image_.height() >= want.height()) return;
    // Growing keeps what was drawn, as the persistent drawing does.
    QImage grown(want.expandedTo(image_.size()), QImage::Format_RGB32);
    grown.fill(back_);
    // The picture goes first and the old drawing over it, so the new area shows the back colour
    // and the picture.
    if (!picture_.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, picture_);
    }
    if (!image_.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, image_);
    }
    image_ = grown;
}

void PictureBox::setBackColor(const QColor& c) {
    back_ = c;
    Cls();
}

void PictureBox::setPicture(const QImage& picture) {
    picture_ = picture;
    Cls();
}

void PictureBox::Cls() {
    ensureImage();
    // Fills the whole image, not just the visible part, so nothing drawn beyond the view comes
    // back on growing.
    image_.fill(back_);
    if (!picture_.isNull()) {
        QPainter p(&image_);
        p.drawImage(0, 0, picture_);
    }
    CurrentX = 0;
    CurrentY = 0;
    update();
}

void PictureBox::PSet(int x, int y, const QColor& c) {
    ensureImage();
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
    image_.setPixelColor(x, y, c);
    // The repaint rectangle is in widget coordinates, so it is shifted by the border.
    update(QRect(x + (border_ ? 1 : 0), y + (border_ ? 1 : 0), 1, 1));
}

void PictureBox::Line(int x1, int y1, int x2, int y2, const QColor& c, bool lastPixel) {
    ensureImage();
    // Bresenham; the end pixel only when asked for.
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    // dy is negative, so err starts at dx plus dy. For (0,0) to (3,1): dx 3, dy -1, err 2. The
    // steps go (0,0), (1,0), (2,1), then (3,1), which is set only when lastPixel is true.
    int err = dx + dy;
    int x = x1, y = y1;
    const QRgb rgb = c.rgb();
    for (;;) {
        const bool atEnd = x == x2 && y == y2;
        if (atEnd && !lastPixel) break;
        // Pixels off the image are skipped, but the walk goes on, so a line may start or end
        // outside it.
        if (x >= 0 && y >= 0 && x < image_.width() && y < image_.height()) image_.setPixel(x, y, rgb);
        if (atEnd) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    update();
}

void PictureBox::Box(int x1, int y1, int x2, int y2, const QColor& c, bool filled) {
    ensureImage();
    // Corners in either order; QRect::normalized() would move swapped corners one pixel inwards.
    const QRect r(QPoint(qMin(x1, x2), qMin(y1, y2)), QPoint(qMax(x1, x2), qMax(y1, y2)));
    if (filled) {
        QPainter p(&image_);
        p.fillRect(r, c);
    } else {
        Line(r.left(), r.top(), r.right(), r.top(), c);
        Line(r.left(), r.top(), r.left(), r.bottom(), c);
        Line(r.right(), r.top(), r.right(), r.bottom(), c);
        Line(r.left(), r.bottom(), r.right(), r.bottom(), c);
    }
    update();
}

void PictureBox::setPrintFont(const QFont& f) {
    printFont_ = f;
    hasPrintFont_ = true;
}

QFont PictureBox::printFont() const {
    // What the font leaves unset comes from the widget's, as it would had it been set on the widget.
    return hasPrintFont_ ? printFont_.resolve(font()) : font();
}

void PictureBox::Print(const QString& text) {
    ensureImage();
    QPainter p(&image_);
    const QFont f = printFont();
    p.setFont(f);
    p.setPen(fore_);
    const QFontMetricsF fm(f);
    // Unless FontTransparent is set, the text's own box is cleared to the back colour: the
    // string's advance wide, one font height tall.
    if (!FontTransparent) p.fillRect(QRectF(CurrentX, CurrentY, fm.horizontalAdvance(text), fm.height()), back_);
    // The baseline lies one ascent down, so CurrentY is the top of the text.
    p.drawText(QPointF(CurrentX, CurrentY + fm.ascent()), text);
    // The next Print starts at the left edge of the following line.
    CurrentX = 0;
    CurrentY += fm.height();
    update();
}

void PictureBox::PaintPicture(const QImage& img, double x, double y, double w, double h) {
    ensureImage();
    QPainter p(&image_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(x, y, w, h), img);
    update();
}

double PictureBox::TextWidth(const QString& text) const {
    return QFontMetricsF(printFont()).horizontalAdvance(text);
}

double PictureBox::TextHeight(const QString& text) const {
    // Lines are counted by '\n': "a\nb" is two font heights.
    const int lines = qMax<qsizetype>(1, text.count(u'\n') + 1);
    return QFontMetricsF(printFont()).height() * lines;
}

QColor PictureBox::Point(int x, int y) const {
    // A point outside the image gives an invalid colour.
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return QColor();
    return image_.pixelColor(x, y);
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int o = border_ ? 1 : 0;
    // WA_OpaquePaintEvent keeps Qt from clearing the widget, so the area is filled here before
    // only the visible part of the image is copied.
    p.fillRect(rect(), back_);
    p.drawImage(o, o, image_, 0, 0, ScaleWidth(), ScaleHeight());
    // Dark on the top and left, light on the bottom and right, for a sunken edge.
    if (border_) {
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(0, 0, width() - 1, 0);
        p.drawLine(0, 0, 0, height() - 1);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(width() - 1, 0, width() - 1, height() - 1);
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
    }
}

void PictureBox::resizeEvent(QResizeEvent*) {
    // The image grows before resized is sent, so handlers that draw on it have the room.
    ensureImage();
    emit resized();
}

QPoint PictureBox::inner(const QPointF& p) const {
    const int o = border_ ? 1 : 0;
    return QPoint(static_cast<int>(p.x()) - o, static_cast<int>(p.y()) - o);
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
    HandlerScope running(this);
    pressInside_ = true;
    const QPoint q = inner(e->position());
    emit mouseDown(vb::ButtonCode(e->button()), vb::ShiftCodeOf(e->modifiers()), q.x(), q.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent* e) {
    const QPoint q = inner(e->position());
    emit mouseMove(vb::ButtonsCode(e->buttons()), vb::ShiftCodeOf(e->modifiers()), q.x(), q.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    HandlerScope running(this);
    const QPoint q = inner(e->position());
    emit mouseUp(vb::ButtonCode(e->button()), vb::ShiftCodeOf(e->modifiers()), q.x(), q.y());
    // Clicked only when the press began on this widget and the release is inside it.
    if (pressInside_ && rect().contains(e->position().toPoint())) emit clicked();
    pressInside_ = false;
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* e) {
    HandlerScope running(this);
    // A double click also counts as a press, so mouseDown comes before doubleClicked.
    mousePressEvent(e);
    emit doubleClicked();
}

void PictureBox::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    emit gotFocus();
}

void PictureBox::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    emit lostFocus();
}
