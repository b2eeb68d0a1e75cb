#include "editor/insertion.h"

#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "platform/rich_text_box.h"

namespace insertion {

RichTextBox* ActiveTextBox() {
    frmHTMLChild* w = AnyEditorOpen() ? ActiveEditor() : nullptr;
    return w ? w->txthtml : nullptr;
}

QString ToControlLineEnds(const QString& text) {
    if (!text.contains(QLatin1Char('\r'))) return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            out += QLatin1Char('\n');
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
        } else {
            out += c;
        }
    }
    return out;
}

bool ReplaceSelection(const QString& text) {
    RichTextBox* box = ActiveTextBox();
    if (!box) return false;
    // The control's own change signal marks the document changed, as for typing.
    box->setSelText(ToControlLineEnds(text));
    return true;
}

} // namespace insertion
