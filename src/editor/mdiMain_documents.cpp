// The main window's document commands: open (dialog, drop, command line), save, save as, save all, and
// the clipboard commands of the Edit menu.
#include "editor/document_commands.h"
#include "editor/document_files.h"
#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "editor/new_editor_steps.h"
#include "editor/open_files_tree.h"
#include "platform/msgbox.h"
#include "platform/picture_box.h"
#include "platform/rich_text_box.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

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
    return new_editor::OpenInNewEditor(new_editor::Document{caption, doc.text, doc.format, doc.otherLineEnds}, widen);
}

// The document is saved: its changed flag cleared, as long as the window still holds the slot (events
// ran during the save; a window closed meanwhile may have left the slot to another document).
void markSaved(const frmHTMLChild* w, int16_t slot) {
    if (EditorStillOpen(w) && w->Slot() == slot) EditorSlotFlags[2][slot] = 0;
}

} // namespace

namespace document_commands {

void SaveActiveDocument() {
    frmHTMLChild* w = ActiveEditor();
    if (!w || document_files::AskSaveQuestion() != vb::vbYes) return;
    SaveDocument(w, ActiveEditorIndex);
}

bool SaveDocument(frmHTMLChild* w, int16_t slot, DocumentWriter named, DocumentWriter unnamed) {
    const QString caption = w->Caption();
    if (!IsUnsavedCaption(caption)) {
        if (!named(w, caption)) return false;
        markSaved(w, slot);
        RefreshOpenFilesTree();
        return true;
    }
    mdiMain& m = MainWindow();
    if (!document_files::ChooseSavePath(m.cdgFileSave, &m)) return false;
    const QString path = m.cdgFileSave.FileName;
    if (!unnamed(w, path)) return false;
    markSaved(w, slot);
    w->setCaption(path);
    RefreshOpenFilesTree();
    return true;
}

void SaveAllDocuments(bool treeAfterEachUnsaved) {
    if (!AnyEditorOpen()) return;
    mdiMain& m = MainWindow();
    m.picLeft->setEnabled(false);
    for (int16_t slot = 1; slot <= kEditorSlotCount; ++slot) {
        if (EditorSlotFlags[1][slot] != 1) continue;
        // Events run while the documents are visited: a window may close meanwhile.
        QPointer<frmHTMLChild> w = EditorWindows(slot);
        if (!w) continue;
        if (w->Caption() != kUnsavedCaption) {
            if (document_files::SaveTextBox(w, w->Caption())) markSaved(w, slot);
        } else {
            w->BringToTop();
            QCoreApplication::processEvents();
            if (!w) continue;
            const int answer = document_files::AskSaveQuestion();
            if (answer == vb::vbYes && w && document_files::ChooseSavePath(m.cdgFileSave, &m)) {
                const QString path = m.cdgFileSave.FileName;
                if (w && document_files::SaveLines(w, path)) {
                    w->setCaption(path);
                    markSaved(w, slot);
                    if (treeAfterEachUnsaved) RefreshOpenFilesTree();
                }
            } else if (answer == vb::vbNo && treeAfterEachUnsaved) {
                RefreshOpenFilesTree();
            }
        }
        QCoreApplication::processEvents();
    }
    if (!treeAfterEachUnsaved) RefreshOpenFilesTree();
    m.picLeft->setEnabled(true);
}

} // namespace document_commands

// The path exactly as the command line gave it: a blank at either end is part of a file's name.
void mdiMain::OpenFileInNewEditor(const QString& path) {
    if (openFile(path, path, true)) RefreshOpenFilesTree();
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
    document_commands::SaveActiveDocument();
}

void mdiMain::mnuFileSaveAs_Click() {
    frmHTMLChild* w = ActiveEditor();
    if (!w) return;
    const int16_t slot = ActiveEditorIndex;
    const QString caption = w->Caption();
    cdgFileSave.FileName = IsUnsavedCaption(caption) ? QString() : caption;
    if (!document_files::ChooseSavePath(cdgFileSave, this)) return;
    const QString path = cdgFileSave.FileName;
    // The caption names the new file only once the text is in it.
    if (!document_files::SaveTextBox(w, path)) return;
    w->setCaption(path);
    markSaved(w, slot);
    RefreshOpenFilesTree();
}

void mdiMain::mnuFileSaveAll_Click() {
    document_commands::SaveAllDocuments(false);
}

// ---- clipboard

void mdiMain::mnuEditCut_Click() {
    frmHTMLChild* w = ActiveEditor();
    if (!w) return;
    QGuiApplication::clipboard()->setText(w->txthtml->SelText());
    w->txthtml->setSelText(QString());
    w->txthtml->setFocus();
}

void mdiMain::mnuEditCopy_Click() {
    frmHTMLChild* w = ActiveEditor();
    if (!w) return;
    QGuiApplication::clipboard()->setText(w->txthtml->SelText());
}

void mdiMain::mnuEditPaste_Click() {
    frmHTMLChild* w = ActiveEditor();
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
