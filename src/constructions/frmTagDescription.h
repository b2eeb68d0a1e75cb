#pragma once
// "Radudidariru Description Window": one construction in large, its name, its source and its help
// text, shown modally above all other windows. Every text is shown as plain text, never rendered.
#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class RichTextBox;

class frmTagDescription : public QDialog {
    Q_OBJECT
public:
    frmTagDescription();

    void Form_Load();
    void cmdClose_Click();

    QGroupBox* Frame1 = nullptr;
    QLabel* lblTagName = nullptr;
    RichTextBox* rtfTagSource = nullptr;
    QLabel* lblTagDescription = nullptr;
    QPushButton* cmdClose = nullptr;

    // Name, source and help text at the given size in points; an empty name reads "No Entry Selected".
    void setFontSize(int points);

protected:
    void reject() override; // Escape presses "Close..."
};
