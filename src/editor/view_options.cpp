// The view-options strip: the three tag-colouring switches, the active document's font size and the
// strength of the tag colours.
#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "platform/picture_box.h"
#include "platform/rich_text_box.h"
#include "shell/main_window.h"
#include "shell/preferences.h"

#include <QTextCursor>
#include <cmath>

namespace {

constexpr int kCell = 24;

// The raised look of a cell: white above and left, grey below and right.
void drawRaisedFrame(PictureBox* strip, int x0) {
    const QColor light(255, 255, 255), shade(150, 150, 150);
    strip->Line(x0, 0, x0 + kCell, 0, light);
    strip->Line(x0, 0, x0, kCell, light);
    strip->Line(x0 + kCell, 0, x0 + kCell, kCell, shade);
    strip->Line(x0, kCell, x0 + kCell, kCell, shade);
}

// The whole text takes the new size through the text box's font (no size is stored per character,
// so a later font change, such as the preferences', still reaches all of it); the caret ends at the
// start of the text.
void setDocumentFontSize(RichTextBox* t, double points) {
    if (!(points > 0)) return; // a size the text box cannot take is skipped
    t->setSelStart(0);
    t->setFontSize(points);
}

} // namespace

void mdiMain::picHtmlTextOptions_MouseUp(int, int, double x, double) {
    const int cell = static_cast<int>(std::trunc(x / kCell));
    const int x0 = kCell * cell + 1;
    drawRaisedFrame(picHtmlTextOptions, x0);

    switch (cell) {
    case 0:
    case 1:
    case 2: {
        uint8_t& mode = HighlightModes[cell + 1];
        const bool on = mode == 0;
        picHtmlTextOptions->Box(x0 + 1, 1, x0 + 22, 22, on ? QColor(80, 0, 0) : picHtmlTextOptions->BackColor(), false);
        mode = on ? 1 : 0;
        break;
    }
    case 3:
    case 4:
    case 5: {
        if (!AnyEditorOpen()) return;
        frmHTMLChild* w = EditorWindows(ActiveEditorIndex);
        if (!w) break;
        RichTextBox* t = w->txthtml;
        const double s = t->FontSize();
        const double n = cell == 3 ? Prefs.EditorFontSize : cell == 4 ? s + 1.25 : s - 1.25;
        setDocumentFontSize(t, n);
        break;
    }
    case 6:
        if (!AnyEditorOpen()) return;
        if (TagColorLevels.Red <= 245) {
            TagColorLevels.Red += 10;
            TagColorLevels.Green += 10;
            TagColorLevels.Blue += 10;
            TagColorLevels.Grey += 10;
        }
        return;
    case 7:
        if (!AnyEditorOpen()) return;
        if (TagColorLevels.Red >= 40) {
            TagColorLevels.Red -= 10;
            TagColorLevels.Green -= 10;
            TagColorLevels.Blue -= 10;
            TagColorLevels.Grey -= 10;
        }
        return;
    default:
        break;
    }

    if (CountOpenEditors() > 0) {
        if (frmHTMLChild* w = EditorWindows(ActiveEditorIndex)) {
            w->rtfLineNumber->setFontSize(w->txthtml->FontSize());
            w->LayOutLineNumberColumn();
        }
    }
}
