#include "platform/exact_text.h"

#include <QTextDocument>
#include <QWidget>

namespace {
const QString kMarker = QStringLiteral("[*]");
const QString kDoubled = QStringLiteral("[*][*]");

// The form of a title that Qt shows as the text itself.
QString titleForm(const QString& title) {
    // Qt shows a doubled marker as one marker and takes a single one away.
    QString form = title;
    return form.replace(kMarker, kDoubled);
}

} // namespace

namespace exact_text {

void SetTitle(QWidget* window, const QString& title) {
    window->setWindowTitle(titleForm(title));
}

QString TitleOf(const QWidget* window) {
    // Every marker in a title set here is doubled, and no other marker can appear between the pairs.
    QString title = window->windowTitle();
    return title.replace(kDoubled, kMarker);
}

QString ToolTip(const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

QString Caption(const QString& text) {
    QString caption = text;
    return caption.replace(u'&', QStringLiteral("&&"));
}

} // namespace exact_text
