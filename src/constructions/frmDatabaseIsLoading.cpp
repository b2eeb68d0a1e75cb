/*
 * Shows a small frameless tool window with a "please wait" frame and a large bold blue label,
 * centred on the primary screen. Form_Load paints a raised edge into an image the size of the
 * window, then raises it and makes it topmost; paintEvent only copies that image, so the edge
 * appears once Form_Load has run.
 */
#include "constructions/frmDatabaseIsLoading.h"

#include "platform/twips_rect.h"
#include "platform/units.h"
#include "shell/main_window.h"
#include "shell/mpublic.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace {
constexpr auto tw = &units::TwipsRect;
} // namespace

frmDatabaseIsLoading::frmDatabaseIsLoading()
    : QWidget(MainWindowLoaded() ? &MainWindow() : nullptr, Qt::Tool | Qt::FramelessWindowHint) {
    // No border, no title bar, not in the task bar.
    setFixedSize(units::TwipsToPixels(4770), units::TwipsToPixels(960));
    fraMain = new QGroupBox(QStringLiteral("please wait ..."), this);
    fraMain->setGeometry(tw(120, 75, 4530, 750));
    lblMain = new QLabel(QStringLiteral("database is loading ..."), fraMain);
    lblMain->setGeometry(tw(330, 225, 3855, 435));
    QFont f = QApplication::font();
    f.setPointSizeF(18);
    f.setBold(true);
    lblMain->setFont(f);
    QPalette p = lblMain->palette();
    p.setColor(QPalette::WindowText, units::FromRgbLong(units::RGB(0, 0, 192)));
    lblMain->setPalette(p);

    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Centres on the whole screen, not its free area: a 1920-pixel-wide screen and a 300-pixel
        // window give x = 810.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void frmDatabaseIsLoading::fillBox(int x1, int y1, int x2, int y2, const QColor& c) {
    QPainter p(&drawing_);
    // Both corner points are inside the rectangle, so (0, 0, W, 1) fills two rows; whatever lies
    // past the image is clipped.
    p.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized(), c);
}

void frmDatabaseIsLoading::Form_Load() {
    const int W = width();
    const int H = height();
    // Made again at each load, at the window's current size, filled with the background so only
    // the edges stand out.
    drawing_ = QImage(W, H, QImage::Format_RGB32);
    drawing_.fill(palette().color(QPalette::Window));
    const QColor light = units::FromRgbLong(units::RGB(255, 255, 255));
    const QColor dark = units::FromRgbLong(units::RGB(100, 100, 100));
    fillBox(0, 0, W, 1, light);    // top
    fillBox(0, H - 2, W, H, dark); // bottom
    fillBox(0, 0, 1, H, light);    // left
    fillBox(W - 2, 0, W, H, dark); // right
    update();
    raise();
    mPublic::SetTopmost(this, -1);
}

void frmDatabaseIsLoading::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, drawing_);
}
