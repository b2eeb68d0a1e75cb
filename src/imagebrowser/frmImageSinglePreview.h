#pragma once
// A picture of the image browser at its own size, with its full path beside a close button. Every
// "Show Image" opens a window of its own. A picture larger than the screen scrolls inside a window
// that fits the screen.
#include <QImage>
#include <QMargins>
#include <QString>
#include <QWidget>

class PictureBox;
class QLabel;
class QPushButton;
class QScrollArea;

class frmImageSinglePreview : public QWidget {
    Q_OBJECT
public:
    frmImageSinglePreview();

    // The load sequence for the picture at path (trimmed of blanks), already read (ReadSingleImage); false
    // when the picture cannot be shown (a null picture cannot), and the window then closes itself without
    // a word.
    bool Form_Load(const QString& path, const QImage& picture);
    void cmdClose_Click();

    QPushButton* cmdClose = nullptr;
    QScrollArea* scrImage = nullptr; // holds picImage; scrolls only when the screen is too small
    PictureBox* picImage = nullptr;
    QLabel* lblImagePathName = nullptr;

private:
    // The frame the window manager puts round the window: title bar and borders.
    QMargins FrameMargins() const;
};

// Creates, loads and shows a new single-image window for the path; nothing when it cannot load.
frmImageSinglePreview* ShowSingleImage(const QString& path);
frmImageSinglePreview* ShowSingleImage(const QString& path, const QImage& picture);

// The picture the window shows for the path (trimmed of blanks): at its own size, or reduced as little
// as the window's pixel cap and the decoder's memory limit allow. Safe to call on any thread.
QImage ReadSingleImage(const QString& path);

// The largest picture the window shows at its own size, in pixels; a larger one is shown reduced.
constexpr qint64 kSinglePreviewMaxPixels = 40'000'000;
