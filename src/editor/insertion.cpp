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
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

bool ReplaceSelection(const QString& text) {
    RichTextBox* box = ActiveTextBox();
    if (!box) return false;
    // The control's own change signal marks the document changed, as for typing.
    box->setSelText(ToControlLineEnds(text));
    return true;
}

} // namespace insertion
