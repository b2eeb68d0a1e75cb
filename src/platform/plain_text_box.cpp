/*
 * Accepts a paste or drop only from a non-null source that has text; insertFromMimeData repeats
 * that check itself before the base handler runs.
 */
#include "platform/plain_text_box.h"

#include <QMimeData>

PlainTextBox::PlainTextBox(QWidget* parent) : QPlainTextEdit(parent) {}

bool PlainTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return source && source->hasText();
}

void PlainTextBox::insertFromMimeData(const QMimeData* source) {
    if (!canInsertFromMimeData(source)) return;
    QPlainTextEdit::insertFromMimeData(source);
}
