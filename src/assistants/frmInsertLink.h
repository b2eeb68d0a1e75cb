#pragma once
// "Insert link": an example anchor per link type, copied on request into the link field, whose text
// (exactly as typed) replaces the active editor's selection. Generate and Cancel hide the window;
// the close box unloads it.
#include "assistants/assistant_controls.h"
#include "assistants/assistant_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class frmInsertLink : public AssistantWindow {
    Q_OBJECT
public:
    frmInsertLink();

    void Form_Load();
    void optLinkType_Click(int index);
    void cmdTake_Click();
    void cmdOk_Click();
    void cmdCancel_Click();

    QGroupBox* fraLinkType = nullptr;
    assistants::OptionArray optLinkType;
    QLabel* Label2 = nullptr;
    QLineEdit* txtSchema = nullptr;
    QPushButton* cmdTake = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtLink = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void CancelKey() override { cmdCancel_Click(); }
};
