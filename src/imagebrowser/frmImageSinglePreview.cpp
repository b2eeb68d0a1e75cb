#include "imagebrowser/frmImageSinglePreview.h"

#include "imagebrowser/single_preview_geometry.h"
#include "imagebrowser/thumbnail_decode.h"
#include "platform/picture_box.h"
#include "platform/record_file.h"
#include "platform/units.h"
#include "shell/mpublic.h"
#include "shell/preferences.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <algorithm>

namespace {

int Px(double twips) {
    return units::TwipsToPixels(twips);
}

} // namespace

frmImageSinglePreview::frmImageSinglePreview()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Image Single Preview"));
    cmdClose = new QPushButton(QStringLiteral("Close ..."), this);
    cmdClose->setGeometry(0, 0, Px(1005), Px(345));
    scrImage = new QScrollArea(this);
    scrImage->setFrameShape(QFrame::NoFrame);
    scrImage->setWidgetResizable(false);
    picImage = new PictureBox;
    picImage->setBorder(true);
    scrImage->setWidget(picImage);
    lblImagePathName = new QLabel(this);
    lblImagePathName->setGeometry(0, 0, 10, Px(255));
    connect(cmdClose, &QPushButton::clicked, this, &frmImageSinglePreview::cmdClose_Click);
}

bool frmImageSinglePreview::Form_Load(const QString& tagText) {
    preferences::ReadPreferences();
    QFont f = cmdClose->font();
    f.setPointSize(preferences::ListFontSize());
    cmdClose->setFont(f);

    const QString path = TrimBlanks(tagText);
    const QImage picture = path.isEmpty() ? QImage() : thumbnail_decode::DecodeWhole(path, kSinglePreviewMaxPixels);
    if (picture.isNull()) return false;
    picImage->resize(picture.width() + 2, picture.height() + 2);
    picImage->setPicture(picture);

    const int closeW = static_cast<int>(units::PixelsToTwips(cmdClose->width()));
    const int closeH = static_cast<int>(units::PixelsToTwips(cmdClose->height()));
    const single_preview_geometry::Layout l =
        single_preview_geometry::Compute(static_cast<int>(units::PixelsToTwips(picImage->width())),
                                         static_cast<int>(units::PixelsToTwips(picImage->height())), closeW, closeH);

    // Never larger than the screen: the picture scrolls in what is left.
    QSize window(Px(l.windowWidth), Px(l.windowHeight));
    QRect screen(0, 0, window.width(), window.height());
    if (const QScreen* s = QGuiApplication::primaryScreen()) screen = s->availableGeometry();
    window = window.boundedTo(screen.size());
    const int room = Px(l.windowHeight) - Px(l.pictureTop) - picImage->height(); // below the picture
    const int sideRoom = Px(l.windowWidth) - Px(l.pictureLeft) - picImage->width();
    scrImage->setGeometry(Px(l.pictureLeft), Px(l.pictureTop),
                          std::min(picImage->width(), window.width() - Px(l.pictureLeft) - sideRoom),
                          std::min(picImage->height(), window.height() - Px(l.pictureTop) - room));
    setFixedSize(window);
    lblImagePathName->setGeometry(Px(l.labelLeft), Px(l.labelTop), std::max(0, Px(l.labelWidth)), Px(255));
    lblImagePathName->setText(path);
    lblImagePathName->setToolTip(path);
    move(screen.left() + (screen.width() - width()) / 2, screen.top() + (screen.height() - height()) / 2);
    return true;
}

void frmImageSinglePreview::cmdClose_Click() {
    close();
}

frmImageSinglePreview* ShowSingleImage(const QString& path) {
    auto* w = new frmImageSinglePreview();
    if (!w->Form_Load(path)) {
        delete w;
        return nullptr;
    }
    w->show();
    // Topmost at once: letting pending events run first could close the browser under its own button.
    mPublic::SetTopmost(w, -1);
    return w;
}
