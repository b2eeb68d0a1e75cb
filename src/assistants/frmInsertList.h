#pragma once
// "Insert list": the skeleton of an unsorted, sorted, definition, menu or directory list replaces the
// active editor's selection. Generate hides the window (its values stay); Cancel and the close box
// unload it.
#include "assistants/assistant_controls.h"
#include "assistants/assistant_window.h"
#include "assistants/list_text.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class frmInsertList : public AssistantWindow {
    Q_OBJECT
public:
    frmInsertList();

    void Form_Load();
    void optListType_Click(int index);
    void cmdOk_Click();
    void cmdCancel_Click();

    assistants::ListOptions Options() const;

    QGroupBox* fraListStyle = nullptr;
    assistants::OptionArray optListType;
    QGroupBox* fraBulletType = nullptr;
    assistants::OptionArray optBulletType;
    QGroupBox* fraNumberingStyle = nullptr;
    assistants::OptionArray optNumberingStyle;
    QLabel* Label1[2] = {};
    QLineEdit* txtStartValue = nullptr;
    QLineEdit* txtNoOfItems = nullptr;
    QCheckBox* chkCompact = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void CancelKey() override { cmdCancel_Click(); }
};
