#pragma once
// Filling the main window's two construction trees behind the loading window.
#include <QString>
#include <functional>

class ImageList;
class QTreeWidgetItem;
class TreeView;

// standard: refill trwConstructions from htCon0001.htf; selfBuilt: refill trwSelfBuildedConstructions
// from htCon0002.htf in the data folder. The loading window and the pause come whatever the flags.
void LoadConstructionDatabases(bool& standard, bool& selfBuilt);

namespace constructions {

// Node pictures of the construction trees in the main window's image list.
constexpr int kEntryPicture = 2;   // a construction with a source
constexpr int kSectionPicture = 4; // a section (no source) and the root

// Empties the tree and fills it from the construction file at path: the root (key "aa", rootText,
// Tag "aa", section picture), then, in file order, one node per record that has a NodeKey, as the
// last child of the node whose key is its ParentKey, with the Header as text, the NodeKey as key and
// Tag, and the section or entry picture. A record whose parent is not (yet) in the tree, or whose key
// already is, gets no node. A file that cannot be read leaves the root alone, and so does a missing one.
// A file that exists but cannot be used (not a regular file, far longer than its format can need, a
// read failure) or whose constructions give no node at all is noted for
// ReportUnusableConstructionFiles. With letEventsRun,
// pending events run after every record read. The tree is not repainted until the fill ends.
// Returns the number of records in the file.
qint64 FillConstructionTree(TreeView* tree, const ImageList* images, const QString& rootText, const QString& path,
                            bool letEventsRun);
// The same, with afterRecord(n) run after record n is read in place of the pending events; the fill
// stops as soon as it returns false.
qint64 FillConstructionTree(TreeView* tree, const ImageList* images, const QString& rootText, const QString& path,
                            const std::function<bool(qint64)>& afterRecord);

// Adds a construction's node as the last child of the node whose key is parentKey: header as text, key
// as key and Tag, the entry picture when it has a source, else the section picture. nullptr, and no
// node, when the parent is not in the tree or the key already is.
QTreeWidgetItem* AddConstructionNode(TreeView* tree, const QString& parentKey, const QString& key,
                                     const QString& header, bool hasSource);

// A construction file that cannot be used, and why (its path and the reason): said once per file and run of the
// program, by the next ReportUnusableConstructionFiles (the tree fills note, their callers report once the loading
// window has gone).
void NoteUnusableConstructionFile(const QString& path, const QString& why);
// Shows a message for each file noted since the last report.
void ReportUnusableConstructionFiles();
// Forgets which files were reported (for tests).
void ResetUnusableConstructionFileReports();

} // namespace constructions
