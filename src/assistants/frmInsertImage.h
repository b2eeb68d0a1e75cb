#pragma once
// "Insert Image": one <img> tag from a chosen picture file (measured from its header) or a typed URL,
// with the picture's own or typed dimensions, a border and an alternative text; it replaces the active
// editor's selection. Generate hides the window (values and measurement stay); Cancel and the close
// box unload it. Esc belongs to "Open ...".
#include "assistants/assistant_controls.h"
#include "assistants/assistant_window.h"
#include "assistants/image_text.h"
#include "platform/common_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

class frmInsertImage : public AssistantWindow {
    Q_OBJECT
public:
    frmInsertImage();

    void cmdSelectImage_Click();
    void optImageSource_Click(int index);
    void txtReferenceToURL_Change();
    void optImageDimensions_Click(int index);
    void cmdOk_Click();
    void cmdCancel_Click();

    assistants::ImageOptions Options() const;

    // The size of the picture last chosen, as shown (turned upright by its Exif orientation), from its
    // header; none when it could not be read as a picture.
    std::optional<QSize> MeasuredSize;
    static std::optional<QSize> MeasurePicture(const QString& path);

    QGroupBox* fraImageSource = nullptr;
    assistants::OptionArray optImageSource;
    QLineEdit* txtSelectImage = nullptr;
    QPushButton* cmdSelectImage = nullptr;
    QLineEdit* txtReferenceToURL = nullptr;
    QGroupBox* fraImageDimensions = nullptr;
    assistants::OptionArray optImageDimensions;
    QLabel* lblHeight = nullptr;
    QLineEdit* txtHeight = nullptr;
    QLabel* lblWidth = nullptr;
    QLineEdit* txtWidth = nullptr;
    QLabel* lblValueIn = nullptr;
    assistants::OptionArray optMeasurement;
    QGroupBox* fraMiscellaneous = nullptr;
    QLabel* lblAltText = nullptr;
    QLineEdit* txtAlternativeText = nullptr;
    assistants::OptionArray optBorder;
    QLineEdit* txtBorderThick = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    CommonDialog clgOpenImage;

protected:
    void CancelKey() override;

private:
    void EnableGroupA(bool on);
    void EnableGroupB(bool on);
    void EnableGroupC(bool on);
};
