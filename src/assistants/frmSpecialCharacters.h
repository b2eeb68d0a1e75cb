#pragma once
// "Special Characters Selection Window": a picture of the 235 special characters; pointing frames a
// cell, a left click shows its two codes, a right click collects one of them in the code container,
// and "Insert into Editor" puts the container's text in at the caret of the active editor (the
// selected text stays). The window stays open for more insertions; "Close" unloads it.
#include "assistants/assistant_controls.h"
#include "assistants/assistant_window.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class PictureBox;

class frmSpecialCharacters : public AssistantWindow {
    Q_OBJECT
public:
    frmSpecialCharacters();

    void Form_Load();
    void picSpecialCharacters_MouseMove(int button, int shift, double x, double y);
    void picSpecialCharacters_MouseDown(int button, int shift, double x, double y);
    void cmdEmpty_Click();
    void cmdInsertCodeIntoEditor_Click();
    void cmdCancel_Click();

    PictureBox* picSpecialCharacters = nullptr;
    QFrame* shpActive = nullptr;
    QGroupBox* fraCodes = nullptr;
    QLineEdit* txthtmlname = nullptr;
    QLineEdit* txtUniCodeName = nullptr;
    QGroupBox* fraCodeContainer = nullptr;
    QLineEdit* txtCodeContainer = nullptr;
    assistants::OptionArray opthtml;
    QPushButton* cmdEmpty = nullptr;
    QPushButton* cmdInsertCodeIntoEditor = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblNote = nullptr;

protected:
    void CancelKey() override { cmdCancel_Click(); }
};
