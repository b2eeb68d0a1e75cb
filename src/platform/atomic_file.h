#pragma once
// Replacing a whole file without ever losing the old one.
#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

namespace atomic_file {

// Writes the bytes to a temporary file beside path and renames it over path. On any failure (the
// folder cannot be written, the disk is full) the old file stays whole, false is returned and error
// says why (the reason only: the caller names the file). QSaveFile::commit() alone is not enough: it
// still renames when its last buffered bytes could not be written, leaving a cut-short file in the old
// one's place; the flush is checked first.
bool Replace(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// As Replace for a document the user saves, with the bytes written by write in pieces (so that no whole
// copy of a large file is held; write returns false when a piece could not be written). When the folder
// cannot take the temporary file (a read-only folder) but the file itself may be written, the file is
// written in place instead; a failure is still reported.
bool ReplaceDocument(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error = nullptr);

} // namespace atomic_file
