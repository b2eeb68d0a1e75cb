#include "imagebrowser/folder_listing.h"

#include "platform/folder_tree.h"

#include <QDir>

#include <algorithm>

namespace folder_listing {

bool IsExcluded(const QString& name) {
    return name.contains(QLatin1String("TEMPORARY"), Qt::CaseInsensitive);
}

QList<DirectoryEntry> ListSubfolders(const QString& path) {
    QList<DirectoryEntry> out;
    for (const QString& name : folder_tree::SubfolderNames(path))
        if (!IsExcluded(name)) out.append({name, path + name + u'/'});
    // By character codes, case-sensitive: "A", "C", "b".
    std::sort(out.begin(), out.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.Name < b.Name; });
    return out;
}

QFileInfoList ListFiles(const QString& path) {
    // QDir's file filter passes every entry that is no folder once it is a link, whatever it links to.
    QFileInfoList files;
    for (const QFileInfo& info : QDir(path).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (info.isFile()) files.append(info);
    return files;
}

} // namespace folder_listing
