#pragma once
// "Quick Bar": a small window above all others with the favourite self-built constructions; "Insert"
// puts the chosen one's source into the active document in place of its selection.
#include "constructions/quickbar_entries.h"

#include <QWidget>

class QComboBox;
class QPushButton;

class frmQuickBar : public QWidget {
    Q_OBJECT
public:
    frmQuickBar();

    QComboBox* cboQuickbar = nullptr;
    QPushButton* cmdPaste = nullptr;
    QPushButton* cmdClose = nullptr;

    // The entries as read when the window opened; entry i of the list stands for Entries[i].
    QList<constructions::QuickbarEntry> Entries;

    void Form_Load();
    void cmdPaste_Click();
    void cmdClose_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};
