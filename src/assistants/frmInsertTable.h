#pragma once
// "Insert Table": rows, columns, size, border, cellspacing, frame and rules words and a background
// colour build one table skeleton that replaces the active editor's selection. Generate and Cancel
// hide the window, so it keeps its choices; the close box unloads it.
#include "assistants/assistant_controls.h"
#include "assistants/assistant_window.h"
#include "assistants/table_text.h"
#include "platform/common_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

class frmInsertTable : public AssistantWindow {
    Q_OBJECT
public:
    frmInsertTable();

    void Form_Load();
    void chkSetTableWidth_Click();
    void chkSetTableHeight_Click();
    void optBorder_Click(int index);
    void optCellspacing_Click(int index);
    void optTableBackgroundColor_Click(int index);
    void cmdSelectTableBackgroundColor_Click();
    void cmdOk_Click();
    void cmdCancel_Click();

    // The dialog's choices as the generator takes them.
    assistants::TableOptions Options() const;

    QGroupBox* fraTableItems = nullptr;
    QLabel* Label1[2] = {};
    QListWidget* lstRows = nullptr;
    QListWidget* lstCols = nullptr;
    QCheckBox* chkSetTableWidth = nullptr;
    QLineEdit* txtTableWidth = nullptr;
    QListWidget* lstTableWidthMeasurement = nullptr;
    QCheckBox* chkSetTableHeight = nullptr;
    QLineEdit* txtTableHeight = nullptr;
    QListWidget* lstTableHeightMeasurement = nullptr;
    assistants::OptionArray optBorder;
    QLabel* lblShowImageBorder = nullptr;
    QListWidget* lstBorderWidth = nullptr;
    assistants::OptionArray optCellspacing;
    QLabel* lblCellspacingThick = nullptr;
    QListWidget* lstCellspacingThick = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* lstBorderRules = nullptr;
    QLabel* Label3 = nullptr;
    QListWidget* lstCellpaddingRules = nullptr;
    assistants::OptionArray optTableBackgroundColor;
    QLabel* Label4 = nullptr;
    QLineEdit* txtSelectTableBackgroundColor = nullptr;
    QPushButton* cmdSelectTableBackgroundColor = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    CommonDialog cgdTableBackgroundColor;

protected:
    void CancelKey() override { cmdCancel_Click(); }
};
