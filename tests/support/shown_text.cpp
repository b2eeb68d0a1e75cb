/*
 * Turns tooltip, caption and window-title inputs into the text Qt shows, each function independent
 * of the others.
 */
#include "shown_text.h"

#include <QTextDocument>
#include <QWidget>
#include <QWindow>

namespace shown_text {

QString ToolTip(const QString& tip) {
    if (!Qt::mightBeRichText(tip)) return tip;
    QTextDocument doc;
    doc.setHtml(tip);
    return doc.toPlainText();
}

QString Caption(const QString& caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // '&' steps to the next character, so "&&" keeps one '&' and a final '&' stays.
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        shown += caption[i];
    }
    return shown;
}

QString Title(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle ? handle->title() : QString();
}

} // namespace shown_text
