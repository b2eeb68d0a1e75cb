#pragma once
// Save and Save All, shared by the File menu and the file strip, which differ in small ways.

#include "editor/document_files.h"

#include <cstdint>

class frmHTMLChild;

namespace document_commands {

// Save: the question, then the line writer into the document's file, or into a path chosen in the
// save dialog for a document without one. Paths are used exactly: the caption as it stands, the chosen
// path as the dialog delivered it (on Linux a blank at either end is part of a file's name).
void SaveActiveDocument();

// A document writer: false when the document was not written (reported).
using DocumentWriter = bool (*)(frmHTMLChild* w, const QString& path);

// Save without the question: the document of the editor in slot into its file by named, or into a path
// chosen in the save dialog by unnamed. False when the dialog was cancelled or the write failed
// (reported).
bool SaveDocument(frmHTMLChild* w, int16_t slot, DocumentWriter named = document_files::SaveLines,
                  DocumentWriter unnamed = document_files::SaveLines);

// Save All: every named document by the text-box writer without asking, every unsaved one asked.
// treeAfterEachUnsaved: the open-files tree follows each unsaved document saved or declined (the file
// strip) instead of being rebuilt once at the end (the menu).
void SaveAllDocuments(bool treeAfterEachUnsaved);

} // namespace document_commands
