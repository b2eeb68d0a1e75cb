// The main window's document commands: open (dialog, drop, command line), save, save as, save all, and
// the clipboard commands of the Edit menu.
#include "editor/document_files.h"
#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "editor/new_editor_steps.h"
#include "editor/open_files_tree.h"
#include "platform/msgbox.h"
#include "platform/picture_box.h"
#include "platform/record_file.h"
#include "platform/rich_text_box.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QMdiSubWindow>

namespace {

frmHTMLChild* activeEditor() {
    return AnyEditorOpen() ? EditorWindows(ActiveEditorIndex) : nullptr;
}

// Reads the file and opens it in a new editor window. A file that cannot be read is named in a message
// and opens no window.
frmHTMLChild* openFile(const QString& readPath, const QString& caption, bool widen) {
    if (new_editor::RefuseWhenAllSlotsInUse()) return nullptr;
    DecodedDocument doc;
    QString error;
    if (!document_files::Read(readPath, doc, error)) {
        document_files::ReportReadFailure(readPath, error);
        return nullptr;
    }
    return new_editor::OpenInNewEditor(new_editor::Document{caption, doc.text, doc.format}, widen);
}

// Brings an editor window to the front of the others.
void bringToTop(frmHTMLChild* w) {
    if (QMdiSubWindow* sub = w->subWindow()) {
        sub->raise();
        if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    } else {
        w->raise();
    }
}

bool askSave() {
    return MsgBox(QStringLiteral("Do you want to save this file?"), vb::vbYesNoCancel, QStringLiteral("Question")) ==
           vb::vbYes;
}

// Shows the save dialog; false when it was cancelled or brought no file name.
bool chooseSavePath(CommonDialog& dlg) {
    document_files::SetUpSaveDialog(dlg);
    return dlg.ShowSave(&MainWindow()) && !TrimBlanks(dlg.FileTitle).isEmpty();
}

// The line writer into the path; on failure the user is told and nothing about the document changes.
bool writeLines(frmHTMLChild* w, const QString& path) {
    QString error;
    if (document_files::WriteLines(path, w->txthtml->Text(), w->txthtml->Format, error)) return true;
    document_files::ReportWriteFailure(path, error);
    return false;
}

bool writeTextBox(frmHTMLChild* w, const QString& path) {
    QString error;
    if (document_files::WriteTextBox(w->txthtml, path, error)) return true;
    document_files::ReportWriteFailure(path, error);
    return false;
}

} // namespace

void mdiMain::OpenFileInNewEditor(const QString& path) {
    const QString trimmed = TrimBlanks(path);
    if (openFile(trimmed, trimmed, true)) RefreshOpenFilesTree();
}

void mdiMain::mnuFileOpen_Click() {
    if (new_editor::RefuseWhenAllSlotsInUse()) return;
    document_files::SetUpOpenDialog(cdgFileOpen);
    if (!cdgFileOpen.ShowOpen(this) || cdgFileOpen.FileName.isEmpty()) return;
    const QString path = cdgFileOpen.FileName;
    if (openFile(path, path, false)) RefreshOpenFilesTree();
}

void mdiMain::MDIForm_OLEDragDrop(const QStringList& files) {
    if (!files.isEmpty()) openFile(files.first(), files.first(), false);
    RefreshOpenFilesTree();
}

void mdiMain::mnuFileSave_Click() {
    frmHTMLChild* w = activeEditor();
    if (!w) return;
    if (!askSave()) return;
    const int16_t slot = ActiveEditorIndex;
    const QString caption = TrimBlanks(w->Caption());
    if (caption != kUnsavedCaption) {
        if (!writeLines(w, caption)) return;
        EditorSlotFlags[2][slot] = 0;
        RefreshOpenFilesTree();
        return;
    }
    if (!chooseSavePath(cdgFileSave)) return;
    const QString path = cdgFileSave.FileName;
    if (!writeLines(w, path)) return;
    EditorSlotFlags[2][slot] = 0;
    w->setCaption(path);
    RefreshOpenFilesTree();
}

void mdiMain::mnuFileSaveAs_Click() {
    frmHTMLChild* w = activeEditor();
    if (!w) return;
    const int16_t slot = ActiveEditorIndex;
    const QString caption = TrimBlanks(w->Caption());
    cdgFileSave.FileName = caption == kUnsavedCaption ? QString() : caption;
    if (!chooseSavePath(cdgFileSave)) return;
    const QString path = cdgFileSave.FileName;
    // The caption names the new file only once the text is in it.
    if (!writeTextBox(w, TrimBlanks(path))) return;
    w->setCaption(path);
    EditorSlotFlags[2][slot] = 0;
    RefreshOpenFilesTree();
}

void mdiMain::mnuFileSaveAll_Click() {
    if (!AnyEditorOpen()) return;
    picLeft->setEnabled(false);
    for (int16_t slot = 1; slot <= kEditorSlotCount; ++slot) {
        if (EditorSlotFlags[1][slot] != 1) continue;
        frmHTMLChild* w = EditorWindows(slot);
        if (!w) continue;
        if (w->Caption() != kUnsavedCaption) {
            if (writeTextBox(w, TrimBlanks(w->Caption()))) EditorSlotFlags[2][slot] = 0;
        } else {
            bringToTop(w);
            QCoreApplication::processEvents();
            if (askSave() && chooseSavePath(cdgFileSave)) {
                const QString path = cdgFileSave.FileName;
                if (writeLines(w, path)) {
                    w->setCaption(TrimBlanks(path));
                    EditorSlotFlags[2][slot] = 0;
                }
            }
        }
        QCoreApplication::processEvents();
    }
    RefreshOpenFilesTree();
    picLeft->setEnabled(true);
}

// ---- clipboard

void mdiMain::mnuEditCut_Click() {
    frmHTMLChild* w = activeEditor();
    if (!w) return;
    QGuiApplication::clipboard()->setText(w->txthtml->SelText());
    w->txthtml->setSelText(QString());
    w->txthtml->setFocus();
}

void mdiMain::mnuEditCopy_Click() {
    frmHTMLChild* w = activeEditor();
    if (!w) return;
    QGuiApplication::clipboard()->setText(w->txthtml->SelText());
}

void mdiMain::mnuEditPaste_Click() {
    frmHTMLChild* w = activeEditor();
    if (!w) return;
    const QString text = QGuiApplication::clipboard()->text();
    // An empty clipboard leaves the selection as it is.
    if (!text.isEmpty()) w->txthtml->setSelText(text);
    w->txthtml->setFocus();
}

void mdiMain::mnuEditClearClipboard_Click() {
    QGuiApplication::clipboard()->clear();
}

// Select All belongs to the menu for its shortcut; it runs nothing.
void mdiMain::mnuEditSelectAll_Click() {}
