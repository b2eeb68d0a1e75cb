#pragma once
// Reading a document file and the two document writers. Both writers replace the file through a
// temporary file and a rename (atomic_file), so a failed save leaves the file on disk as it was, and
// both keep the document's own encoding and line ends.
#include "platform/document_text.h"

#include <QString>

class CommonDialog;
class QWidget;
class RichTextBox;
class frmHTMLChild;

namespace document_files {

// The filter of the open and save dialogs.
inline const QString kDocumentFilter =
    QStringLiteral("*.html|*.html|*.htm|*.htm|*.html and *.htm|*.html;*.htm|*.java|*.java|All files *.*|*.*");

// The fixed settings of the main window's open dialog ("Open html file") and save dialog ("Save html file").
void SetUpOpenDialog(CommonDialog& dlg);
void SetUpSaveDialog(CommonDialog& dlg);

// The whole file as a document. False, with the reason, when it cannot be read (missing, a folder,
// a FIFO or a device, no permission).
bool Read(const QString& path, DecodedDocument& out, QString& error);

// The line writer: the box's text as it is, with one line end added only when it does not already
// end with one.
bool WriteLines(RichTextBox* box, const QString& path, QString& error);

// The text-box writer: the box's whole text, nothing removed and nothing added.
bool WriteTextBox(RichTextBox* box, const QString& path, QString& error);

// A document the editor made takes the encoding that the start of its text declares now (a page from a
// template declares ISO-8859-1, written as Windows-1252); any other document keeps its own.
void TakeDeclaredEncoding(RichTextBox* box);

// First takes the declared encoding (TakeDeclaredEncoding). When the document's character set cannot hold
// every character of the box, asks whether to save it as UTF-8 instead (then the box's format becomes
// UTF-8 for good, whatever its text declares); false when the answer is No.
bool AgreeOnEncoding(RichTextBox* box);

// The messages naming the file and the reason.
void ReportReadFailure(const QString& path, const QString& reason);
void ReportWriteFailure(const QString& path, const QString& reason);

// The save question "Do you want to save this file?" (Yes, No, Cancel; title "Question"): the answer.
int AskSaveQuestion();
// Sets up and shows the save dialog; false when it was cancelled or brought no file name.
bool ChooseSavePath(CommonDialog& dlg, QWidget* parent);
// An editor window's document through the line writer or the text-box writer; a write that fails is
// reported to the user (false), and nothing about the document changes. A document whose character
// set cannot hold its text is written only as UTF-8, when the user agrees (AgreeOnEncoding).
bool SaveLines(frmHTMLChild* w, const QString& path);
bool SaveTextBox(frmHTMLChild* w, const QString& path);

} // namespace document_files
