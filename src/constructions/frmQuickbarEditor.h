#pragma once
// "Quickbar Editor Window": lists the favourites of the quickbar and removes one of them from the
// quickbar file. The constructions themselves stay.
#include "constructions/quickbar_entries.h"

#include <QDialog>

class QGroupBox;
class QListWidget;
class QPushButton;

class frmQuickbarEditor : public QDialog {
    Q_OBJECT
public:
    frmQuickbarEditor();

    QPushButton* cmdClose = nullptr;
    QGroupBox* Frame1 = nullptr;
    QListWidget* lstQuickBarEntries = nullptr;
    QPushButton* cmdDeleteThisEntry = nullptr;

    // Entry i of the list stands for Entries[i].
    QList<constructions::QuickbarEntry> Entries;

    void Form_Load();
    void FillQuickbarList();
    void cmdDeleteThisEntry_Click();
    void cmdClose_Click();

protected:
    void reject() override; // Escape and the close box close the editor
};
