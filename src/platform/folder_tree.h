#pragma once
// What the folder-choosing trees show, alike in every window that has one: the file systems to choose
// from and the node pictures.
#include <QStringList>
#include <QTreeWidgetItem>
#include <functional>

class ImageList;

namespace folder_tree {

// The root folders of the mounted file systems, each once: "/" first, the others sorted after it.
QStringList FileSystemRoots();

// The names of the folders in path, unsorted: directories only (a link to one counts), hidden ones
// included, "." and ".." left out. FIFOs, sockets, device files and broken links are no folders.
QStringList SubfolderNames(const QString& path);

// Adds the node pictures in the order the trees number them: 1 a drive, 2 a folder (shown open while
// selected), 3 an open folder.
void AddNodePictures(ImageList& list);

// A node was expanded: every child whose subfolders are not listed yet gets them now (listSubfolders with
// the child's key), so that it shows whether it can be expanded in turn. A listed child is marked with
// the Tag "*" and never listed twice.
void ListChildrensSubfolders(QTreeWidgetItem* node, const std::function<void(const QString& key)>& listSubfolders);

} // namespace folder_tree
