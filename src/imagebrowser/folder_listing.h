#pragma once
// The subfolders of one folder as the folder tree lists them: folders only, "." and ".." left out,
// and every folder whose name holds the word TEMPORARY (in any letter case) left out; sorted by the
// character codes of their names, so upper-case names come before lower-case ones. And the files of a
// folder as the file list shows them.
#include <QFileInfoList>
#include <QList>
#include <QString>

struct DirectoryEntry {
    QString Name; // as the system lists it, never trimmed
    QString Path; // the listed folder's path, the name and a "/": the folder's full path

    bool operator==(const DirectoryEntry&) const = default;
};

namespace folder_listing {

bool IsExcluded(const QString& name);

// path ends in "/". A folder that cannot be read lists nothing. Hidden folders are listed like any other.
// The process's current folder is never changed.
QList<DirectoryEntry> ListSubfolders(const QString& path);

// The files of path (every name, as the pattern "*.*" lists them; hidden ones left out), sorted by name
// without regard to case as the desktop's file lists do. Only regular files, a link followed: a device,
// a FIFO, a socket or a broken link, or a link to any of them, is no file to show.
QFileInfoList ListFiles(const QString& path);

} // namespace folder_listing
