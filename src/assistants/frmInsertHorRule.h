#pragma once
// "Insert Horicontal Rule": one <hr> tag from width, height, alignment and no-shade, put in at the
// caret, or in front of the selected text, which stays. Every way out unloads the window.
#include "assistants/assistant_controls.h"
#include "assistants/assistant_window.h"
#include "assistants/rule_text.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class frmInsertHorRule : public AssistantWindow {
    Q_OBJECT
public:
    frmInsertHorRule();

    void cmdOk_Click();
    void cmdCancel_Click();

    assistants::RuleOptions Options() const;

    QGroupBox* fraAttributes = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* txtWidth = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtSize = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label2 = nullptr;
    QCheckBox* chkNoShade = nullptr;
    QLabel* Label1 = nullptr;
    assistants::OptionArray optAlign;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void CancelKey() override { cmdCancel_Click(); }
};
