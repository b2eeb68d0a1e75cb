#pragma once
// The subfolders of one folder as the folder tree lists them: folders only, "." and ".." left out,
// and every folder whose name holds the word TEMPORARY (in any letter case) left out; sorted by the
// character codes of their names, so upper-case names come before lower-case ones.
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

} // namespace folder_listing
