#pragma once
// The search window: finds a phrase in the active editor's text, one hit per click, each search going
// on after the previous hit. It stays above all other windows until Cancel closes it.
#include <QDialog>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmSearch : public QDialog {
    Q_OBJECT
public:
    frmSearch();
    ~frmSearch() override;

    // The search position: the index at which the last hit began, "" when there is none.
    QString Tag;

    QLabel* Label1 = nullptr;
    QLineEdit* txtSearchString = nullptr;
    QLabel* Label2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr; // "Active Window"
    QRadioButton* Option2 = nullptr; // "All Windows": shown, but every search runs in the active window
    QCheckBox* chkMatchCase = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdCancel = nullptr;

    void Form_Load();
    void txtSearchString_Change();
    void cmdSearch_Click();
    void cmdCancel_Click();

    // Esc is the Cancel button.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
};

// Edit > Search and the file strip's Find Phrase: shows the search window (loading it when it is not
// open; an open one keeps its phrase, tick and position), makes it topmost and puts the focus into the
// phrase box. Needs no open editor.
void OpenSearchWindow();
// Unloads the search window when it is open (the exit sequence); it asks nothing.
void UnloadSearchWindow();
