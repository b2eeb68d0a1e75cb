// The entry points of the frameset assistant, the colour windows and the tag toolbar.
#include "assistants/assistants.h"

#include "assistants/frmColors.h"
#include "assistants/frmFontcolors.h"
#include "assistants/frmInsertFrame.h"
#include "assistants/tag_toolbar.h"
#include "editor/editor_registry.h"
#include "editor/insertion.h"
#include "platform/form.h"
#include "platform/picture_box.h"
#include "platform/rich_text_box.h"
#include "platform/units.h"
#include "shell/main_window.h"

#include <QComboBox>
#include <QPalette>

namespace assistants {

void ShowInsertFrame() {
    ShowModalAndUnload<frmInsertFrame>(nullptr);
}

void ShowColorWindow() {
    FormHolder<frmColors>& holder = Forms<frmColors>::holder();
    frmColors* w = holder.get();
    w->exec();
    // OK only hides the window; every other way out unloads it.
    if (holder.ifLoaded() == w && w->UnloadRequested()) holder.Unload();
}

void UnloadColorWindow() {
    Forms<frmColors>::holder().Unload();
}

void ShowFontColors() {
    if (!MainWindowLoaded() || !MainWindow().isEnabled()) return;
    ShowModalAndUnload<frmFontcolors>(nullptr);
}

void UnloadFontColors() {
    Forms<frmFontcolors>::holder().Unload();
}

void SetFontColorBoxColor(const QColor& c) {
    if (!MainWindowLoaded()) return;
    QComboBox* box = MainWindow().picFontColor;
    QPalette p = box->palette();
    p.setColor(QPalette::Button, c);
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Window, c);
    box->setPalette(p);
    box->setAutoFillBackground(true);
}

QColor FontColorBoxColor() {
    if (!MainWindowLoaded()) return QColor();
    return MainWindow().picFontColor->palette().color(QPalette::Button);
}

void TagToolbar_MouseUp(double x) {
    const int cell = tag_toolbar::CellAt(x);
    RichTextBox* box = insertion::ActiveTextBox();
    if (!box) return;
    const int s = box->SelStart();
    const int n = box->SelLength();
    mdiMain& m = MainWindow();
    switch (cell) {
    case 1:
        tag_toolbar::WrapSelection(box, s, n,
                                   tag_toolbar::FontTags(m.cboFontStyle->currentText(), m.cboFontsize->currentText(),
                                                         m.cboFontsize->currentIndex(), m.picColor->BackColor()));
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        tag_toolbar::WrapSelection(box, s, n, tag_toolbar::FormatTags(cell));
        break;
    case 10: // the link assistant: ShowInsertHyperlink()
        break;
    case 11: // the image assistant: ShowInsertImage()
        break;
    case 12: // the horizontal-rule assistant: ShowInsertHorRule()
        break;
    case 13: // the list assistant, unsorted: ShowInsertList(0)
        break;
    case 14: // the list assistant, sorted: ShowInsertList(1)
        break;
    case 15: // the table assistant: ShowInsertTable()
        break;
    case 16:
        ShowInsertFrame();
        break;
    case 17: // the meta-tag assistant: ShowInsertMetaTags()
        break;
    default:
        break;
    }
    // Also after an assistant has closed: the editor may have been closed meanwhile.
    if (RichTextBox* active = insertion::ActiveTextBox()) active->setFocus();
}

} // namespace assistants
