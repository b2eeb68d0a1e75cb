#include "editor/document_files.h"

#include "editor/editor_window.h"
#include "platform/atomic_file.h"
#include "platform/common_dialog.h"
#include "platform/msgbox.h"
#include "platform/record_file.h"
#include "platform/rich_text_box.h"

#include <QFile>
#include <QFileInfo>

namespace document_files {

bool Read(const QString& path, DecodedDocument& out, QString& error) {
    if (QFileInfo(path).isDir()) {
        error = QStringLiteral("It is a folder, not a file.");
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = f.errorString();
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        error = f.errorString();
        return false;
    }
    out = DecodeDocument(bytes);
    return true;
}

QString WithFinalLineEnd(const QString& text) {
    return text.endsWith(u'\n') ? text : text + u'\n';
}

bool WriteLines(const QString& path, const QString& text, const DocumentFormat& format, QString& error) {
    return atomic_file::Replace(path, EncodeDocument(WithFinalLineEnd(text), format), &error);
}

bool WriteTextBox(RichTextBox* box, const QString& path, QString& error) {
    return box->SaveFile(path, &error);
}

void SetUpOpenDialog(CommonDialog& dlg) {
    dlg.DialogTitle = QStringLiteral("Open html file");
    dlg.Filter = kDocumentFilter;
}

void SetUpSaveDialog(CommonDialog& dlg) {
    dlg.DialogTitle = QStringLiteral("Save html file");
    dlg.Filter = kDocumentFilter;
}

void ReportReadFailure(const QString& path, const QString& reason) {
    MsgBox(QStringLiteral("The file \"%1\" could not be opened:\n%2").arg(path, reason), vb::vbExclamation,
           QStringLiteral("Open html file"));
}

void ReportWriteFailure(const QString& path, const QString& reason) {
    MsgBox(QStringLiteral("The file \"%1\" could not be saved:\n%2\nThe document stays unsaved.").arg(path, reason),
           vb::vbExclamation, QStringLiteral("Save html file"));
}

int AskSaveQuestion() {
    return MsgBox(QStringLiteral("Do you want to save this file?"), vb::vbYesNoCancel, QStringLiteral("Question"));
}

bool ChooseSavePath(CommonDialog& dlg, QWidget* parent) {
    SetUpSaveDialog(dlg);
    return dlg.ShowSave(parent) && !TrimBlanks(dlg.FileTitle).isEmpty();
}

bool SaveLines(frmHTMLChild* w, const QString& path) {
    QString error;
    if (WriteLines(path, w->txthtml->Text(), w->txthtml->Format, error)) return true;
    ReportWriteFailure(path, error);
    return false;
}

bool SaveTextBox(frmHTMLChild* w, const QString& path) {
    QString error;
    if (WriteTextBox(w->txthtml, path, error)) return true;
    ReportWriteFailure(path, error);
    return false;
}

} // namespace document_files
