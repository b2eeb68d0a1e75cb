#pragma once
// Replacing a whole file without ever losing the old one.
#include <QByteArray>
#include <QString>

namespace atomic_file {

// Writes the bytes to a temporary file beside path and renames it over path. On any failure (the
// folder cannot be written, the disk is full) the old file stays whole, false is returned and error
// says why. QSaveFile::commit() alone is not enough: it still renames when its last buffered bytes
// could not be written, leaving a cut-short file in the old one's place; the flush is checked first.
bool Replace(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace atomic_file
