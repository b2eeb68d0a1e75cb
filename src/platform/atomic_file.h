#pragma once
// Replacing a whole file without ever losing the old one.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class QIODevice;

namespace atomic_file {

// Writes the bytes to a temporary file beside path and renames it over path. On any failure (the
// folder cannot be written, the disk is full) the old file stays whole, false is returned and error
// says why in the system's words ("No space left on device"; the reason only: the caller names the
// file). The new file keeps the old one's mode, and its owner and group where this user may give them.
// The bytes go unbuffered to the temporary file and are synced before the rename, so that no failed
// write can end in a cut-short file in the old one's place; the folder is synced after the rename, so
// that a power loss cannot bring the old file back.
bool Replace(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// As Replace for a document the user saves, with the bytes written by write in pieces (so that no whole
// copy of a large file is held; write returns false when a piece could not be written). The file is
// written in place instead, under its own owner, group, mode and rights, when a new file would not be
// the same file: when it has further hard links (which a new file would leave on the old contents), when
// its owner or group could not be kept (another user's file in a shared or sticky folder: written when it
// is writable, refused like any write when not), and when the folder cannot take the temporary file (a
// read-only folder) but the file itself may be written. A synced copy of the old contents then waits in
// the user's state folder (StateFolder) until the new contents are synced; when the program is stopped
// before that, InterruptedSaves names it at the next start. A failure puts the old contents back, so
// that the file is as it was, and removes the copy; where they could not be put back, the copy stays and
// error names it after the reason.
bool ReplaceDocument(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error = nullptr);

// A copy of a document's old contents that a write in place left behind when it was cut off.
struct KeptCopy {
    QString document; // the document that was being written
    QString copy;     // the copy of its contents before that write
};
// The copies in the state folder of writes in place that never ended (the program or the machine
// stopped), each handed out once: a later call no longer lists it, and the copy itself stays where it is.
QList<KeptCopy> InterruptedSaves();

// Writes bytes as a fresh file at path (mode 0600), for a folder that others may share (a sticky
// temporary folder): the name is never followed as a link, so nobody can make the write land in a file
// of their choosing. An old file of ours there is removed first; a link, a file of another user or
// anything but a regular file is refused, and so is a name that someone else takes between the removal
// and the creation. The written bytes are synced; a write that fails removes what it made. False with
// the reason in error.
bool CreateFresh(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace atomic_file
