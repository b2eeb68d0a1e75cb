// The construction trees of the main window: the description pane shows the selected construction's
// help text or source, a press of the right or middle button inserts its source into the active
// document, and "large" shows it in the large description window.
#include "constructions/construction_lookup.h"
#include "constructions/frmTagDescription.h"
#include "editor/editor_registry.h"
#include "editor/insertion.h"
#include "platform/form.h"
#include "platform/picture_box.h"
#include "platform/record_file.h"
#include "platform/rich_text_box.h"
#include "platform/tree_view.h"
#include "platform/vb_events.h"
#include "platform/vb_label.h"
#include "platform/vb_math.h"
#include "shell/main_window.h"
#include "shell/preferences.h"

namespace {

constexpr int16_t kStandardTree = 0;
constexpr int16_t kSelfBuiltTree = 1;

// The tree the description refers to, from DescriptionSource: "1" the self-built tree, anything else
// (the empty start value included) the standard tree.
int16_t DescriptionTree(const mdiMain& m) {
    return vb::Val(m.trwSelfBuildedConstructions->Tag) == 1 ? kSelfBuiltTree : kStandardTree;
}

void SetDescriptionSource(mdiMain& m, int16_t tree) {
    m.trwSelfBuildedConstructions->Tag = tree == kSelfBuiltTree ? QStringLiteral("1") : QStringLiteral("0");
}

TreeView* TreeOf(mdiMain& m, int16_t tree) {
    return tree == kSelfBuiltTree ? m.trwSelfBuildedConstructions : m.trwConstructions;
}

// The file of a tree; the self-built one's path re-reads the preferences for the data folder.
QString FileOf(int16_t tree) {
    return tree == kSelfBuiltTree ? constructions::SelfBuiltFilePath() : constructions::StandardFilePath();
}

// The record of the tree's selected node (not the node under the pointer); nothing for the root, a
// node without a record, no selection or a file that cannot be read.
std::optional<constructions::Construction> SelectedConstruction(mdiMain& m, int16_t tree) {
    const QString key = TrimBlanks(TreeView::NodeTag(TreeOf(m, tree)->SelectedItem()));
    return constructions::FindConstruction(FileOf(tree), key);
}

int16_t CurrentTab(const mdiMain& m) {
    return vb::Val(m.picTagDescription->Tag) == 2 ? 2 : 1;
}

// A press of any button but the left one inserts the selected construction's source in front of the
// selection of the active document; the selected text stays, the caret ends after the inserted text.
void InsertFromTree(mdiMain& m, int16_t tree, int button) {
    SetDescriptionSource(m, tree);
    if (!AnyEditorOpen() || button == vb::vbLeftButton) return;
    RichTextBox* box = insertion::ActiveTextBox();
    if (!box) return;
    const std::optional<constructions::Construction> c = SelectedConstruction(m, tree);
    const QString text = c ? c->Source : QString();
    box->setSelLength(0);
    // A section has no source: the caret only comes back to where it was and nothing is marked changed.
    if (!text.isEmpty()) insertion::ReplaceSelection(text);
    box->setFocus(Qt::OtherFocusReason);
    SetDescriptionSource(m, tree);
}

} // namespace

void mdiMain::ShowConstructionDescription(int16_t tab, int16_t tree) {
    if (tree != kStandardTree && tree != kSelfBuiltTree) return;
    const std::optional<constructions::Construction> c = SelectedConstruction(*this, tree);
    if (!c) {
        lblTagDescription->setText(QString());
        return;
    }
    // Line ends as the label shows them: a stored CR LF is one line end.
    if (tab == 1)
        lblTagDescription->setText(insertion::ToControlLineEnds(c->Description));
    else if (tab == 2)
        lblTagDescription->setText(insertion::ToControlLineEnds(c->Source));
}

void mdiMain::trwConstructions_Click() {
    SetDescriptionSource(*this, kStandardTree);
    ShowConstructionDescription(CurrentTab(*this), kStandardTree);
}

void mdiMain::trwConstructions_KeyUp(int, int) {
    trwConstructions_Click();
}

void mdiMain::trwConstructions_MouseUp(int button, int, double, double) {
    InsertFromTree(*this, kStandardTree, button);
}

void mdiMain::trwSelfBuildedConstructions_Click() {
    SetDescriptionSource(*this, kSelfBuiltTree);
    ShowConstructionDescription(CurrentTab(*this), kSelfBuiltTree);
}

void mdiMain::trwSelfBuildedConstructions_KeyUp(int, int) {
    trwSelfBuildedConstructions_Click();
}

void mdiMain::trwSelfBuildedConstructions_MouseUp(int button, int, double, double) {
    InsertFromTree(*this, kSelfBuiltTree, button);
}

void mdiMain::cmdTagDescriptionLarge_Click() {
    picTagDescription->setFocus(Qt::OtherFocusReason);
    SetTitlebarColor(4);
    const int16_t tree = DescriptionTree(*this);
    FormHolder<frmTagDescription>& holder = Forms<frmTagDescription>::holder();
    if (TreeOf(*this, tree)->NodeCount() < 2) {
        holder.Unload();
        return;
    }
    const std::optional<constructions::Construction> c = SelectedConstruction(*this, tree);
    preferences::ReadPreferences();
    frmTagDescription* w = holder.get();
    w->setFontSize(preferences::ListFontSize());
    if (c) {
        w->lblTagName->setText(QStringLiteral(" ") + c->Caption);
        w->rtfTagSource->setText(insertion::ToControlLineEnds(c->Source));
        w->lblTagDescription->setText(insertion::ToControlLineEnds(c->Description));
    }
    ShowModalAndUnload<frmTagDescription>(nullptr);
}
