#include "platform/vb_label.h"

#include "platform/vb_events.h"

#include <QMouseEvent>

VbLabel::VbLabel(const QString& text, QWidget* parent) : QLabel(text, parent) { setMouseTracking(true); }

void VbLabel::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton;
    QLabel::mousePressEvent(e);
}

void VbLabel::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
    pressed_ = false;
}

void VbLabel::mouseMoveEvent(QMouseEvent* e) {
    QLabel::mouseMoveEvent(e);
    emit mouseMove(vb::ButtonsCode(e->buttons()), vb::ShiftCodeOf(e->modifiers()), e->position().x(), e->position().y());
}
