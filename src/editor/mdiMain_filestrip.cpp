// The file strip of the left bar (New, Open, Save, Save All, Print, Cut, Copy, Paste, Find, Preview)
// and the print command of the File menu.
#include "editor/document_commands.h"
#include "editor/document_files.h"
#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "editor/frmNewEditorWindow.h"
#include "editor/frmSearch.h"
#include "editor/new_editor_steps.h"
#include "editor/open_files_tree.h"
#include "editor/printing.h"
#include "platform/msgbox.h"
#include "platform/picture_box.h"
#include "platform/rich_text_box.h"
#include "platform/vb_events.h"
#include "platform/vb_math.h"
#include "shell/main_window.h"

#include <QCoreApplication>
#include <QPointer>
#include <cmath>

namespace {

using vb::DoEvents;

// Open File: a file chosen in the open dialog in a new editor window, laid out by the editor window's
// own rule.
void OpenCell(mdiMain& m) {
    if (new_editor::RefuseWhenAllSlotsInUse()) return;
    document_files::SetUpOpenDialog(m.cdgFileOpen);
    if (!m.cdgFileOpen.ShowOpen(&m) || m.cdgFileOpen.FileName.isEmpty()) return;
    const QString path = m.cdgFileOpen.FileName;
    // The file is read before a slot is claimed: a file that cannot be read opens no window.
    DecodedDocument doc;
    QString error;
    if (!document_files::Read(path, doc, error)) {
        document_files::ReportReadFailure(path, error);
        return;
    }
    QPointer<frmHTMLChild> w = new_editor::ClaimFirstFreeSlot();
    if (!w) return;
    new_editor::ApplyEditorFont(w);
    w->SetDocumentText(doc.text, doc.format, doc.otherLineEnds);
    w->setCaption(path);

    RichTextBox* text = w->txthtml;
    text->move(51, text->y());
    DoEvents();
    if (w) text->move(text->x(), -1);
    DoEvents();
    if (w) text->resize(text->width(), std::max(0, w->ScaleHeight() + 2));
    DoEvents();
    if (w) text->resize(std::max(0, w->ScaleWidth() - 50), text->height());
    DoEvents();
    if (w) text->update();
    const QString numbers = frmHTMLChild::LineNumberText(0, 200);
    DoEvents();
    if (w) {
        RichTextBox* column = w->rtfLineNumber;
        column->setFontSize(text->FontSize());
        DoEvents();
        if (w) column->move(-1, column->y());
        DoEvents();
        if (w) column->setGeometry(column->x(), 2, column->width(), std::max(0, w->ScaleHeight() - 16));
        DoEvents();
        if (w) column->resize(54, column->height());
        DoEvents();
        if (w) column->setText(numbers);
        DoEvents();
        if (w) w->LayOutLineNumberColumn(); // its rows level with the text's, its numbers whole
    }
    RefreshOpenFilesTree();
}

} // namespace

void mdiMain::picLeft_MouseUp(int, int, double, double y) {
    if (y <= 2) return;
    switch (static_cast<int>(std::trunc(y / 24.0)) + 1) {
    case 1:
        ShowNewEditorWindow();
        break;
    case 2:
        OpenCell(*this);
        break;
    case 3:
        document_commands::SaveActiveDocument();
        break;
    case 4:
        document_commands::SaveAllDocuments(true);
        break;
    case 5:
        mnuFilePrint_Click();
        break;
    case 6:
        mnuEditCut_Click();
        break;
    case 7:
        mnuEditCopy_Click();
        break;
    case 8:
        mnuEditPaste_Click();
        break;
    case 9:
        OpenSearchWindow();
        break;
    case 10:
        mnuFileShowPreview_Click();
        break;
    default:
        break;
    }
    // Save All disables the strip while it runs; whatever ran, the strip is usable again.
    picLeft->setEnabled(true);
}

void mdiMain::mnuFilePrint_Click() {
    frmHTMLChild* w = ActiveEditor();
    if (!w) return;
    cdgPrint.Flags = w->txthtml->SelText().isEmpty() ? cdl::PDAllPages : cdl::PDSelection;
    if (!cdgPrint.ShowPrinter(this)) return;
    const int flags = cdgPrint.Flags;
    if (flags != cdl::PDSelection && flags != cdl::PDAllPages) {
        MsgBox(QStringLiteral("Only the whole text or the selection can be printed."), vb::vbInformation,
               QStringLiteral("Print"));
        return;
    }
    QPointer<frmHTMLChild> editor = w;
    for (int copy = 1; copy <= cdgPrint.Copies; ++copy) {
        if (!editor) return;
        // Text and size are read anew for every copy: events run while a copy prints.
        const QString text = flags == cdl::PDSelection ? editor->txthtml->SelText() : editor->txthtml->Text();
        const auto size = static_cast<int16_t>(vb::RoundHalfEven(editor->txthtml->FontSize()));
        QString reason;
        if (!PrintText(text, size, &reason)) {
            // The next copies would meet the same printer: one message says why printing stopped.
            MsgBox(QStringLiteral("The document could not be printed.\n%1").arg(reason), vb::vbExclamation,
                   QStringLiteral("Print"));
            return;
        }
    }
}
