#include "imagebrowser/frmImageSinglePreview.h"

#include "imagebrowser/single_preview_geometry.h"
#include "imagebrowser/thumbnail_decode.h"
#include "platform/exact_text.h"
#include "platform/picture_box.h"
#include "platform/record_file.h"
#include "platform/units.h"
#include "shell/mpublic.h"
#include "shell/preferences.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWindow>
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
    lblImagePathName->setTextFormat(Qt::PlainText); // the picture's name exactly, even where it looks like markup
    lblImagePathName->setGeometry(0, 0, 10, Px(255));
    connect(cmdClose, &QPushButton::clicked, this, &frmImageSinglePreview::cmdClose_Click);
}

bool frmImageSinglePreview::Form_Load(const QString& path, const QImage& picture) {
    preferences::ReadPreferences();
    QFont f = cmdClose->font();
    f.setPointSize(preferences::ListFontSize());
    cmdClose->setFont(f);
    // The designed size, grown where the caption needs more in the fonts at hand (14 points): the text
    // and the style's margin and frame around it.
    const QFontMetrics fm(cmdClose->font());
    const QStyle* style = cmdClose->style();
    const int around = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, cmdClose) +
                       2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, cmdClose);
    cmdClose->resize(
        cmdClose->size().expandedTo(QSize(fm.horizontalAdvance(cmdClose->text()) + around, fm.height() + around)));

    // The name exactly: a blank at either end is part of it, and its namesake without one is another picture.
    if (TrimBlanks(path).isEmpty() || picture.isNull()) return false;
    picImage->resize(picture.width() + 2, picture.height() + 2);
    // Drawn into the box's own surface and not kept besides it, so that a large picture is held once.
    picImage->PaintPicture(picture, 0, 0, picture.width(), picture.height());

    const int closeW = static_cast<int>(units::PixelsToTwips(cmdClose->width()));
    const int closeH = static_cast<int>(units::PixelsToTwips(cmdClose->height()));
    const single_preview_geometry::Layout l =
        single_preview_geometry::Compute(static_cast<int>(units::PixelsToTwips(picImage->width())),
                                         static_cast<int>(units::PixelsToTwips(picImage->height())), closeW, closeH);

    // Never larger than the screen, its frame counted: the picture scrolls in what is left.
    QRect screen(0, 0, Px(l.windowWidth), Px(l.windowHeight));
    if (const QScreen* s = QGuiApplication::primaryScreen()) screen = s->availableGeometry();
    const single_preview_geometry::Placement place =
        single_preview_geometry::FitOnScreen(QSize(Px(l.windowWidth), Px(l.windowHeight)), screen, FrameMargins());
    const QSize window = place.inner;
    const int room = Px(l.windowHeight) - Px(l.pictureTop) - picImage->height(); // below the picture
    const int sideRoom = Px(l.windowWidth) - Px(l.pictureLeft) - picImage->width();
    scrImage->setGeometry(Px(l.pictureLeft), Px(l.pictureTop),
                          std::min(picImage->width(), window.width() - Px(l.pictureLeft) - sideRoom),
                          std::min(picImage->height(), window.height() - Px(l.pictureTop) - room));
    setFixedSize(window);
    lblImagePathName->setGeometry(Px(l.labelLeft), Px(l.labelTop), std::max(0, Px(l.labelWidth)), Px(255));
    lblImagePathName->setText(path);
    lblImagePathName->setToolTip(exact_text::ToolTip(path));
    move(place.frameTopLeft); // a window's place is its frame's
    return true;
}

QMargins frmImageSinglePreview::FrameMargins() const {
    // Known for a window once the window manager has framed it; before that, the frame of the program's
    // other windows (same window manager) stands in.
    QMargins m;
    const auto widest = [&m](const QMargins& o) {
        m = QMargins(std::max(m.left(), o.left()), std::max(m.top(), o.top()), std::max(m.right(), o.right()),
                     std::max(m.bottom(), o.bottom()));
    };
    if (const QWindow* w = windowHandle()) widest(w->frameMargins());
    for (const QWidget* top : QApplication::topLevelWidgets())
        if (top != this && top->isVisible() && top->windowHandle()) widest(top->windowHandle()->frameMargins());
    return m;
}

void frmImageSinglePreview::cmdClose_Click() {
    close();
}

QImage ReadSingleImage(const QString& path) {
    return TrimBlanks(path).isEmpty() ? QImage() : thumbnail_decode::DecodeWhole(path, kSinglePreviewMaxPixels);
}

frmImageSinglePreview* ShowSingleImage(const QString& path) {
    return ShowSingleImage(path, ReadSingleImage(path));
}

frmImageSinglePreview* ShowSingleImage(const QString& path, const QImage& picture) {
    auto* w = new frmImageSinglePreview();
    if (!w->Form_Load(path, picture)) {
        delete w;
        return nullptr;
    }
    w->show();
    // Topmost at once: letting pending events run first could close the browser under its own button.
    mPublic::SetTopmost(w, -1);
    return w;
}
