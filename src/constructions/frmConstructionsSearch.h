#pragma once
// "Constructions Browser Search Window": steps from hit to hit through the standard constructions and
// selects each hit in the constructions browser's tree.
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmConstructionsSearch : public QWidget {
    Q_OBJECT
public:
    frmConstructionsSearch();

    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtSearchString = nullptr;
    QLabel* Label2 = nullptr;
    QCheckBox* chkMatchCase = nullptr;

    // The record of the standard file from which the next search starts.
    qint64 SearchPosition = 1;

    void Form_Load();
    void txtSearchString_Change();
    void cmdSearch_Click();
    void cmdCancel_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};
