#pragma once
// The splash window: refuses a second instance, tests the installation, shows its picture on top for
// 5 seconds (or until clicked) and then hands over to the main window.
#include <QWidget>

class VbLabel;
class VbTimer;

class frmStart : public QWidget {
    Q_OBJECT
public:
    frmStart();
    ~frmStart() override;

    void Form_Load();
    void Form_Activate();
    void Vordergrund();
    void Form_Resize();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void imgfrmStart_Click();
    void lblStart_Click();
    void timTimer_Timer();

    // Window geometry in twips.
    int LeftTwips() const;
    int TopTwips() const;
    int WidthTwips() const;
    int HeightTwips() const;

    VbLabel* imgfrmStart = nullptr; // the splash picture
    VbLabel* lblStart = nullptr;    // click area over the lower right part of the picture
    VbTimer* timTimer = nullptr;

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool raising_ = false;
};

// The one splash window (loaded on first use; the program loads it once, at start).
frmStart& StartWindow();
bool StartWindowLoaded();
void UnloadStartWindow();
