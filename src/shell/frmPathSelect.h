#pragma once
// "Select Data Path": picks a folder for the preferences dialog's data folder (tab 5) or temporary
// folder (tab 6). A list of the mounted file systems and, below it, their folder tree, filled one level
// ahead of what the user has opened so that exactly the folders with subfolders show an expander.
#include "platform/tree_view.h"

#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QFrame;
class QPushButton;

class frmPathSelect : public QDialog {
    Q_OBJECT
public:
    explicit frmPathSelect(QWidget* parent = nullptr);

    struct DirectoryEntry {
        QString Name; // as the file system lists it
        QString Path; // the parent's key, the name and "/": the folder's full path with a trailing "/"
    };
    QList<DirectoryEntry> DirectoryList;

    void Form_Load();
    void drvDrive_Change();
    // Rebuilds the tree for the folder path (with or without its trailing "/") as its root.
    void InitDirectoryTree(const QString& path);
    void AddSubDirectoryNodes(const QString& parentKey);
    void SortDirectoryList(int low, int high);
    void trwPaths_Expand(TreeNode* node);
    void cmdSelectThisPath_Click();
    void cmdCancel_Click();

    QFrame* Frame1 = nullptr;
    QComboBox* drvDrive = nullptr;
    TreeView* trwPaths = nullptr;
    QPushButton* cmdSelectThisPath = nullptr;
    QPushButton* cmdCancel = nullptr;
    ImageList imgImages; // 1 drive, 2 folder (shown open while selected), 3 open folder

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// Loads the chooser afresh, shows it modally with owner as its owner and unloads it when it closes.
void ShowPathSelect(QWidget* owner);
