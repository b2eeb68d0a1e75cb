#pragma once
// "Insert Frame": the frameset assistant. The user picks one of the 26 layouts from their pictures,
// names each frame's document, sets each frame's attributes on its tab, and "Generate ..." puts the
// frameset text into the active document in place of its selection.
#include <QDialog>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

class PictureBox;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QWidget;

class frmInsertFrame : public QDialog {
    Q_OBJECT
public:
    explicit frmInsertFrame(QWidget* parent = nullptr);

    void Form_Load();
    void picFrame_Click(int index);
    void PrepareFrameLayout(int layout);
    void tabFrameAttributes_Click();
    void cmdOk_Click();
    void cmdCancel_Click();
    // The frameset text of the layout from the source boxes and FrameAttributes; changes nothing.
    QString SetFrameSourceTag(int layout) const;

    int16_t SelectedFrameType = 0;

    QGroupBox* fraFrameTypes = nullptr;
    std::array<PictureBox*, 26> picFrame{};
    QFrame* shpSelection = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QGroupBox* fraFrameSources = nullptr;
    QList<QLabel*> lblFrameSourceDescription;
    QList<QLineEdit*> txtFrameSourceDescription;
    QGroupBox* fraFrameAttributes = nullptr;
    QTabBar* tabFrameAttributes = nullptr;
    // The number of the tab whose values the attribute controls show ("1", "2", ...).
    QString tabFrameAttributesTag;
    QWidget* fraAttributePanel = nullptr;
    std::array<QRadioButton*, 3> optScrolling{};
    std::array<QRadioButton*, 2> optResize{};
    QCheckBox* chkFrameBorder = nullptr;
    QLineEdit* txtMarginwidth = nullptr;
    QLineEdit* txtMarginheight = nullptr;
    QLabel* lblNote = nullptr;

    // Designed places of the layout pictures in twips, within "Frame Types".
    static QPoint PictureTwips(int layout);

private:
    // The shown values into FrameAttributes of the tab named by the Tag.
    void StoreShownValues();
    void ShowValues(int frame);
    // Widens the tab strip (with its page and group) to hold the tabs of every layout whole.
    void FitTabStrip(QWidget* page);
    // Widens the frame-source labels to the longest caption of any layout; the source boxes and their
    // heading move right as far as that needs.
    void FitSourceColumn(QWidget* boxHeading);
    QButtonGroup* grpScrolling_ = nullptr;
    QButtonGroup* grpResize_ = nullptr;
};
