/*
 * Gives the folder-choosing trees their roots, the subfolders of a folder and the node pictures.
 * When a node is expanded, its children's subfolders are listed through the caller's callback, and
 * TreeView's node Tag "*" marks each listed child so that a later expansion skips it.
 */
#include "platform/folder_tree.h"

#include "platform/tree_view.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QStorageInfo>
#include <QStyle>
#include <algorithm>

namespace folder_tree {

QStringList FileSystemRoots() {
    QStringList roots;
    // A root that more than one volume reports is added only once.
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && !roots.contains(v.rootPath())) roots << v.rootPath();
    // "/" is taken out before sorting and put back in front, so it always comes first and appears
    // exactly once, even when no ready volume reports it.
    roots.removeAll(QStringLiteral("/"));
    std::sort(roots.begin(), roots.end());
    roots.prepend(QStringLiteral("/"));
    return roots;
}

QStringList SubfolderNames(const QString& path) {
    // QDir's folder filter lets through FIFOs, devices and broken links (with QDir::System), and links to
    // devices even without it; every entry is checked to be a folder, a link followed.
    QStringList names;
    for (const QFileInfo& info :
         QDir(path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort))
        if (info.isDir()) names << info.fileName();
    return names;
}

void AddNodePictures(ImageList& list) {
    const QStyle* style = QApplication::style();
    const QPixmap closed = style->standardIcon(QStyle::SP_DirClosedIcon).pixmap(16, 16);
    const QPixmap open = style->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16, 16);
    QIcon folder(closed);
    folder.addPixmap(open, QIcon::Selected);
    list.add(style->standardIcon(QStyle::SP_DriveHDIcon));
    list.add(folder);
    list.add(QIcon(open));
}

void ListChildrensSubfolders(QTreeWidgetItem* node, const std::function<void(const QString& key)>& listSubfolders) {
    if (!node) return;
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem* child = node->child(i);
        // This child's subfolders were listed on an earlier expansion.
        if (TreeView::NodeTag(child) == QLatin1String("*")) continue;
        listSubfolders(TreeView::Key(child));
        // The child is marked only after its listing has run.
        TreeView::setNodeTag(child, QStringLiteral("*"));
    }
}

} // namespace folder_tree
