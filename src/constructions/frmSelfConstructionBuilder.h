#pragma once
// The builder of self-built constructions: their tree on the left, the four text fields of one
// construction on the right, and the operations that generate, overwrite, delete and put constructions
// on the quickbar. It works directly on htCon0002.htf and htCon0003.htf in the data folder.
//
//   frmSelfConstructionBuilder.cpp          window, tree, selection, leaving, layout
//   frmSelfConstructionBuilder_records.cpp  Generate, Overwrite, Delete, Add to Quick Bar
#include "platform/tree_view.h"

#include <QDialog>
#include <array>
#include <cstdint>

struct ConstructionRecord;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace constructions {
class FieldLimit;
}

class frmSelfConstructionBuilder : public QDialog {
    Q_OBJECT
public:
    frmSelfConstructionBuilder();
    ~frmSelfConstructionBuilder() override;

    // Prepares the window: place, tool tips, fonts, the tree filled behind the loading window, the "open
    // first" list, the normal pointer back. Showing it modally is the opener's (ShowSelfConstructionBuilder).
    void Form_Load();
    // Refills the tree and the "open first" list from htCon0002.htf (the list reads "none" for an empty
    // file when noneWhenEmpty); the file's record count.
    int32_t FillSelfConstructionsTree(bool noneWhenEmpty = false);
    void trwConstructions_Click();
    void trwConstructions_KeyDown();
    void cboHirarchieSteps_Click();
    void cmdSave_Click();
    void cmdOverwriteSelection_Click();
    void cmdDelete_Click();
    void cmdAddtoQuick_Click();
    void cmdOk_Click();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Form_Resize();

    // The outer size of the layout: the inside and the designed frame (not the window manager's).
    int WidthTwips() const;
    int HeightTwips() const;
    void setSizeTwips(int width, int height);

    // True once the window has been closed (hidden, main tree reloaded).
    bool HasLeft() const { return left_; }

    // The key of the selected node (its trimmed Tag); empty when no node is selected.
    QString SelectedKey() const;

    QGroupBox* fraMain = nullptr;
    QLabel* Label3 = nullptr;
    QWidget* picOpenFirst = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* cboHirarchieSteps = nullptr;
    QLabel* Label7 = nullptr;
    TreeView* trwConstructions = nullptr;
    std::array<QLabel*, 4> lblLabel{};
    QLineEdit* txtHeader = nullptr;
    QPlainTextEdit* txthtmlSource = nullptr;
    QLineEdit* txtTextCaption = nullptr;
    QPlainTextEdit* txtDescription = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdAddtoQuick = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdOverwriteSelection = nullptr;
    QLabel* lblNote = nullptr;
    QPushButton* cmdOk = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void reject() override;

private:
    friend class BuilderOperation;
    void buildControls();
    // The four buttons that start an operation, and the tree.
    void setOperationsEnabled(bool on);
    // Expands and selects the node at that position of the order of adding; nothing when there is none.
    void reselect(int position);
    // The "open first" list: "1" to count with the first chosen, or the single entry "none".
    void fillHierarchySteps(qint64 count, bool noneWhenEmpty);
    // Shows a construction just appended to htCon0002.htf as a refill would, without one: its node as the
    // last child of its parent, the "open first" list grown to the file's count (the record's number, count)
    // with its first item chosen.
    void showAppended(const ConstructionRecord& record, qint64 count);
    // The four text boxes as a record's text fields (line ends as CR LF, blanks trimmed).
    QString headerText() const;
    QString sourceText() const;
    QString captionText() const;
    QString descriptionText() const;
    // True when all four boxes can be stored; otherwise says which cannot and why.
    bool fieldsStorable();
    void showBoxes(const QString& header, const QString& source, const QString& caption, const QString& description);
    void reportFailure(const QString& what, const QString& error);
    // Hides the window and reloads the main window's self-built tree, once per opening.
    void leave();

    constructions::FieldLimit* headerLimit_ = nullptr;
    constructions::FieldLimit* sourceLimit_ = nullptr;
    constructions::FieldLimit* captionLimit_ = nullptr;
    constructions::FieldLimit* descriptionLimit_ = nullptr;
    bool left_ = false;
};
