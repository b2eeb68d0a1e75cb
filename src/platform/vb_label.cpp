/*
 * Makes a label act as a button: a left press followed by a left release inside its rectangle
 * emits clicked inside a HandlerScope for the label, and every pointer move is passed on as button
 * and shift codes.
 */
#include "platform/vb_label.h"

#include "platform/form.h"
#include "platform/vb_events.h"

#include <QMouseEvent>

VbLabel::VbLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setMouseTracking(true);
}

void VbLabel::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton;
    QLabel::mousePressEvent(e);
}

void VbLabel::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    // A release outside the label, or a release that follows a right press, is not a click.
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    if (!click) return;
    HandlerScope running(this);
    emit clicked();
}

void VbLabel::mouseMoveEvent(QMouseEvent* e) {
    QLabel::mouseMoveEvent(e);
    emit mouseMove(vb::ButtonsCode(e->buttons()), vb::ShiftCodeOf(e->modifiers()), e->position().x(),
                   e->position().y());
}
