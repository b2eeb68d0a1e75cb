#include "editor/open_files_tree.h"

#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "platform/record_file.h"
#include "platform/vb_events.h"
#include "platform/vb_math.h"
#include "shell/main_window.h"

#include <QCoreApplication>

namespace {

constexpr const char* kRootKey = "aa";
constexpr const char* kMarkupGroup = "aaaa";
constexpr const char* kJavaGroup = "aabb";
constexpr const char* kUnsavedGroup = "aacc";
constexpr const char* kOtherGroup = "aadd";

// Pictures of the main window's image list.
constexpr int kOpenFolder = 1;
constexpr int kDocument = 2;
constexpr int kClosedFolder = 3;

using vb::DoEvents;

// Counts the rebuilds, so that a rebuild can tell when another one ran inside its own event processing.
int g_rebuilds = 0;

// The group of a document, by the ending of its caption (blanks removed at both ends; exact case).
QString OpenFilesGroupKey(const QString& caption) {
    const QString c = TrimBlanks(caption);
    QString group;
    if (c.right(5) == QLatin1String(".java"))
        group = QString::fromLatin1(kJavaGroup);
    else if (c.right(5) == QLatin1String(".html"))
        group = QString::fromLatin1(kMarkupGroup);
    if (c.right(4) == QLatin1String(".htm"))
        group = QString::fromLatin1(kMarkupGroup);
    else if (c.right(4) == QLatin1String("ved>"))
        group = QString::fromLatin1(kUnsavedGroup);
    if (group.isEmpty() && c != kUnsavedCaption) group = QString::fromLatin1(kOtherGroup);
    return group;
}

} // namespace

void RefreshOpenFilesTree() {
    TreeView* tree = MainWindow().trwOpenFiles;
    const int rebuild = ++g_rebuilds;
    // A rebuild started from the events this one lets run has built the whole tree anew; this one
    // then stops rather than add its remaining documents a second time to nodes it no longer owns.
    const auto overtaken = [rebuild] { return g_rebuilds != rebuild; };

    const QString count = vb::Str(CountOpenEditors());
    tree->ClearNodes();
    tree->setImageList(&MainWindow().ImageList1);

    TreeNode* root = tree->AddRoot(QString::fromLatin1(kRootKey),
                                   QStringLiteral("Editor Windows (") + count + QStringLiteral(" open)"));
    tree->AddChild(root, QString::fromLatin1(kMarkupGroup), QStringLiteral("Markup Documents"));
    tree->AddChild(root, QString::fromLatin1(kJavaGroup), QStringLiteral("Java Documents"));
    tree->AddChild(root, QString::fromLatin1(kUnsavedGroup), QStringLiteral("Unsaved Documents"));
    tree->AddChild(root, QString::fromLatin1(kOtherGroup), QStringLiteral("Other Documents"));

    bool anyOpen = false;
    for (int slot = 1; slot <= kEditorSlotCount; ++slot) {
        if (EditorSlotFlags[1][slot] != 1) continue;
        anyOpen = true;
        DoEvents();
        if (overtaken()) return;
        frmHTMLChild* editor = EditorWindows(slot);
        if (!editor) continue; // a slot marked in use without a window: the step fails and is skipped
        const QString caption = editor->Caption();
        TreeNode* node = tree->AddChild(OpenFilesGroupKey(caption), QString(), caption);
        if (!node) continue;
        node->setForeground(0, Qt::black);
        DoEvents();
        if (overtaken()) return;
        tree->setNodeImage(node, kDocument);
    }

    tree->setNodeImage(tree->Node(QString::fromLatin1(kRootKey)), anyOpen ? kOpenFolder : kClosedFolder);
    DoEvents();
    if (overtaken()) return;
    tree->update();

    // The last node added (the highest slot's document, or "Other Documents") is made visible, which
    // expands the nodes above it.
    if (TreeNode* last = tree->NodeAt(tree->NodeCount())) {
        for (TreeNode* p = last->parent(); p; p = p->parent())
            p->setExpanded(true);
        tree->scrollToItem(last);
    }
    DoEvents();
    if (overtaken()) return;

    tree->SelectNode(tree->Node(QString::fromLatin1(kRootKey)));
    DoEvents();
}

void mdiMain::trwOpenFiles_Click() {
    trwOpenFiles->setImageList(&ImageList1);
    TreeNode* root = trwOpenFiles->Node(QString::fromLatin1(kRootKey));
    if (!root) return;
    trwOpenFiles->setNodeImage(root, root->isExpanded() ? kOpenFolder : kClosedFolder);
}

void mdiMain::trwOpenFiles_DblClick() {
    TreeNode* selected = trwOpenFiles->SelectedItem();
    if (!selected) return; // nothing to compare with
    // Compared exactly: "t.html " and "t.html" are two files, each entry brings up its own window.
    const QString text = selected->text(0);
    for (int slot = 1; slot <= kEditorSlotCount; ++slot) {
        if (EditorSlotFlags[1][slot] != 1) continue;
        frmHTMLChild* editor = EditorWindows(slot);
        if (!editor) continue;
        const QString caption = editor->Caption();
        if (caption != text || IsUnsavedCaption(caption)) continue;
        // To the top of the main window's child windows; its own focus events then make it the active slot.
        editor->BringToTop();
        return;
    }
}
