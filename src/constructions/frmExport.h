#pragma once
// The export of self-built constructions: every record of htCon0002.htf appended to a chosen text file
// as one row of the chosen columns and separator.
#include "platform/common_dialog.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmExport : public QDialog {
    Q_OBJECT
public:
    frmExport();

    void cmdSelectPath_Click();
    void cmdOk_Click();
    void cmdCancel_Click();

    QGroupBox* Frame1 = nullptr;
    QLabel* Label2 = nullptr;
    std::array<QCheckBox*, 4> chkWhichDataColumns{};
    QGroupBox* Frame3 = nullptr;
    std::array<QRadioButton*, 4> optSeparator{};
    QLineEdit* txtSeparator = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblPath = nullptr;
    QPushButton* cmdSelectPath = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* Label3 = nullptr;
    CommonDialog cdgExportPath;

protected:
    void reject() override;

private:
    int buildControls(); // the height by which the window grows beyond its design
    bool refuseDataFile(const QString& path);
    bool stopped_ = false;
};
