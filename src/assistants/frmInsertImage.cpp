/*
 * Builds the image window and turns its choices into one ImageOptions value for image_text, whose
 * result replaces the active selection. The source is either a file picked through the Open dialog
 * or a typed URL. Picking a file measures it once: MeasuredSize feeds both the "Normal Sized"
 * caption and Options. The three EnableGroup methods switch controls on and off. A and B follow
 * whether a source has been given, and C follows the dimension choice. Generate only hides the
 * window, so fields and MeasuredSize stay for the next use, while Cancel unloads it.
 */
#include "assistants/frmInsertImage.h"

#include "editor/insertion.h"
#include "platform/picture_header.h"
#include "platform/regular_file.h"
#include "platform/units.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QVBoxLayout>

frmInsertImage::frmInsertImage() : AssistantWindow(QStringLiteral("Insert Image")) {
    // The minimum size is given in twips and converted by units to pixels.
    setMinimumSize(units::TwipsToPixels(6690), units::TwipsToPixels(4530));

    fraImageSource = new QGroupBox(QStringLiteral("Image Source"), this);
    optImageSource.Create(fraImageSource,
                          {QStringLiteral("Select Image"), QStringLiteral("Reference to URL-Destination-Source")},
                          [this](int i) { optImageSource_Click(i); });
    txtSelectImage = new QLineEdit(fraImageSource);
    // Read-only: the file name comes only from the Open dialog, and the button-coloured base shows
    // that it cannot be typed in.
    txtSelectImage->setReadOnly(true);
    QPalette grey = txtSelectImage->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Button));
    txtSelectImage->setPalette(grey);
    cmdSelectImage = new QPushButton(QStringLiteral("Open ..."), fraImageSource);
    // Only Generate is the default button, so Enter in a field generates rather than opening the
    // file dialog.
    cmdSelectImage->setAutoDefault(false);
    txtReferenceToURL = new QLineEdit(fraImageSource);
    auto* gs = new QGridLayout(fraImageSource);
    gs->addWidget(optImageSource[0], 0, 0, 1, 2);
    gs->addWidget(txtSelectImage, 1, 0);
    gs->addWidget(cmdSelectImage, 1, 1);
    gs->addWidget(optImageSource[1], 2, 0, 1, 2);
    gs->addWidget(txtReferenceToURL, 3, 0, 1, 2);

    fraImageDimensions = new QGroupBox(QStringLiteral("Image Dimensions"), this);
    optImageDimensions.Create(fraImageDimensions, {QStringLiteral("Normal Sized"), QStringLiteral("Use Size Setting")},
                              [this](int i) { optImageDimensions_Click(i); });
    lblHeight = new QLabel(QStringLiteral("Height:"), fraImageDimensions);
    txtHeight = new QLineEdit(fraImageDimensions);
    txtHeight->setAlignment(Qt::AlignCenter);
    lblWidth = new QLabel(QStringLiteral("Width:"), fraImageDimensions);
    txtWidth = new QLineEdit(fraImageDimensions);
    txtWidth->setAlignment(Qt::AlignCenter);
    lblValueIn = new QLabel(QStringLiteral("Value in:"), fraImageDimensions);
    // No handler: the unit choice matters only when Options reads it.
    optMeasurement.Create(fraImageDimensions, {QStringLiteral("[Pixel]"), QStringLiteral("[%]")}, nullptr);
    auto* gd = new QGridLayout(fraImageDimensions);
    gd->addWidget(optImageDimensions[0], 0, 0, 1, 4);
    gd->addWidget(optImageDimensions[1], 1, 0, 1, 4);
    gd->addWidget(lblHeight, 2, 0);
    gd->addWidget(txtHeight, 2, 1);
    gd->addWidget(lblWidth, 2, 2);
    gd->addWidget(txtWidth, 2, 3);
    gd->addWidget(lblValueIn, 3, 0);
    gd->addWidget(optMeasurement[0], 3, 1);
    gd->addWidget(optMeasurement[1], 3, 2);

    fraMiscellaneous = new QGroupBox(QStringLiteral("Miscellaneous"), this);
    lblAltText = new QLabel(QStringLiteral("Alternative Text:"), fraMiscellaneous);
    txtAlternativeText = new QLineEdit(fraMiscellaneous);
    optBorder.Create(fraMiscellaneous, {QStringLiteral("No Border"), QStringLiteral("Border Thick")}, nullptr);
    txtBorderThick = new QLineEdit(fraMiscellaneous);
    txtBorderThick->setAlignment(Qt::AlignCenter);
    auto* gm = new QGridLayout(fraMiscellaneous);
    gm->addWidget(lblAltText, 0, 0);
    gm->addWidget(txtAlternativeText, 0, 1, 1, 2);
    gm->addWidget(optBorder[0], 1, 0);
    gm->addWidget(optBorder[1], 1, 1);
    gm->addWidget(txtBorderThick, 1, 2);

    cmdOk = new QPushButton(QStringLiteral("Generate ..."), this);
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(fraImageSource);
    all->addWidget(fraImageDimensions);
    all->addWidget(fraMiscellaneous);
    all->addLayout(buttons);

    // The initial state (there is no load code).
    for (auto* arr : {&optImageSource, &optImageDimensions}) {
        // Only option 0 is blocked because it is the only button whose state changes here, so
        // neither source nor dimension handler runs before the window is built.
        arr->options[0]->blockSignals(true);
        arr->Select(0);
        arr->options[0]->blockSignals(false);
    }
    optMeasurement.Select(0);
    optBorder.Select(0);
    // All size, alt-text and border controls stay unusable until a source is given, when
    // EnableGroupA or EnableGroupB turns the frame on.
    fraImageDimensions->setEnabled(false);

    connect(cmdSelectImage, &QPushButton::clicked, this, [this] { cmdSelectImage_Click(); });
    // Every keystroke in the URL field can enable the size controls.
    connect(txtReferenceToURL, &QLineEdit::textChanged, this, [this] { txtReferenceToURL_Change(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    clgOpenImage.DialogTitle = QStringLiteral("Select Image");
    // The text before the bar is the description and the part after it the patterns the dialog
    // filters by.
    clgOpenImage.Filter = QStringLiteral("(*.jpg;*.jpeg;*.gif;*.png)|*.jpg;*.jpeg;*.gif;*.png");
}

std::optional<QSize> frmInsertImage::MeasurePicture(const QString& path) {
    // Only a regular file is measured: a named pipe or a device would keep open() or the read
    // waiting for good.
    QFile file(path);
    // On failure there is no size, so the caller's MeasuredSize becomes empty.
    if (!regular_file::OpenForReading(file)) return std::nullopt;
    // The header gives the size without decoding the picture, so pictures too large to load are
    // measured as well.
    QImageReader reader(&file);
    // A photo stored lying on its side (Exif orientations 5 to 8) is shown upright by every browser: its
    // width and height are those of the picture as shown. A bitmap stored top-down is as high as one
    // stored bottom-up.
    const QSize size = picture_header::ShownSize(reader);
    // A file the reader cannot read as a picture gives no size, and so does a size with a zero
    // side, for example 0 x 120.
    if (!reader.canRead() || !size.isValid() || size.isEmpty()) return std::nullopt;
    return size;
}

// Switches the dimension frame, both dimension options, the size fields, the alt text and the
// border options together. The border thickness field and the unit options are not in this list.
void frmInsertImage::EnableGroupA(bool on) {
    for (QWidget* w :
         {static_cast<QWidget*>(fraImageDimensions), static_cast<QWidget*>(lblHeight), static_cast<QWidget*>(lblWidth),
          static_cast<QWidget*>(lblAltText), static_cast<QWidget*>(txtHeight), static_cast<QWidget*>(txtWidth),
          static_cast<QWidget*>(txtAlternativeText), static_cast<QWidget*>(optBorder[0]),
          static_cast<QWidget*>(optBorder[1]), static_cast<QWidget*>(optImageDimensions[0]),
          static_cast<QWidget*>(optImageDimensions[1])})
        w->setEnabled(on);
}

// Group B is group A plus the unit options and their label. It is used when the source changes, so
// the units follow too.
void frmInsertImage::EnableGroupB(bool on) {
    EnableGroupA(on);
    optMeasurement[0]->setEnabled(on);
    optMeasurement[1]->setEnabled(on);
    lblValueIn->setEnabled(on);
}

// Group C leaves the frame and both dimension options alone, so switching between "Normal Sized"
// and "Use Size Setting" never disables the switch itself. Alt text and border follow the same
// switch.
void frmInsertImage::EnableGroupC(bool on) {
    for (QWidget* w :
         {static_cast<QWidget*>(lblHeight), static_cast<QWidget*>(lblWidth), static_cast<QWidget*>(lblAltText),
          static_cast<QWidget*>(txtHeight), static_cast<QWidget*>(txtWidth), static_cast<QWidget*>(txtAlternativeText),
          static_cast<QWidget*>(optBorder[0]), static_cast<QWidget*>(optBorder[1])})
        w->setEnabled(on);
}

void frmInsertImage::cmdSelectImage_Click() {
    // A cancelled dialog leaves the file name, the enabling and MeasuredSize as they were.
    if (!clgOpenImage.ShowOpen(this)) return;
    txtSelectImage->setText(clgOpenImage.FileName);
    // The controls are enabled even when the file turns out not to be a picture.
    EnableGroupA(true);
    // A file that is no readable picture leaves no size behind: neither the caption nor the tag
    // carries the size of an earlier picture.
    MeasuredSize = MeasurePicture(clgOpenImage.FileName);
    // The caption is rebuilt each time from the new size, or from none.
    optImageDimensions[0]->setText(assistants::NormalSizedCaption(MeasuredSize));
}

void frmInsertImage::optImageSource_Click(int index) {
    // Only the field of the chosen source can be edited.
    txtReferenceToURL->setEnabled(index == 1);
    cmdSelectImage->setEnabled(index != 1);
    const QLineEdit* source = index == 1 ? txtReferenceToURL : txtSelectImage;
    // For example, switching to URL while the URL field is blank disables every size, unit, alt
    // and border control, even when a file was chosen before.
    EnableGroupB(!source->text().trimmed().isEmpty());
}

void frmInsertImage::txtReferenceToURL_Change() {
    // Clearing the URL again does not disable anything; only a later source switch does.
    if (!txtReferenceToURL->text().trimmed().isEmpty()) EnableGroupA(true);
}

void frmInsertImage::optImageDimensions_Click(int index) {
    EnableGroupC(index == 1);
}

void frmInsertImage::CancelKey() {
    // Esc opens the file dialog while the file source is chosen, and does nothing while the URL
    // source is chosen.
    if (cmdSelectImage->isEnabled()) cmdSelectImage_Click();
}

assistants::ImageOptions frmInsertImage::Options() const {
    assistants::ImageOptions o;
    // Surrounding blanks are dropped from the source in either case.
    o.source = optImageSource.Selected() == 0 ? txtSelectImage->text().trimmed() : txtReferenceToURL->text().trimmed();
    o.normalSized = optImageDimensions.Selected() == 0;
    // A URL is not measured: its dimensions are left out rather than borrowed from an earlier file.
    if (optImageSource.Selected() == 0) o.measured = MeasuredSize;
    o.heightText = txtHeight->text();
    o.widthText = txtWidth->text();
    // The second unit option means percent; the first means pixels.
    o.percent = optMeasurement.Selected() == 1;
    o.borderThick = optBorder.Selected() == 1;
    o.borderText = txtBorderThick->text();
    o.altText = txtAlternativeText->text();
    return o;
}

void frmInsertImage::cmdOk_Click() {
    // The whole selection is replaced by the tag, and the window is only hidden, so the next
    // Generate can reuse every field.
    insertion::ReplaceSelection(assistants::image_text(Options()));
    HideWindow();
}

void frmInsertImage::cmdCancel_Click() {
    UnloadWindow();
}
