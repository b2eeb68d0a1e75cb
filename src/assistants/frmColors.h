#pragma once
// "Color Selection Window": the user picks a colour from a colour field, a hue strip or a grey ramp;
// the window shows it and its HTML value, and "Insert color  value" puts that value into the active
// document. OK hides the window (it keeps its colour for the next opening); Cancel unloads it.
#include <QDialog>

class PictureBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmColors : public QDialog {
    Q_OBJECT
public:
    explicit frmColors(QWidget* parent = nullptr);

    void picColor_MouseUp(int button, int shift, double x, double y);
    void picRainbowPalette_MouseUp(int button, int shift, double x, double y);
    void picGreyScalePalette_MouseUp(int button, int shift, double x, double y);
    void cmdOk_Click();
    void cmdCancel_Click();

    QFrame* Frame1 = nullptr;
    PictureBox* picColor = nullptr;
    PictureBox* picRainbowPalette = nullptr;
    PictureBox* picGreyScalePalette = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txthtmlvalue = nullptr;
    PictureBox* picSelection = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

    // True once Cancel, Escape or the close box asked for the window to be unloaded.
    bool UnloadRequested() const { return result() == QDialog::Rejected; }

private:
    void Pick(PictureBox* box, double x, double y, bool grey);
    // The swatch holds a picked colour (until then it shows the window background, which is no value).
    bool picked_ = false;
};
