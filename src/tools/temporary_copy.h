#pragma once
// Writing the preview's temporary copy into a folder that others may share (a sticky temporary
// folder): the name is never followed as a link, and a file of that name that is not our own is left
// alone, so that nobody can make the preview overwrite a file through a planted link.
#include <QByteArray>
#include <QString>

namespace temporary_copy {

// Writes bytes as a fresh file at path (mode 0600). An old copy of ours there is removed first; a
// link, a file of another user or anything but a regular file is refused, and so is a name that
// someone else takes between the removal and the creation. The written bytes are synced; a write that
// fails removes what it made. False with the reason in error.
bool WriteFresh(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace temporary_copy
