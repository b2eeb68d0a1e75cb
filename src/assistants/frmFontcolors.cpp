#include "assistants/frmFontcolors.h"

#include "assistants/assistant_pictures.h"
#include "assistants/assistants.h"
#include "platform/picture_box.h"
#include "platform/units.h"
#include "shell/main_window.h"
#include "shell/preferences.h"

#include <QPushButton>

#include <algorithm>

frmFontcolors::frmFontcolors(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setFixedSize(units::TwipsToPixels(2070), units::TwipsToPixels(1890));
    picFontColors = new PictureBox(this);
    picFontColors->setGeometry(units::TwipsToPixels(-15), units::TwipsToPixels(-15), units::TwipsToPixels(2085),
                               units::TwipsToPixels(1560));
    picFontColors->setPicture(assistant_pictures::FontPalette());
    picFontColors->setMousePointer(assistant_pictures::PipetteCursor());
    cmdOtherColor = new QPushButton(QStringLiteral("Other Color ..."), this);
    cmdOtherColor->setGeometry(0, units::TwipsToPixels(1545), units::TwipsToPixels(2070), units::TwipsToPixels(330));
    cmdOtherColor->setAutoDefault(false);

    connect(picFontColors, &PictureBox::mouseDown, this, &frmFontcolors::picFontColors_MouseDown);
    connect(cmdOtherColor, &QPushButton::clicked, this, &frmFontcolors::cmdOtherColor_Click);
}

void frmFontcolors::Form_Load() {
    // The current settings apply: the preferences are read again from their file.
    preferences::ReadPreferences();
    QFont f = cmdOtherColor->font();
    f.setPointSize(preferences::ListFontSize());
    cmdOtherColor->setFont(f);
    // The designed button holds its caption only at the small sizes: a larger font makes the button,
    // and the popup under the palette, as tall and wide as the caption needs.
    const QSize need = cmdOtherColor->sizeHint();
    const QSize button(std::max(units::TwipsToPixels(2070), need.width()),
                       std::max(units::TwipsToPixels(330), need.height()));
    cmdOtherColor->resize(button);
    setFixedSize(button.width(), cmdOtherColor->y() + button.height() + units::TwipsToPixels(15));
    if (MainWindowLoaded()) {
        const QPoint corner = MainWindow().frameGeometry().topLeft();
        move(corner.x() + units::TwipsToPixels(5580), corner.y() + units::TwipsToPixels(720));
    }
}

void frmFontcolors::picFontColors_MouseDown(int, int, double x, double y) {
    const QColor c = picFontColors->Point(static_cast<int>(x), static_cast<int>(y));
    if (c.isValid() && MainWindowLoaded()) {
        MainWindow().picColor->setBackColor(c);
        assistants::SetFontColorBoxColor(c);
    }
    accept();
}

void frmFontcolors::cmdOtherColor_Click() {
    if (MainWindowLoaded()) {
        mdiMain& m = MainWindow();
        // A cancelled dialog leaves the font colour as it was.
        if (m.cdgColorWindow.ShowColor(this)) m.picColor->setBackColor(units::FromRgbLong(m.cdgColorWindow.Color));
    }
    accept();
}
