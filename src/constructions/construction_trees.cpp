#include "constructions/construction_trees.h"

#include "constructions/construction_record.h"
#include "constructions/frmDatabaseIsLoading.h"
#include "platform/form.h"
#include "platform/record_file.h"
#include "platform/tree_view.h"
#include "platform/vb_events.h"
#include "platform/vb_timer.h"
#include "shell/main_window.h"
#include "shell/mpublic.h"
#include "shell/preferences.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

const QString kStandardRootText = QStringLiteral("Standard Constructions - html 4.01");
const QString kSelfBuiltRootText = QStringLiteral("Self Builded Constructions");

using vb::DoEvents;

// The pause before the fill: a count that does nothing else and lets no events run. The counter is
// volatile so that the count is really made and not optimised away.
void CountingPause() {
    volatile int32_t i = 1;
    while (i <= 3000000)
        i = i + 1;
}

void LoadStandardConstructions() {
    preferences::ReadPreferences(); // for LockTreeRedraw; a failed read keeps the memory copy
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
    return FillConstructionTree(tree, images, rootText, path, [letEventsRun](qint64) {
        if (letEventsRun) DoEvents();
        return true;
    });
}

qint64 FillConstructionTree(TreeView* tree, const ImageList* images, const QString& rootText, const QString& path,
                            const std::function<bool(qint64)>& afterRecord) {
    if (!tree) return 0;
    const QPointer<TreeView> guard(tree);
    const bool updates = tree->updatesEnabled();
    tree->setUpdatesEnabled(false);
    tree->setImageList(images);
    tree->ClearNodes();
    const QString root = QString::fromLatin1(kRootKey);
    if (TreeNode* r = tree->AddRoot(root, rootText)) {
        TreeView::setNodeTag(r, root);
        tree->setNodeImage(r, kSectionPicture);
    }

    qint64 count = 0;
    RecordFile file(path, ConstructionRecord::kLength);
    if (file.open(RecordFile::Mode::Read)) {
        count = file.count();
        QByteArray bytes;
        for (qint64 n = 1; n <= count; ++n) {
            if (!file.read(n, bytes)) continue;
            ConRec = ConstructionRecord::decode(bytes);
            if (!afterRecord(n) || !guard) return count; // stopped, or the window went away meanwhile
            const QString key = TrimBlanks(ConRec.NodeKey);
            if (key.isEmpty()) continue; // a deleted record
            // Looked up by key each time: the events that ran may have refilled the tree.
            TreeNode* node = tree->AddChild(TrimBlanks(ConRec.ParentKey), key, TrimBlanks(ConRec.Header));
            if (!node) continue;
            TreeView::setNodeTag(node, key);
            tree->setNodeImage(node, TrimBlanks(ConRec.Source).isEmpty() ? kSectionPicture : kEntryPicture);
        }
        file.close();
    }
    tree->setUpdatesEnabled(updates);
    tree->update();
    return count;
}

} // namespace constructions

void LoadConstructionDatabases(bool& standard, bool& selfBuilt) {
    MainWindow(); // the loading window's owner
    FormHolder<frmDatabaseIsLoading>& loading = Forms<frmDatabaseIsLoading>::holder();
    if (frmDatabaseIsLoading* w = loading.get()) {
        w->show();
        w->repaint();
    }
    DoEvents();

    CountingPause();

    if (standard) LoadStandardConstructions();
    if (selfBuilt) LoadSelfBuiltConstructions();

    if (frmDatabaseIsLoading* w = loading.ifLoaded()) {
        mPublic::SetTopmost(w, 0);
        w->hide();
    }
    loading.Unload();
}

void mdiMain::timloadConstructions_Timer() {
    timloadConstructions->setEnabled(false);
    bool standard = true;
    bool selfBuilt = true;
    LoadConstructionDatabases(standard, selfBuilt);
}
