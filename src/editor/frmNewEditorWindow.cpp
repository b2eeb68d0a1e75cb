#include "editor/frmNewEditorWindow.h"

#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "editor/new_editor_steps.h"
#include "editor/open_files_tree.h"
#include "editor/templates.h"
#include "platform/form.h"
#include "platform/rich_text_box.h"
#include "platform/twips_rect.h"
#include "platform/units.h"
#include "platform/vb_events.h"
#include "platform/vb_math.h"
#include "shell/main_window.h"
#include "shell/pictures.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>

namespace {

constexpr auto tw = &units::TwipsRect;

using vb::DoEvents;

// Where the six pictures sit in the frame (twips).
constexpr QPoint kImagePlaces[6] = {{720, 540}, {2640, 540}, {4395, 540}, {720, 1785}, {2640, 1785}, {4380, 1785}};

// The page every picture starts from: white, outlined, with its top right corner folded.
void DrawPage(QPainter& p) {
    QPainterPath page;
    page.moveTo(4.5, 1.5);
    page.lineTo(21.5, 1.5);
    page.lineTo(28.5, 8.5);
    page.lineTo(28.5, 35.5);
    page.lineTo(4.5, 35.5);
    page.closeSubpath();
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    QPainterPath fold;
    fold.moveTo(21.5, 1.5);
    fold.lineTo(21.5, 8.5);
    fold.lineTo(28.5, 8.5);
    p.setBrush(QColor(208, 208, 208));
    p.drawPath(fold);
}

// A small blue pair of angle brackets, the sign of a markup page.
void DrawTagSign(QPainter& p) {
    p.setPen(QPen(QColor(0, 0, 192), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(11, 12), QPointF(8, 15), QPointF(11, 18)}));
    p.drawPolyline(QPolygonF({QPointF(17, 12), QPointF(20, 15), QPointF(17, 18)}));
}

void DrawLetter(QPainter& p, const QString& letter, const QColor& colour) {
    QFont f;
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(QRectF(5, 22, 23, 13), Qt::AlignCenter, letter);
}

void DrawCup(QPainter& p) {
    p.setPen(QPen(QColor(110, 60, 20), 1.5));
    p.setBrush(QColor(190, 120, 60));
    p.drawRoundedRect(QRectF(9, 20, 11, 10), 2, 2);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(18, 22, 6, 5), -90 * 16, 180 * 16);
    p.drawLine(QPointF(8, 32), QPointF(22, 32));
    p.setPen(QPen(QColor(150, 150, 150), 1));
    for (qreal x : {11.5, 14.5, 17.5}) {
        p.drawLine(QPointF(x, 12), QPointF(x + 1, 14));
        p.drawLine(QPointF(x + 1, 14), QPointF(x, 17));
    }
}

} // namespace

// ---- the pictures and the border

void NewEditorTypeImage::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (rect().contains(e->position().toPoint())) emit clicked();
}

void NewEditorTypeImage::mouseDoubleClickEvent(QMouseEvent* e) {
    QLabel::mouseDoubleClickEvent(e);
    emit doubleClicked();
}

SelectionBorder::SelectionBorder(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SelectionBorder::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(QColor(0, 0, 255), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

QImage frmNewEditorWindow::KindPicture(int kind) {
    QImage img(32, 37, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    DrawPage(p);
    switch (kind) {
    case 1:
        DrawTagSign(p);
        DrawLetter(p, QStringLiteral("S"), QColor(0, 0, 160));
        break;
    case 2:
        DrawTagSign(p);
        DrawLetter(p, QStringLiteral("T"), QColor(0, 120, 0));
        break;
    case 3:
        DrawTagSign(p);
        DrawLetter(p, QStringLiteral("F"), QColor(160, 0, 0));
        break;
    case 4:
        DrawTagSign(p);
        p.setPen(QPen(QColor(180, 90, 0), 1));
        p.setBrush(QColor(255, 200, 120));
        p.drawRect(QRectF(9.5, 22.5, 14, 9));
        break;
    case 5:
        DrawCup(p);
        break;
    default: // the blank page
        break;
    }
    return img;
}

// ---- the window

frmNewEditorWindow::frmNewEditorWindow() : QDialog(&MainWindow()) {
    setWindowTitle(QStringLiteral("New Editor Window"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setModal(false);
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    setFixedSize(units::TwipsToPixels(7290), units::TwipsToPixels(3165));

    Frame1 = new QGroupBox(QStringLiteral("Select New Editor Window Type"), this);
    Frame1->setGeometry(tw(90, 60, 5760, 3015));
    cmdOk = new TaggedButton(QStringLiteral("Open ..."), this);
    cmdOk->setGeometry(tw(5940, 180, 1215, 345));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setGeometry(tw(5955, 615, 1215, 345));
    cmdCancel->setAutoDefault(false);

    shpSelectionBorder = new SelectionBorder(Frame1);
    const QCursor hand = pictures::PointingHandCursor(QPoint(6, 0));
    for (int i = 0; i < 6; ++i) {
        auto* img = new NewEditorTypeImage(Frame1);
        img->setGeometry(tw(kImagePlaces[i].x(), kImagePlaces[i].y(), 480, 555));
        img->setPixmap(QPixmap::fromImage(KindPicture(i)));
        img->setCursor(hand);
        imgNewEditorWindowType[i] = img;
    }

    struct LabelPlace {
        QLabel** label;
        const char* text;
        QRect place;
    };
    const LabelPlace labels[] = {
        {&Label1, "blank page", QRect(570, 1230, 795, 195)},
        {&Label2, "html 4.01 strict", QRect(2385, 1230, 1020, 195)},
        {&Label3, "html 4.01 transitional", QRect(3885, 1230, 1440, 195)},
        {&Label4, "html 4.01 frameset", QRect(315, 2475, 1290, 195)},
        {&Label5, "java applet page", QRect(2280, 2475, 1185, 195)},
        {&Label6, "java", QRect(4470, 2475, 300, 195)},
    };
    for (const LabelPlace& l : labels) {
        auto* label = new QLabel(QString::fromLatin1(l.text), Frame1);
        QRect r = tw(l.place.x(), l.place.y(), l.place.width(), l.place.height());
        // Where this platform's font is wider than the designed width, the label grows evenly on both
        // sides, so that the caption stays whole and centred under its picture.
        const QFontMetrics fm(label->font());
        const int needed = fm.horizontalAdvance(label->text()) + 2;
        if (needed > r.width()) r.adjust(-(needed - r.width()) / 2, 0, (needed - r.width() + 1) / 2, 0);
        if (fm.height() > r.height()) r.setHeight(fm.height());
        label->setGeometry(r);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        *l.label = label;
    }
    shpSelectionBorder->raise();

    // User actions reach the window through the application object, so that a command that unloads
    // the window never returns into one of its deleted controls.
    auto later = [](auto call) {
        return [call] {
            QMetaObject::invokeMethod(
                qApp,
                [call] {
                    if (frmNewEditorWindow* w = Forms<frmNewEditorWindow>::holder().ifLoaded()) call(w);
                },
                Qt::QueuedConnection);
        };
    };
    for (int i = 0; i < 6; ++i) {
        connect(imgNewEditorWindowType[i], &NewEditorTypeImage::clicked, this,
                [this, i] { imgNewEditorWindowType_Click(i); });
        connect(imgNewEditorWindowType[i], &NewEditorTypeImage::doubleClicked, this,
                later([i](frmNewEditorWindow* w) { w->imgNewEditorWindowType_DblClick(i); }));
    }
    connect(cmdOk, &QPushButton::clicked, this, later([](frmNewEditorWindow* w) { w->cmdOk_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, later([](frmNewEditorWindow* w) { w->cmdCancel_Click(); }));
}

frmNewEditorWindow::~frmNewEditorWindow() = default;

void frmNewEditorWindow::placeSelectionBorder(int index) {
    const QPoint image = kImagePlaces[index];
    shpSelectionBorder->setGeometry(tw(image.x() - 570, image.y() - 90, 1620, 1100));
}

void frmNewEditorWindow::Form_Load() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect g = screen->availableGeometry();
        move(g.left() + (g.width() - width()) / 2, g.top() + (g.height() - height()) / 2);
    }
    raise();
    activateWindow();
    cmdOk->Tag = QStringLiteral("0");
    placeSelectionBorder(0);
}

void frmNewEditorWindow::imgNewEditorWindowType_Click(int index) {
    if (index < 0 || index >= 6) return;
    cmdOk->Tag = QString::number(index);
    placeSelectionBorder(index);
}

void frmNewEditorWindow::imgNewEditorWindowType_DblClick(int index) {
    if (index < 0 || index >= 6) return;
    cmdOk->Tag = QString::number(index);
    cmdOk_Click();
}

void frmNewEditorWindow::cmdOk_Click() {
    // Events run between the steps below: a second OK meanwhile must not create a second document.
    if (creating_) return;
    creating_ = true;
    const int kind = static_cast<int>(vb::RoundHalfEven(vb::Val(cmdOk->Tag)));

    // The slot is marked in use before any event runs, so that nothing else can take it.
    QPointer<frmHTMLChild> w = new_editor::ClaimFirstFreeSlot();
    if (w) {
        const int16_t slot = w->Slot();
        {
            // Keys typed meanwhile wait until the text is in and its box has the focus for good: handled
            // between the steps, they would go into the empty box or to the button that has the focus
            // for a moment.
            vb::HoldUserInput hold;
            DoEvents();
            if (w) w->setCaption(kUnsavedCaption);
            if (w) new_editor::ApplyEditorFont(w);
            DoEvents();
            DoEvents();
            if (w) {
                QString text = templates::Template(kind, templates::Today());
                text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                // A page that declares its character set is written in it (the HTML templates declare
                // ISO-8859-1, which browsers read as Windows-1252).
                w->SetDocumentText(text, FollowDeclaration(text, NewDocumentFormat()));
            }
            DoEvents();
            if (w) {
                w->txthtml->setFocus();
                w->update();
            }
            DoEvents();
            DoEvents();
            MainWindow().cmdSizing[0]->setFocus();
            if (w) new_editor::PlaceLineNumberColumn(w);
            DoEvents();
            if (w) new_editor::PlaceTextBox(w);
            new_editor::RelayoutPanel();
            if (w) {
                w->txthtml->setFocus();
                ActiveEditorIndex = slot;
            }
        }
        DoEvents();
        RefreshOpenFilesTree();
    }
    creating_ = false;
    UnloadNewEditorWindow();
}

void frmNewEditorWindow::cmdCancel_Click() {
    UnloadNewEditorWindow();
}

void frmNewEditorWindow::reject() {
    QMetaObject::invokeMethod(
        qApp, [] { UnloadNewEditorWindow(); }, Qt::QueuedConnection);
}

void frmNewEditorWindow::closeEvent(QCloseEvent* e) {
    e->accept();
    QMetaObject::invokeMethod(
        qApp, [] { UnloadNewEditorWindow(); }, Qt::QueuedConnection);
}

void ShowNewEditorWindow() {
    frmNewEditorWindow* w = Forms<frmNewEditorWindow>::holder().get();
    w->show();
    w->raise();
    w->activateWindow();
}

void UnloadNewEditorWindow() {
    FormHolder<frmNewEditorWindow>& holder = Forms<frmNewEditorWindow>::holder();
    frmNewEditorWindow* w = holder.ifLoaded();
    if (!w) return;
    // Mid-creation the window is still in use; it unloads itself at the end of the creation.
    if (w->Creating()) return;
    holder.Unload();
}
