#pragma once
// "Insert Meta Tags": one meta line per ticked type, in a fixed order, put in at the start of the
// active editor's selection (the selected text stays and follows them). Generate unloads the window,
// Cancel hides it, the close box unloads it.
#include "assistants/assistant_window.h"
#include "assistants/meta_text.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

class frmMetaTags : public AssistantWindow {
    Q_OBJECT
public:
    frmMetaTags();

    void chkMetaTags_Click(int index);
    void cmdOk_Click();
    void cmdCancel_Click();

    assistants::MetaOptions Options() const;

    QGroupBox* fraMetaTypes = nullptr;
    std::array<QCheckBox*, assistants::kMetaTypeCount> chkMetaTags{};
    std::array<QLineEdit*, assistants::kMetaTypeCount + 1> txtMetaTags{};
    QLineEdit* txtSeconds = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void CancelKey() override { cmdCancel_Click(); }
};
