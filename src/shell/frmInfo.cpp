/*
 * Shows a frameless modal information window: a picture drawn at run time fills it, two
 * transparent labels over its boxed captions act as the INFO and OK buttons, and a black frame
 * below the branding shows credits that scroll upward. The constructor builds the widgets and
 * starts a 5-second timer; Form_Load sizes and centres the window and prints the credits onto a
 * box taller than its frame; each tick then raises that box one pixel, rests at the end and jumps
 * back to the top, keeping its phase in the timer's Tag. INFO looks up a system-information
 * program through two registry values and starts it, or shows a message when it cannot; OK stops
 * the timer, ends the dialog and unloads the window. ShowAboutWindow runs the window modally and
 * unloads it once exec returns.
 */
#include "shell/frmInfo.h"

#include "platform/folders.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/picture_box.h"
#include "platform/shell_exec.h"
#include "platform/twips_rect.h"
#include "platform/units.h"
#include "platform/vb_label.h"
#include "platform/vb_math.h"
#include "platform/vb_timer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>

namespace {

// Converts a twip rectangle to pixels at 15 twips a pixel: tw(60, 5580, 900, 405) is 4, 372, 60,
// 27.
constexpr auto tw = &units::TwipsRect;

const char* const kApplicationTitle = "glyphweaver";
const char* const kNotAvailable = "Systeminformationen sind momentan nicht verfügbar";

// The credits: each line drawn at y = its slot times its own text height; other slots stay empty.
struct CreditLine {
    // With a text height of 10, slot 12 puts its line at y = 120; the product line is printed
    // first at y = 0.
    int slot;
    const char* text;
};
const char* const kProductLine = "glyphweaver \u00a9 v1.100 ";
const CreditLine kCredits[] = {
    {1, "markup language development system"},
    {12, "\u00a9 1999-2001 halvecrest laboratories"},
    {13, "All rights reserved. Distribution and"},
    {14, "reselling are not permitted."},
    {15, "http://www.halvecrest.invalid"},
    {16, "mail: info@halvecrest.invalid"},
    {18, "This product is protected by copyright law."},
    {20, "Copies of the redistributable code that"},
    {21, "comes with this product may be passed"},
    {22, "on only as a part of a program of your"},
    {23, "own and only together with the notices"},
    {24, "of halvecrest laboratories they carry."},
    {26, "glyphweaver is a trademark of halvecrest laboratories."},
    {33, "HTML tutorial: the halvecrest documentation team"},
    {37, "Thanks to the halvecrest test and beta teams."},
    {41, "thanks for using halvecrest laboratories products!"},
};

// The size of the about picture and the places of its two boxed captions (the click areas lie over them).
constexpr int kPictureWidth = 480;
constexpr int kPictureHeight = 400;

QFont pictureFont(int pixelSize, int weight) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSize);
    f.setWeight(static_cast<QFont::Weight>(weight));
    return f;
}

// A woven mark: three warp and three weft bands, each passing alternately over and under the others.
void drawWeave(QPainter& p, const QRectF& box) {
    const QColor warp(0, 122, 135);
    const QColor weft(222, 150, 32);
    const double step = box.width() / 3.0;
    // Each band takes 62 % of its third: in a 78-wide box the step is 26, the band 16.12 and the
    // inset (26 - 16.12) / 2 = 4.94.
    const double band = step * 0.62;
    auto warpRect = [&](int i) {
        return QRectF(box.left() + i * step + (step - band) / 2, box.top(), band, box.height());
    };
    auto weftRect = [&](int j) {
        return QRectF(box.left(), box.top() + j * step + (step - band) / 2, box.width(), band);
    };
    p.setPen(QPen(QColor(30, 40, 50), 1));
    for (int i = 0; i < 3; ++i)
        p.fillRect(warpRect(i), warp);
    // The weft bands are filled after the warp, so at first they cover every crossing; the next
    // loop lays the warp back on top where i + j is even, which gives the checkerboard of over and
    // under.
    for (int j = 0; j < 3; ++j) {
        p.fillRect(weftRect(j), weft);
        p.drawRect(weftRect(j));
    }
    // Where a warp band lies on top, paint it again over the crossing.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            if ((i + j) % 2 == 0) p.fillRect(warpRect(i).intersected(weftRect(j)), warp.lighter(115));
        p.drawRect(warpRect(i));
    }
}

void drawBoxedCaption(QPainter& p, const QRect& area, const QString& caption) {
    // The box is inset 2 px so that its outline lies inside the click area it marks.
    const QRect box = area.adjusted(2, 2, -2, -2);
    p.setPen(QPen(QColor(200, 200, 200), 1));
    p.setBrush(QColor(28, 28, 30));
    p.drawRect(box);
    p.setFont(pictureFont(11, QFont::Bold));
    p.setPen(QColor(235, 235, 235));
    p.drawText(box, Qt::AlignCenter, caption);
}

} // namespace

frmInfo::frmInfo() {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);

    imgfrmInfo = new QLabel(this);
    // The picture is generated here, 480 by 400 px, rather than loaded from a file.
    imgfrmInfo->setPixmap(QPixmap::fromImage(AboutPicture()));
    imgfrmInfo->resize(kPictureWidth, kPictureHeight);

    picNameDedozevoz = new PictureBox(this);
    // In pixels 71, 276, 334, 121: the visible frame of the credits, below the branding panel,
    // which ends near y = 262.
    picNameDedozevoz->setGeometry(tw(1065, 4140, 5010, 1815));
    picNameDedozevoz->setBackColor(Qt::black);

    lblScroll = new PictureBox(picNameDedozevoz);
    // 331 by 553 px, far taller than its 121 px frame; the parent clips it, and the credits scroll
    // by moving this box's top upward.
    lblScroll->setGeometry(tw(0, 0, 4965, 8295));
    lblScroll->setBackColor(Qt::black);

    lblSysInfo = new VbLabel(QString(), this);
    lblSysInfo->setGeometry(tw(60, 5580, 900, 405));
    lblSysInfo->setCursor(Qt::PointingHandCursor);
    // Transparent, so the boxed caption painted into the picture shows through the click area.
    lblSysInfo->setAttribute(Qt::WA_TranslucentBackground);
    connect(lblSysInfo, &VbLabel::clicked, this, &frmInfo::lblSysInfo_Click);

    lblOk = new VbLabel(QString(), this);
    lblOk->setGeometry(tw(6240, 5595, 870, 345));
    lblOk->setCursor(Qt::PointingHandCursor);
    lblOk->setAttribute(Qt::WA_TranslucentBackground);
    connect(lblOk, &VbLabel::clicked, this, &frmInfo::lblOk_Click);

    timTimer = new VbTimer(this);
    timTimer->onTimer = [this] { timTimer_Timer(); };
    // The first tick comes after 5 s, so the credits stay still at the top for that long.
    timTimer->setInterval(5000);
    timTimer->setEnabled(true);
}

frmInfo::~frmInfo() = default;

void frmInfo::Form_Load() {
    imgfrmInfo->move(0, 0);
    QCoreApplication::processEvents();
    // The window is exactly the picture: 15 twips to its pixel, whatever the screen's resolution.
    const QSize picture = imgfrmInfo->pixmap().size();
    // The round trip through twips gives back the picture's pixel size: 480 becomes 7200 twips and
    // then 480 again.
    setFixedSize(units::TwipsToPixels(units::PixelsToTwips(picture.width())),
                 units::TwipsToPixels(units::PixelsToTwips(picture.height())));
    // Centres the window on its screen's full geometry.
    if (const QScreen* screen = this->screen()) move(screen->geometry().center() - rect().center());

    QFont canvasFont(QStringLiteral("MS Sans Serif"));
    canvasFont.setStyleHint(QFont::SansSerif);
    canvasFont.setPointSizeF(8.25);
    lblScroll->setForeColor(units::FromRgbLong(units::RGB(210, 210, 210)));
    canvasFont.setPointSizeF(7);
    lblScroll->CurrentX = 0;
    lblScroll->CurrentY = 0;
    canvasFont.setBold(true);
    // Only the product line is bold; the credits below use the regular weight set next.
    lblScroll->setFont(canvasFont);
    lblScroll->Print(QString::fromUtf8(kProductLine));
    canvasFont.setBold(false);
    lblScroll->setFont(canvasFont);
    for (const CreditLine& line : kCredits) {
        const QString text = QString::fromUtf8(line.text);
        const double height = lblScroll->TextHeight(text);
        lblScroll->CurrentX = 0;
        lblScroll->CurrentY = line.slot * height;
        lblScroll->Print(text);
    }
}

void frmInfo::Form_Resize() {
    imgfrmInfo->move(0, 0);
    const QSize picture = imgfrmInfo->pixmap().size();
    // The comparison ends the chain here: the resize that setFixedSize itself causes finds the
    // sizes equal and changes nothing.
    if (size() != picture) setFixedSize(picture);
}

void frmInfo::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Form_Resize();
}

void frmInfo::keyPressEvent(QKeyEvent* e) {
    // The picture offers no cancel area: Escape does not close it, only the OK area does.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

void frmInfo::lblOk_Click() {
    // The timer is stopped first, so that no tick moves the credits of a window that is closing.
    timTimer->setEnabled(false);
    done(QDialog::Accepted);
    // This runs inside lblOk's clicked handler, and the holder's UnloadFromItsOwnEvent is the
    // unload that is called from there.
    Forms<frmInfo>::holder().UnloadFromItsOwnEvent(this);
}

void frmInfo::lblSysInfo_Click() {
    StartSysInfo();
}

void frmInfo::timTimer_Timer() {
    // The Tag holds the phase: a value reading as 1 means the credits are resting at the end, and
    // any other means they are still scrolling.
    if (vb::Val(timTimer->Tag) == 1) {
        // The rest at the end is over: back to the top, and wait before moving again.
        timTimer->setInterval(5000);
        lblScroll->move(lblScroll->x(), 0);
        timTimer->Tag = QStringLiteral("0");
        return;
    }
    const int a = picNameDedozevoz->ScaleHeight();
    const int t = lblScroll->y();
    const int h = lblScroll->ScaleHeight();
    // t is the box's top, 0 or below; h - a is how far the box can rise. With a = 120 and h = 550
    // in pixels, h - a = 430: at t = -426, 5 - t = 431 is greater, so the scroll stops with 4 px
    // of the box still below the frame and rests 9 s.
    if (5 - t > h - a) {
        timTimer->setInterval(9000);
        timTimer->Tag = QStringLiteral("1");
    } else {
        timTimer->setInterval(100);
        // One pixel every 100 ms: about 10 px a second.
        lblScroll->move(lblScroll->x(), t - 1);
    }
}

void frmInfo::StartSysInfo() {
    registry::HKEY root = registry::HKEY_LOCAL_MACHINE;
    QString value;
    // The program the registry names is started as it is: a path, never a command line for a shell.
    if (GetKeyValue(root, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"), value)) {
        // When this first value exists, the second is never read, even if starting its program
        // fails; the message below is shown instead.
        if (shell_exec::Start(value, {})) return;
    } else if (GetKeyValue(root, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"), QStringLiteral("MSINFO"),
                           value)) {
        const QString program = folders::Join(value, QStringLiteral("MSINFO32.EXE"));
        // The joined path must name an existing file before anything is started.
        if (QFileInfo(program).isFile() && shell_exec::Start(program, {})) return;
    }
    // Reached whenever neither lookup leads to a program that starts.
    MsgBox(QString::fromUtf8(kNotAvailable), vb::vbOKOnly, QString::fromUtf8(kApplicationTitle));
}

bool frmInfo::GetKeyValue(registry::HKEY& rootKey, const QString& keyPath, const QString& valueName, QString& value) {
    registry::HKEY key = 0;
    // Reading needs no more than read rights.
    if (registry::RegOpenKeyExA(rootKey, keyPath, 0, registry::KEY_READ, key) != registry::ERROR_SUCCESS) {
        value.clear();
        registry::RegCloseKey(key);
        return false;
    }
    // size goes in as the buffer's capacity and comes back as the number of bytes the value takes.
    QByteArray buffer(1024, '\0');
    uint32_t size = 1024;
    uint32_t type = 0;
    if (registry::RegQueryValueExA(key, valueName, type, buffer, size) != registry::ERROR_SUCCESS) {
        value.clear();
        registry::RegCloseKey(key);
        return false;
    }
    // A value ending in its terminating 0 loses it.
    const qsizetype length = size > 0 && buffer.at(size - 1) == '\0' ? size - 1 : size;
    const QByteArray kept = buffer.left(length);
    if (type == registry::REG_SZ) {
        // String bytes are read in the local 8-bit encoding.
        value = QString::fromLocal8Bit(kept);
    } else if (type == registry::REG_DWORD) {
        QString hex = QStringLiteral("&h");
        // The bytes are written from last to first as two upper-case hex digits each: bytes 01 02
        // 03 04 give "&h04030201".
        for (qsizetype i = kept.size() - 1; i >= 0; --i)
            hex += QStringLiteral("%1").arg(static_cast<uint8_t>(kept.at(i)), 2, 16, QLatin1Char('0')).toUpper();
        value = hex;
    }
    registry::RegCloseKey(key);
    return true;
}

QImage frmInfo::AboutPicture() {
    QImage img(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    // The black fill is the ground around the light panel, where the credits frame sits.
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The light panel with the branding.
    const QRectF panel(10.5, 10.5, 459, 252);
    // The gradient runs from the panel's top edge to its bottom edge, light to darker.
    QLinearGradient shade(panel.topLeft(), panel.bottomLeft());
    shade.setColorAt(0, QColor(248, 246, 240));
    shade.setColorAt(1, QColor(214, 219, 226));
    QPainterPath rounded;
    rounded.addRoundedRect(panel, 8, 8);
    p.fillPath(rounded, shade);
    p.setPen(QPen(QColor(150, 156, 166), 1));
    p.drawPath(rounded);

    // A faint markup watermark behind the name.
    p.setFont(pictureFont(64, QFont::Bold));
    p.setPen(QColor(228, 230, 234));
    p.drawText(QRectF(panel.left(), panel.top() + 95, panel.width() - 14, 90), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("</>"));

    drawWeave(p, QRectF(34, 46, 78, 78));

    p.setFont(pictureFont(40, QFont::Bold));
    p.setPen(QColor(24, 44, 66));
    p.drawText(QPointF(130, 96), QStringLiteral("glyphweaver"));
    p.setFont(pictureFont(15, QFont::Normal));
    p.setPen(QColor(60, 72, 88));
    p.drawText(QPointF(132, 121), QStringLiteral("markup language development system"));

    p.setPen(QPen(QColor(0, 122, 135), 2));
    p.drawLine(QPointF(34, 150), QPointF(446, 150));

    p.setFont(pictureFont(13, QFont::Bold));
    p.setPen(QColor(222, 150, 32));
    p.drawText(QRectF(34, 160, 412, 20), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("v1.100"));
    p.setFont(pictureFont(12, QFont::Normal));
    p.setPen(QColor(60, 72, 88));
    p.drawText(QRectF(34, 160, 300, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("HTML documents \u00b7 Java sources \u00b7 constructions"));

    p.setFont(pictureFont(11, QFont::Normal));
    p.setPen(QColor(96, 104, 116));
    p.drawText(QRectF(34, 222, 412, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("\u00a9 halvecrest laboratories. All rights reserved."));

    // The boxed captions the two click areas lie over.
    p.setRenderHint(QPainter::Antialiasing, false);
    // The same twip rectangles as lblSysInfo and lblOk, so each caption lies under its click area.
    drawBoxedCaption(p, tw(60, 5580, 900, 405), QStringLiteral("INFO"));
    drawBoxedCaption(p, tw(6240, 5595, 870, 345), QStringLiteral("OK"));
    return img;
}

void ShowAboutWindow() {
    FormHolder<frmInfo>& holder = Forms<frmInfo>::holder();
    frmInfo* window = holder.get();
    // exec blocks until the OK area ends the dialog; Escape is ignored, so only OK ends it.
    window->exec();
    // The window is unloaded once the modal run is over, so the next call starts from a fresh
    // window.
    holder.Unload();
}

void UnloadAboutWindow() {
    Forms<frmInfo>::holder().Unload();
}
