#pragma once
// The font-colour popup of the tag toolbar: a borderless window with a palette of 48 colours and a
// button "Other Color ...". A press on the palette, or a colour chosen in the colour dialog, becomes
// the font colour of the main window's colour box; the popup then closes.
#include <QDialog>

class PictureBox;
class QPushButton;

class frmFontcolors : public QDialog {
    Q_OBJECT
public:
    explicit frmFontcolors(QWidget* parent = nullptr);

    void Form_Load();
    void picFontColors_MouseDown(int button, int shift, double x, double y);
    void cmdOtherColor_Click();

    PictureBox* picFontColors = nullptr;
    QPushButton* cmdOtherColor = nullptr;
};
