/*
 * Fills the main window's two construction trees from their record files while the loading window
 * is up, and collects files that cannot be used so they are reported only after that window is
 * gone. LoadConstructionDatabases shows the loading window, pauses, runs the chosen fills through
 * FillConstructionTree, hides and unloads the window, then calls ReportUnusableConstructionFiles.
 * FillConstructionTree walks the file record by record, adds nodes through AddConstructionNode and
 * passes bad files to NoteUnusableConstructionFile. That function queues each path at most once
 * per run in a process-wide list, which each report empties.
 */
#include "constructions/construction_trees.h"

#include "constructions/construction_record.h"
#include "constructions/construction_store.h"
#include "constructions/frmDatabaseIsLoading.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/record_file.h"
#include "platform/tree_view.h"
#include "platform/vb_events.h"
#include "platform/vb_timer.h"
#include "shell/main_window.h"
#include "shell/mpublic.h"
#include "shell/preferences.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSet>
#include <utility>

namespace {

const QString kStandardRootText = QStringLiteral("Standard Constructions - html 4.01");
const QString kSelfBuiltRootText = QStringLiteral("Self Builded Constructions");

using vb::DoEvents;

const QString kUnusableFileTitle = QStringLiteral("Construction Database Message");

// The pause before the fill: a count that does nothing else and lets no events run. The counter is
// volatile so that the count is really made and not optimised away.
void CountingPause() {
    volatile int32_t i = 1;
    while (i <= 3000000)
        i = i + 1;
}

void LoadStandardConstructions() {
    preferences::ReadPreferences(); // for LockTreeRedraw; a failed read keeps the memory copy
    // Only the standard fill can let events run, and only when LockTreeRedraw is 0; the self-built
    // fill always passes false.
    const bool letEventsRun = Prefs.LockTreeRedraw == 0;
    mdiMain& m = MainWindow();
    constructions::FillConstructionTree(m.trwConstructions, &m.ImageList1, kStandardRootText,
                                        constructions::StandardFilePath(), letEventsRun);
}

void LoadSelfBuiltConstructions() {
    mdiMain& m = MainWindow();
    // The path re-reads the preferences for the data folder.
    constructions::FillConstructionTree(m.trwSelfBuildedConstructions, &m.ImageList1, kSelfBuiltRootText,
                                        constructions::SelfBuiltFilePath(), false);
}

} // namespace

namespace constructions {

qint64 FillConstructionTree(TreeView* tree, const ImageList* images, const QString& rootText, const QString& path,
                            bool letEventsRun) {
    // This callback never stops the walk: it returns true after every record, running events first
    // when asked.
    return FillConstructionTree(tree, images, rootText, path, [letEventsRun](qint64) {
        if (letEventsRun) DoEvents();
        return true;
    });
}

qint64 FillConstructionTree(TreeView* tree, const ImageList* images, const QString& rootText, const QString& path,
                            const std::function<bool(qint64)>& afterRecord) {
    if (!tree) return 0;
    // The guard goes null if the tree is destroyed while events run inside afterRecord; it is
    // checked after each record and after the walk.
    const QPointer<TreeView> guard(tree);
    // The earlier updates setting is put back after the walk, so a tree that already had updates
    // off keeps them off.
    const bool updates = tree->updatesEnabled();
    tree->setUpdatesEnabled(false);
    tree->setImageList(images);
    tree->ClearNodes();
    const QString root = QString::fromLatin1(kRootKey);
    if (TreeNode* r = tree->AddRoot(root, rootText)) {
        TreeView::setNodeTag(r, root);
        tree->setNodeImage(r, kSectionPicture);
    }

    using namespace construction_fields;
    qint64 count = 0;
    qint64 withKey = 0;
    qint64 nodes = 0;
    // Set when the callback or a vanished tree ended the walk early; such a partly read file is
    // never noted as unusable.
    bool stopped = false;
    QString error;
    const bool read =
        VisitRecords(path, ConstructionRecord::kLength, &count, &error, [&](qint64 n, const QByteArray& record) {
            // ConRec holds the record the walk ends at.
            if (!afterRecord(n) || !guard) {
                ConRec = ConstructionRecord::decode(record);
                stopped = true; // or the window went away meanwhile
                return false;
            }
            // ConRec is decoded only for the record whose number equals count, not for every
            // record read.
            if (n == count) ConRec = ConstructionRecord::decode(record);
            const QString key = Trimmed(record.constData(), kNodeKey);
            if (key.isEmpty()) return true; // a deleted record
            ++withKey;
            // Looked up by key each time: the events that ran may have refilled the tree.
            if (AddConstructionNode(tree, Trimmed(record.constData(), kParentKey), key,
                                    Trimmed(record.constData(), kHeader),
                                    ContentEnd(record.constData() + kSource.offset, kSource.width) != 0))
                ++nodes;
            return true;
        });
    // With the tree gone it is not touched again and nothing is noted; the count read so far is
    // still returned.
    if (!guard) return count;
    tree->setUpdatesEnabled(updates);
    tree->update();
    if (stopped) return count;
    if (!read)
        NoteUnusableConstructionFile(path, error);
    else if (withKey > 0 && nodes == 0)
        NoteUnusableConstructionFile(path, QStringLiteral("%1: the file is damaged: none of its %2 constructions "
                                                          "has its parent before it.")
                                               .arg(path, QString::number(withKey)));
    return count;
}

TreeNode* AddConstructionNode(TreeView* tree, const QString& parentKey, const QString& key, const QString& header,
                              bool hasSource) {
    TreeNode* node = tree->AddChild(parentKey, key, header);
    if (!node) return nullptr;
    TreeView::setNodeTag(node, key);
    tree->setNodeImage(node, hasSource ? kEntryPicture : kSectionPicture);
    return node;
}

namespace {

// said is kept across reports, so a reported path is never queued again; pending holds only what
// the next report shows.
struct UnusableFiles {
    QSet<QString> said;                     // paths already reported in this run
    QList<QPair<QString, QString>> pending; // path, reason
};

UnusableFiles& unusable() {
    // A function-local static, built on first use and shared by every fill and report.
    static UnusableFiles u;
    return u;
}

} // namespace

void NoteUnusableConstructionFile(const QString& path, const QString& why) {
    UnusableFiles& u = unusable();
    // A second note for the same path is dropped, even when the reason differs.
    if (u.said.contains(path)) return;
    u.said.insert(path);
    u.pending.append({path, why});
}

void ReportUnusableConstructionFiles() {
    UnusableFiles& u = unusable();
    // Taken first: a message box lets events run, and a fill among them may note another file.
    const QList<QPair<QString, QString>> pending = std::exchange(u.pending, {});
    for (const auto& entry : pending)
        MsgBox(QStringLiteral("A construction file cannot be used:\r\n%1\r\nIts constructions are not shown.")
                   .arg(entry.second),
               vb::vbOKOnly | vb::vbExclamation, kUnusableFileTitle);
}

void ResetUnusableConstructionFileReports() {
    // Clears both lists: pending notes are lost, and every path can be noted again.
    unusable() = UnusableFiles{};
}

} // namespace constructions

void LoadConstructionDatabases(bool& standard, bool& selfBuilt) {
    MainWindow(); // the loading window's owner
    FormHolder<frmDatabaseIsLoading>& loading = Forms<frmDatabaseIsLoading>::holder();
    if (frmDatabaseIsLoading* w = loading.get()) {
        w->show();
        w->repaint();
    }
    // Runs events once so the loading window can paint before the pause and the fills, which may
    // not let events run.
    DoEvents();

    CountingPause();

    if (standard) LoadStandardConstructions();
    if (selfBuilt) LoadSelfBuiltConstructions();

    // Only a window that is still loaded is taken off topmost and hidden before it is unloaded.
    if (frmDatabaseIsLoading* w = loading.ifLoaded()) {
        mPublic::SetTopmost(w, 0);
        w->hide();
    }
    loading.Unload();
    constructions::ReportUnusableConstructionFiles();
}

void mdiMain::timloadConstructions_Timer() {
    // Disabled first so the load runs once; the events that run during the fills could otherwise
    // deliver another tick and start it again.
    timloadConstructions->setEnabled(false);
    bool standard = true;
    bool selfBuilt = true;
    LoadConstructionDatabases(standard, selfBuilt);
}
