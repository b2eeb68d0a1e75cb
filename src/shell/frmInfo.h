#pragma once
// The about window: a borderless picture of the product with a dark panel in which the credits scroll
// slowly upwards, and two click areas on the picture: OK closes the window, INFO starts the system's
// system-information program.
#include "platform/registry.h"

#include <QDialog>
#include <QImage>
#include <QString>

class PictureBox;
class QLabel;
class VbLabel;
class VbTimer;

class frmInfo : public QDialog {
    Q_OBJECT
public:
    frmInfo();
    ~frmInfo() override;

    QLabel* imgfrmInfo = nullptr;           // the about picture
    PictureBox* picNameDedozevoz = nullptr; // viewport of the credits
    PictureBox* lblScroll = nullptr;        // the credits canvas; its top is moved
    VbLabel* lblSysInfo = nullptr;          // click area over INFO
    VbLabel* lblOk = nullptr;               // click area over OK
    VbTimer* timTimer = nullptr;            // the scroller; its Tag holds the phase ("" or "0" scrolling, "1" resting)

    void Form_Load();
    void Form_Resize();
    void lblOk_Click();
    void lblSysInfo_Click();
    void timTimer_Timer();

    // Starts the system-information program named by the registry, or says it is not available.
    void StartSysInfo();
    // Reads a registry value: text values as they are, REG_DWORD as "&h" and the hexadecimal bytes,
    // most significant first; other types leave value as it was passed. False (value "") when the key
    // or the value cannot be read.
    static bool GetKeyValue(registry::HKEY& rootKey, const QString& keyPath, const QString& valueName, QString& value);

    // The about picture, 480 x 400 pixels, drawn here.
    static QImage AboutPicture();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// Shows the about window modally, loaded anew; returns once it has been closed and unloaded.
void ShowAboutWindow();
// Unloads the about window when it is loaded (the exit sequence); it asks nothing.
void UnloadAboutWindow();
