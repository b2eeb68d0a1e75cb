/*
 * Builds the colour selection dialog and turns a mouse release on any of its three pictures into a
 * colour value. All three releases go through Pick, which copies the pixel under the pointer into
 * the picSelection swatch and writes that colour's HTML text into txthtmlvalue. picked_ carries
 * the last picked colour across later releases that miss a picture. OK puts the trimmed box text
 * in place of the active editor's selection, while Cancel rejects the dialog.
 */
#include "assistants/frmColors.h"

#include "assistants/assistant_pictures.h"
#include "assistants/html_color.h"
#include "editor/editor_registry.h"
#include "editor/insertion.h"
#include "platform/picture_box.h"
#include "platform/record_file.h"
#include "platform/system_colors.h"
#include "platform/twips_rect.h"
#include "platform/units.h"
#include "platform/vb_math.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {

// Every designed place below is given in twips and goes through units::TwipsRect before it reaches
// setGeometry.
constexpr auto tw = &units::TwipsRect;

// The three colour pictures share the border and pipette pointer, and the caller supplies only the
// place and the image.
PictureBox* colourPicture(QWidget* parent, const QRect& where, const QImage& picture) {
    auto* p = new PictureBox(parent);
    p->setGeometry(where);
    p->setBorder(true);
    p->setPicture(picture);
    p->setMousePointer(assistant_pictures::PipetteCursor());
    return p;
}

} // namespace

frmColors::frmColors(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Color Selection Window"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    setFont(f);
    // The window always keeps its designed size.
    setFixedSize(units::TwipsToPixels(6885), units::TwipsToPixels(6255));

    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setGeometry(tw(90, 0, 4500, 5340));
    picColor = colourPicture(Frame1, tw(150, 210, 4230, 4215), assistant_pictures::ColorField());
    picRainbowPalette = colourPicture(Frame1, tw(150, 4470, 4230, 360), assistant_pictures::HueStrip());
    picGreyScalePalette = colourPicture(Frame1, tw(150, 4875, 4230, 360), assistant_pictures::GreyRamp());

    Frame2 = new QGroupBox(QStringLiteral("Selected Color"), this);
    Frame2->setGeometry(tw(90, 5400, 4500, 780));
    Label1 = new QLabel(QStringLiteral("html value"), Frame2);
    Label1->setGeometry(tw(255, 330, 720, 210));
    txthtmlvalue = new QLineEdit(Frame2);
    txthtmlvalue->setGeometry(tw(1065, 300, 990, 270));
    // The designed label is narrower and lower than "html value" needs in Linux fonts: the label grows
    // to its text, centred on the box's line, and the box moves right only as far as that needs.
    const QSize need = Label1->sizeHint();
    const int labelHeight = std::max(Label1->height(), need.height());
    // The label is centred on the box's middle line; for example, a box centre at y 30 with a
    // label height of 14 gives a top of 30 - 7 + 1 = 24.
    Label1->setGeometry(Label1->x(), txthtmlvalue->geometry().center().y() - labelHeight / 2 + 1,
                        std::max(Label1->width(), need.width()), labelHeight);
    // If the grown label's right edge plus a 60-twip gap passes the box's left edge, the box moves
    // right by exactly that overlap; otherwise it stays where it was designed.
    if (const int overlap = Label1->geometry().right() + units::TwipsToPixels(60) - txthtmlvalue->x(); overlap > 0)
        txthtmlvalue->move(txthtmlvalue->x() + overlap, txthtmlvalue->y());
    picSelection = new PictureBox(Frame2);
    picSelection->setGeometry(tw(2685, 195, 1710, 510));
    picSelection->setBorder(true);
    picSelection->setBackColor(syscolors::Window());

    cmdOk = new QPushButton(QStringLiteral("Insert color  value"), this);
    cmdOk->setGeometry(tw(4740, 105, 2040, 345));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setGeometry(tw(4740, 555, 2040, 345));
    cmdCancel->setAutoDefault(false);

    connect(picColor, &PictureBox::mouseUp, this, &frmColors::picColor_MouseUp);
    connect(picRainbowPalette, &PictureBox::mouseUp, this, &frmColors::picRainbowPalette_MouseUp);
    connect(picGreyScalePalette, &PictureBox::mouseUp, this, &frmColors::picGreyScalePalette_MouseUp);
    connect(cmdOk, &QPushButton::clicked, this, &frmColors::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmColors::cmdCancel_Click);
}

void frmColors::Pick(PictureBox* box, double x, double y, bool grey) {
    // Floor rather than truncation, so a release at x -0.5 reads column -1 instead of column 0.
    const QColor pixel = box->Point(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    if (pixel.isValid()) {
        picSelection->setBackColor(pixel);
        picked_ = true;
    }
    // Released off the picture before anything was picked: the swatch holds no value to write.
    if (!picked_) return;
    // The value is read back from the swatch, so a release off the picture after an earlier pick
    // rewrites the text of that earlier colour.
    const QColor c = picSelection->BackColor();
    int red = c.red(), green = c.green(), blue = c.blue();
    if (grey) {
        // The grey value is the rounded mean of the three channels; for example, 1, 2 and 4 give 7
        // / 3 ≈ 2.33, which becomes 2, and all three channels are set to it.
        const int g = static_cast<int>(vb::RoundHalfEven((red + green + blue) / 3.0));
        red = green = blue = g;
    }
    txthtmlvalue->setText(TrimBlanks(html_color::Text(red, green, blue)));
}

void frmColors::picColor_MouseUp(int, int, double x, double y) {
    Pick(picColor, x, y, false);
}
void frmColors::picRainbowPalette_MouseUp(int, int, double x, double y) {
    Pick(picRainbowPalette, x, y, false);
}
void frmColors::picGreyScalePalette_MouseUp(int, int, double x, double y) {
    Pick(picGreyScalePalette, x, y, true);
}

void frmColors::cmdOk_Click() {
    // With no editor open the click does nothing at all, and the window stays open.
    if (!AnyEditorOpen()) return;
    const QString value = TrimBlanks(txthtmlvalue->text());
    // No value, nothing to put in: the document's selection stays as it is.
    if (!value.isEmpty()) insertion::ReplaceSelection(value);
    // Accepting leaves result() other than Rejected, so UnloadRequested reports false and the
    // window is only hidden.
    done(QDialog::Accepted);
}

// Rejected is the result that UnloadRequested reports as a request to unload.
void frmColors::cmdCancel_Click() {
    reject();
}
