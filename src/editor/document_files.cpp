/*
 * Reads document files, writes them through the rich text box, and settles their encoding before
 * any save. The two writers differ only in the flag given to SaveFile. Every save goes through
 * AgreeOnEncoding, which first lets a document the editor made take the encoding its text
 * declares, then offers UTF-8 when characters would not fit. Failures reach the user through the
 * two report functions.
 */
#include "editor/document_files.h"

#include "editor/editor_window.h"
#include "platform/atomic_file.h"
#include "platform/common_dialog.h"
#include "platform/msgbox.h"
#include "platform/record_file.h"
#include "platform/regular_file.h"
#include "platform/rich_text_box.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

namespace document_files {

bool Read(const QString& path, DecodedDocument& out, QString& error) {
    QByteArray bytes;
    if (!regular_file::ReadAll(path, bytes, &error)) return false;
    // The bytes become text, encoding and format in DecodeDocument; a read failure returns before
    // out is touched.
    out = DecodeDocument(bytes);
    return true;
}

bool WriteLines(RichTextBox* box, const QString& path, QString& error) {
    return box->SaveFile(path, &error, true);
}

bool WriteTextBox(RichTextBox* box, const QString& path, QString& error) {
    return box->SaveFile(path, &error, false);
}

void TakeDeclaredEncoding(RichTextBox* box) {
    if (!box->Format.followsDeclaration) return;
    // Only the start of the text can declare it: the lines up to the reach, not a copy of the whole text.
    QString head;
    // The loop stops only once head has reached kDeclarationReach, so the last line taken may
    // carry it past the reach; each block adds its own '\n'.
    for (QTextBlock b = box->document()->begin(); b.isValid() && head.size() < kDeclarationReach; b = b.next())
        head += b.text() + u'\n';
    box->Format = FollowDeclaration(head, box->Format);
}

bool AgreeOnEncoding(RichTextBox* box) {
    TakeDeclaredEncoding(box);
    const QString refused = box->UnencodableCharacters();
    if (refused.isEmpty()) return true;
    QStringList shown;
    // Each refused character is shown with its code as four upper-case hex digits: code 945 gives
    // "3b1", padded to "03B1", shown as U+03B1.
    for (const QChar c : refused) {
        const QString code = QString::number(c.unicode(), 16).rightJustified(4, u'0').toUpper();
        shown << QStringLiteral("\"%1\" (U+%2)").arg(c, code);
    }
    const QString prompt = QStringLiteral("The document's character set (Windows-1252) cannot hold these "
                                          "characters: %1.\n\nSave the document as UTF-8 instead?\n"
                                          "(No: the document is not saved and stays changed.)")
                               .arg(shown.join(QStringLiteral(", ")));
    const int answer = MsgBox(prompt, vb::vbYesNo + vb::vbQuestion, QStringLiteral("Question"));
    if (answer != vb::vbYes) return false;
    box->Format.encoding = DocumentFormat::Encoding::Utf8;
    box->Format.byteOrderMark = false;
    // With followsDeclaration cleared, a later TakeDeclaredEncoding returns at once, so a
    // declaration in the text cannot take the box back off UTF-8.
    box->Format.followsDeclaration = false; // the user's choice stands
    return true;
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
    // A dialog that closes with a file title of blanks only counts as cancelled.
    return dlg.ShowSave(parent) && !TrimBlanks(dlg.FileTitle).isEmpty();
}

bool SaveLines(frmHTMLChild* w, const QString& path) {
    // A No to the UTF-8 question ends the save here: nothing is written and no failure is
    // reported.
    if (!AgreeOnEncoding(w->txthtml)) return false;
    QString error;
    if (WriteLines(w->txthtml, path, error)) return true;
    ReportWriteFailure(path, error);
    return false;
}

bool SaveTextBox(frmHTMLChild* w, const QString& path) {
    if (!AgreeOnEncoding(w->txthtml)) return false;
    QString error;
    if (WriteTextBox(w->txthtml, path, error)) return true;
    ReportWriteFailure(path, error);
    return false;
}

} // namespace document_files
