/*
 * Provides a modal folder chooser that writes its result into the preferences dialog. Form_Load
 * centres the window, lists the file system roots and builds the tree for the first root through
 * drvDrive_Change and InitDirectoryTree. AddSubDirectoryNodes fills DirectoryList with one
 * folder's subfolders, sorts it with SortDirectoryList and adds them as tree children. When a node
 * is expanded, trwPaths_Expand hands AddSubDirectoryNodes to the folder tree helper as its
 * callback for node keys. Select writes the chosen folder without its trailing "/" into the
 * preferences box of the page that is showing, and Cancel empties that box.
 */
#include "shell/frmPathSelect.h"

#include "platform/folder_tree.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/twips_rect.h"
#include "platform/units.h"
#include "shell/frmPreferences.h"

#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <algorithm>

namespace {

// Shorthand for units::TwipsRect: tw(left, top, width, height) turns a twips rectangle into the
// pixel rectangle used by setGeometry.
constexpr auto tw = &units::TwipsRect;

// Node keys always end in "/": "/usr" becomes "/usr/", and "/" stays "/".
QString withSlash(const QString& path) {
    return path.endsWith(u'/') ? path : path + u'/';
}

// The preferences page the chooser fills: tab 5 (data folder) or tab 6 (temporary folder).
QLineEdit* targetBox(frmPreferences* prefs, int tab) {
    // Only the box of the page that is showing is returned. Since SelectedTab has one value, at
    // most one of the two calls per click finds a box. A preferences dialog that is not loaded
    // gives no box.
    if (!prefs || prefs->SelectedTab() != tab) return nullptr;
    return tab == 5 ? prefs->txtOtherConstructionsPath : prefs->txtOtherTemporaryPath;
}

} // namespace

// The size is fixed and the system menu has no resizing entries. The controls are placed in twips
// at fixed positions.
frmPathSelect::frmPathSelect(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Select Data Path"));
    setFixedSize(units::TwipsToPixels(6465), units::TwipsToPixels(5760));

    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setGeometry(tw(90, 15, 4800, 5655));
    drvDrive = new QComboBox(Frame1);
    drvDrive->setGeometry(tw(150, 255, 4485, 315));
    trwPaths = new TreeView(Frame1);
    trwPaths->setGeometry(tw(150, 675, 4485, 4815));
    trwPaths->setIconSize(QSize(16, 16));
    cmdSelectThisPath = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelectThisPath->setGeometry(tw(5070, 120, 1260, 315));
    cmdSelectThisPath->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setGeometry(tw(5070, 555, 1260, 315));
    cmdCancel->setAutoDefault(false);

    setTabOrder(Frame1, drvDrive);
    setTabOrder(drvDrive, trwPaths);
    setTabOrder(trwPaths, cmdSelectThisPath);
    setTabOrder(cmdSelectThisPath, cmdCancel);

    // Fills imgImages before Form_Load hands it to the tree. The picture indexes used below (1 for
    // the root, 2 for folders) refer to this list.
    folder_tree::AddNodePictures(imgImages);

    // activated fires only on a user's choice. Form_Load therefore calls drvDrive_Change itself
    // after setting the index.
    connect(drvDrive, &QComboBox::activated, this, [this] { drvDrive_Change(); });
    // The root's expansion in InitDirectoryTree arrives here too, so the first level under the
    // root is filled at once.
    connect(trwPaths, &TreeView::expanded, this, &frmPathSelect::trwPaths_Expand);
    connect(cmdSelectThisPath, &QPushButton::clicked, this, &frmPathSelect::cmdSelectThisPath_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPathSelect::cmdCancel_Click);
}

void frmPathSelect::Form_Load() {
    if (const QScreen* sc = QGuiApplication::primaryScreen()) {
        const QRect g = sc->geometry();
        // Centres on the primary screen, using the client size. With no screen the window stays
        // where it was placed.
        move(g.left() + (g.width() - width()) / 2, g.top() + (g.height() - height()) / 2);
    }
    trwPaths->setImageList(&imgImages);
    drvDrive->clear();
    drvDrive->addItems(folder_tree::FileSystemRoots());
    // Always opens on the first file system, the root of all.
    drvDrive->setCurrentIndex(0);
    // The tree is built for the first root at every load, so the chooser never opens on the folder
    // chosen last time.
    drvDrive_Change();
}

void frmPathSelect::drvDrive_Change() {
    // The process's current folder is left alone: the tree works with full paths only.
    const QString root = drvDrive->currentText();
    // An empty combo, meaning no file systems were listed, leaves the tree empty.
    if (!root.isEmpty()) InitDirectoryTree(root);
}

void frmPathSelect::InitDirectoryTree(const QString& path) {
    const QString key = withSlash(path);
    trwPaths->ClearNodes();
    QString text = key;
    // The shown text drops the trailing "/", except for "/" itself, whose size is 1: "/mnt/" is
    // shown as "/mnt", and "/" as "/".
    if (text.size() > 1) text.chop(1);
    TreeNode* root = trwPaths->AddRoot(key, text, 1);
    // The root's children are added before it is expanded. The expansion then reaches
    // trwPaths_Expand with children already in place.
    AddSubDirectoryNodes(key);
    if (root) root->setExpanded(true); // reported like the user's expand: lists the next level
}

void frmPathSelect::AddSubDirectoryNodes(const QString& parentKey) {
    // DirectoryList is scratch shared with SortDirectoryList and is refilled for each parent, so
    // it holds only the last folder listed.
    DirectoryList.clear();
    // Hidden and system folders are listed like any other; a folder that cannot be read lists nothing.
    for (const QString& name : folder_tree::SubfolderNames(parentKey))
        DirectoryList.append({name, parentKey + name + u'/'});
    // A folder with no subfolders, or one that cannot be read, adds no children and so shows no
    // expander.
    if (DirectoryList.isEmpty()) return;
    SortDirectoryList(0, static_cast<int>(DirectoryList.size()) - 1);
    for (const DirectoryEntry& e : DirectoryList)
        trwPaths->AddChild(parentKey, e.Path, e.Name, 2);
}

void frmPathSelect::SortDirectoryList(int low, int high) {
    // An empty or one-element range, or bounds outside the list, is left as it is. Form_Load's
    // single caller always passes 0 and size - 1.
    if (low < 0 || high >= DirectoryList.size() || low >= high) return;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names equal but for letter case (possible here) keep one fixed order.
    std::sort(DirectoryList.begin() + low, DirectoryList.begin() + high + 1,
              [&collator](const DirectoryEntry& a, const DirectoryEntry& b) {
                  // The collator orders by the user's locale ignoring case: "apps" comes before
                  // "Bin".
                  const int c = collator.compare(a.Name, b.Name);
                  // Ties under the collator fall back to code-unit order, so "Docs" sorts before
                  // "docs" because 'D' (68) is below 'd' (100).
                  return c != 0 ? c < 0 : a.Name < b.Name;
              });
}

void frmPathSelect::trwPaths_Expand(TreeNode* node) {
    folder_tree::ListChildrensSubfolders(node, [this](const QString& key) { AddSubDirectoryNodes(key); });
}

// Every path leaves through accept or a message. Nothing is written unless a folder below the root
// is chosen.
void frmPathSelect::cmdSelectThisPath_Click() {
    const TreeNode* node = trwPaths->SelectedItem();
    // Nothing chosen, or the root of a file system: neither is a folder for data.
    if (!node || node == trwPaths->NodeAt(1)) {
        MsgBox(QStringLiteral("Please select a valid path!"), vb::vbInformation + vb::vbOKOnly,
               QStringLiteral("Path Selection Alert!"));
        return;
    }
    // The key is the full path with its trailing "/"; chopping one character gives "/usr/lib" from
    // "/usr/lib/".
    QString path = TreeView::Key(node);
    path.chop(1);
    // With the preferences dialog not loaded the choice goes nowhere, but the chooser still closes
    // as accepted.
    frmPreferences* prefs = Forms<frmPreferences>::holder().ifLoaded();
    if (QLineEdit* box = targetBox(prefs, 5)) box->setText(path);
    if (QLineEdit* box = targetBox(prefs, 6)) box->setText(path);
    accept();
}

// Cancelling empties the target box on pages 5 and 6 rather than leaving the earlier path in it.
void frmPathSelect::cmdCancel_Click() {
    frmPreferences* prefs = Forms<frmPreferences>::holder().ifLoaded();
    if (QLineEdit* box = targetBox(prefs, 5)) box->clear();
    if (QLineEdit* box = targetBox(prefs, 6)) box->clear();
    reject();
}

// Swallowing Esc keeps QDialog from rejecting, so Esc neither cancels nor clears the preferences
// box.
void frmPathSelect::keyPressEvent(QKeyEvent* e) {
    // Esc is bound to no button here; only the close box closes without a choice.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void ShowPathSelect(QWidget* owner) {
    auto& holder = Forms<frmPathSelect>::holder();
    frmPathSelect* dlg = holder.get();
    // A chooser that is already showing is not opened a second time: the call returns at once.
    if (dlg->isVisible()) return;
    ShowModalAndUnload<frmPathSelect>(owner);
}
