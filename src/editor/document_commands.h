#pragma once
// Save and Save All, shared by the File menu and the file strip, which differ in small ways.

#include "editor/document_files.h"

#include <cstdint>

class frmHTMLChild;

namespace document_commands {

// Save: the question, then the line writer into the document's file, or into a path chosen in the
// save dialog for a document without one. trimChosenPath: the chosen path is used without the blanks
// at its ends (the file strip) or as the dialog delivered it (the menu).
void SaveActiveDocument(bool trimChosenPath);

// A document writer: false when the document was not written (reported).
using DocumentWriter = bool (*)(frmHTMLChild* w, const QString& path);

// Save without the question: the document of the editor in slot into its file by named, or into a path
// chosen in the save dialog by unnamed. False when the dialog was cancelled or the write failed
// (reported).
bool SaveDocument(frmHTMLChild* w, int16_t slot, bool trimChosenPath, DocumentWriter named = document_files::SaveLines,
                  DocumentWriter unnamed = document_files::SaveLines);

// Save All: every named document by the text-box writer without asking, every unsaved one asked.
// treeAfterEachUnsaved: the open-files tree follows each unsaved document saved or declined (the file
// strip) instead of being rebuilt once at the end (the menu).
void SaveAllDocuments(bool treeAfterEachUnsaved);

} // namespace document_commands
