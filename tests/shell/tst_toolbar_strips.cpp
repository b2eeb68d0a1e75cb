// The drawn toolbar strips: hit rule, hover and press ranges, frame looks, tooltips, focus and flattening.
#include "editor/editor_registry.h"
#include "platform/picture_box.h"
#include "platform/vb_timer.h"
#include "shell/main_window.h"
#include "shell/toolbar_strips.h"
#include "test_support.h"

#include <QComboBox>
#include <QMdiArea>
#include <QtTest>
#include <optional>

using strips::Look;
using strips::Orientation;
using strips::Strip;

Q_DECLARE_METATYPE(strips::Strip)
Q_DECLARE_METATYPE(strips::Look)
Q_DECLARE_METATYPE(std::optional<strips::Look>)

namespace {

PictureBox* Box(Strip s) {
    return strips::StripBox(MainWindow(), s);
}

Orientation Axis(Strip s) {
    return strips::Geometry(s).orientation;
}

// Pointer position p along the strip; the position across it is an arbitrary 10.
void Move(Strip s, double p, int buttons) {
    mdiMain& m = MainWindow();
    const bool v = Axis(s) == Orientation::Vertical;
    const double x = v ? 10 : p, y = v ? p : 10;
    switch (s) {
    case Strip::Right:
        m.picRight_MouseMove(buttons, 0, x, y);
        break;
    case Strip::Left:
        m.picLeft_MouseMove(buttons, 0, x, y);
        break;
    case Strip::Java:
        m.picJava_MouseMove(buttons, 0, x, y);
        break;
    case Strip::Bottom:
        m.picBottom_MouseMove(buttons, 0, x, y);
        break;
    case Strip::Buttons:
        m.picButtons_MouseMove(buttons, 0, x, y);
        break;
    case Strip::HtmlTextOptions:
        m.picHtmlTextOptions_MouseMove(buttons, 0, x, y);
        break;
    }
}

void Press(Strip s, double p) {
    mdiMain& m = MainWindow();
    const bool v = Axis(s) == Orientation::Vertical;
    const double x = v ? 10 : p, y = v ? p : 10;
    switch (s) {
    case Strip::Right:
        m.picRight_MouseDown(1, 0, x, y);
        break;
    case Strip::Left:
        m.picLeft_MouseDown(1, 0, x, y);
        break;
    case Strip::Java:
        m.picJava_MouseDown(1, 0, x, y);
        break;
    case Strip::Bottom:
        m.picBottom_MouseDown(1, 0, x, y);
        break;
    case Strip::Buttons:
        m.picButtons_MouseDown(1, 0, x, y);
        break;
    case Strip::HtmlTextOptions:
        m.picHtmlTextOptions_MouseDown(1, 0, x, y);
        break;
    }
}

const QColor kWhite(255, 255, 255);
const QColor kGrey(150, 150, 150);

// The look of a cell's frame as its corners and side middles show it; nullopt for anything else.
std::optional<Look> LookOf(Strip s, int cell) {
    PictureBox* b = Box(s);
    const QRect r = strips::FrameRect(Axis(s), cell);
    const int mx = (r.left() + r.right()) / 2, my = (r.top() + r.bottom()) / 2;
    const QColor tl = b->Point(r.left(), r.top()), tr = b->Point(r.right(), r.top());
    const QColor bl = b->Point(r.left(), r.bottom()), br = b->Point(r.right(), r.bottom());
    const QColor top = b->Point(mx, r.top()), left = b->Point(r.left(), my);
    const QColor right = b->Point(r.right(), my), bottom = b->Point(mx, r.bottom());
    const QColor flat = strips::FlatColor();
    if (tl == kWhite && top == kWhite && left == kWhite && tr == kGrey && bl == kGrey && br == kGrey &&
        right == kGrey && bottom == kGrey)
        return Look::Raised;
    if (tl == kGrey && top == kGrey && left == kGrey && tr == kWhite && bl == kWhite && br == kWhite &&
        right == kWhite && bottom == kWhite)
        return Look::Sunken;
    if (tl == flat && tr == flat && bl == flat && br == flat && top == flat && left == flat && right == flat &&
        bottom == flat)
        return Look::Flat;
    return std::nullopt;
}

// No pixel of the strip is white or grey 150: every frame is flat.
bool AllFlat(Strip s) {
    const QImage& img = Box(s)->Image();
    for (int y = 0; y < Box(s)->ScaleHeight(); ++y)
        for (int x = 0; x < Box(s)->ScaleWidth(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c == kWhite || c == kGrey) return false;
        }
    return true;
}

const QList<Strip> kAll{Strip::Right, Strip::Left, Strip::Java, Strip::Bottom, Strip::Buttons, Strip::HtmlTextOptions};

} // namespace

class tst_toolbar_strips : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog_;

private slots:
    void init() {
        prog_ = std::make_unique<TempProgramFolder>();
        test_support::ScriptAllSeams();
        test_support::ResetSharedState();
        mdiMain& m = MainWindow();
        m.timloadConstructions->setEnabled(false);
        m.show();
        m.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m));
        m.picColor->setFocus();
    }
    void cleanup() {
        UnloadMainWindow();
        prog_.reset();
    }

    // Hover with no button: the strip takes the focus at every p; inside the hover range the cell under the
    // pointer is raised (any other frame flattened) and the strip's tooltip names it; outside nothing changes.
    void hover_data() {
        QTest::addColumn<Strip>("strip");
        QTest::addColumn<double>("p");
        QTest::addColumn<int>("cell"); // -1: dead zone
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("window strip p=2 dead") << Strip::Right << 2.0 << -1 << QString();
        QTest::newRow("window strip p=3") << Strip::Right << 3.0 << 0 << "Self Constructions Building Window";
        QTest::newRow("window strip p=23") << Strip::Right << 23.0 << 0 << "Self Constructions Building Window";
        QTest::newRow("window strip p=24 is cell 2") << Strip::Right << 24.0 << 1 << "Properties Window";
        QTest::newRow("window strip p=119") << Strip::Right << 119.0 << 4 << "Construtions Browser Window";
        QTest::newRow("window strip p=120 dead") << Strip::Right << 120.0 << -1 << QString();
        QTest::newRow("file strip p=235") << Strip::Left << 235.0 << 9 << "Preview in selected Browser or Application";
        QTest::newRow("file strip p=236 dead") << Strip::Left << 236.0 << -1 << QString();
        QTest::newRow("file strip p=241 dead") << Strip::Left << 241.0 << -1 << QString();
        QTest::newRow("file strip p=100") << Strip::Left << 100.0 << 4 << "Print";
        QTest::newRow("java strip p=43") << Strip::Java << 43.0 << 1 << "Applet Viewer";
        QTest::newRow("java strip p=44 dead") << Strip::Java << 44.0 << -1 << QString();
        QTest::newRow("help strip p=3") << Strip::Bottom << 3.0 << 0 << "Open Help Manual";
        QTest::newRow("help strip p=30") << Strip::Bottom << 30.0 << 1 << "Info ...";
        QTest::newRow("help strip p=44 dead") << Strip::Bottom << 44.0 << -1 << QString();
        QTest::newRow("format strip p=2 dead") << Strip::Buttons << 2.0 << -1 << QString();
        QTest::newRow("format strip p=130") << Strip::Buttons << 130.0 << 5 << "Next Line";
        QTest::newRow("format strip p=407") << Strip::Buttons << 407.0 << 16 << "Insert Meta Tags";
        QTest::newRow("format strip p=408 dead") << Strip::Buttons << 408.0 << -1 << QString();
        QTest::newRow("view strip p=3") << Strip::HtmlTextOptions << 3.0 << 0 << "Highlight Borders Tags";
        QTest::newRow("view strip p=191") << Strip::HtmlTextOptions << 191.0 << 7 << "Stronger Font Look";
        QTest::newRow("view strip p=192 dead") << Strip::HtmlTextOptions << 192.0 << -1 << QString();
    }
    void hover() {
        QFETCH(Strip, strip);
        QFETCH(double, p);
        QFETCH(int, cell);
        QFETCH(QString, tooltip);
        PictureBox* box = Box(strip);
        const int other = cell == 0 ? 1 : 0;
        strips::DrawFrame(*box, Axis(strip), other, Look::Sunken);
        box->setToolTip(QStringLiteral("before"));

        Move(strip, p, 0);

        QCOMPARE(QApplication::focusWidget(), box);
        if (cell < 0) {
            QCOMPARE(box->toolTip(), QStringLiteral("before"));
            QCOMPARE(LookOf(strip, other), Look::Sunken);
        } else {
            QCOMPARE(box->toolTip(), tooltip);
            QCOMPARE(LookOf(strip, cell), Look::Raised);
            // The far side of the other frame may be shared with the raised one; its near corner shows it flat.
            const QRect r = strips::FrameRect(Axis(strip), other);
            const QPoint nearCorner = other < cell ? r.topLeft() : r.bottomRight();
            QCOMPARE(box->Point(nearCorner.x(), nearCorner.y()), strips::FlatColor());
        }
    }

    // Only the left button alone draws the sunken frame; other held buttons leave the strip flat. The tooltip
    // is set in every case.
    void hoverWithHeldButtons_data() {
        QTest::addColumn<Strip>("strip");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<std::optional<Look>>("look");
        for (Strip s : {Strip::Left, Strip::Buttons}) {
            const QString n = QString::fromLatin1(strips::Geometry(s).name);
            QTest::addRow("%s left", qPrintable(n)) << s << 1 << std::optional<Look>(Look::Sunken);
            QTest::addRow("%s right", qPrintable(n)) << s << 2 << std::optional<Look>(Look::Flat);
            QTest::addRow("%s middle", qPrintable(n)) << s << 4 << std::optional<Look>(Look::Flat);
            QTest::addRow("%s left and right", qPrintable(n)) << s << 3 << std::optional<Look>(Look::Flat);
        }
    }
    void hoverWithHeldButtons() {
        QFETCH(Strip, strip);
        QFETCH(int, buttons);
        QFETCH(std::optional<Look>, look);
        Move(strip, 30, 0); // cell 1 raised first
        Box(strip)->setToolTip(QString());
        Move(strip, 30, buttons);
        QCOMPARE(LookOf(strip, 1), look);
        if (look == Look::Flat) QVERIFY(AllFlat(strip));
        QCOMPARE(Box(strip)->toolTip(), strips::Geometry(strip).tooltips.at(1));
    }

    // A press draws the sunken frame of the cell under the pointer over whatever is there, inside the strip's
    // press range only; past the last cell only the near side of a cell that does not exist shows, on the strip's
    // last pixel row or column.
    void press_data() {
        QTest::addColumn<Strip>("strip");
        QTest::addColumn<double>("p");
        QTest::addColumn<int>("cell");     // -1: the press is ignored
        QTest::addColumn<bool>("pastEnd"); // the cell lies past the last one
        QTest::newRow("window strip p=2, no lower limit") << Strip::Right << 2.0 << 0 << false;
        QTest::newRow("window strip p=-10 hits cell 1") << Strip::Right << -10.0 << 0 << false;
        QTest::newRow("window strip p=24") << Strip::Right << 24.0 << 1 << false;
        QTest::newRow("window strip p=120 past the end") << Strip::Right << 120.0 << 5 << true;
        QTest::newRow("file strip p=2 ignored") << Strip::Left << 2.0 << -1 << false;
        QTest::newRow("file strip p=3") << Strip::Left << 3.0 << 0 << false;
        QTest::newRow("file strip p=235") << Strip::Left << 235.0 << 9 << false;
        QTest::newRow("file strip p=236 ignored") << Strip::Left << 236.0 << -1 << false;
        QTest::newRow("java strip p=2 ignored") << Strip::Java << 2.0 << -1 << false;
        QTest::newRow("java strip p=48 past the end") << Strip::Java << 48.0 << 2 << true;
        QTest::newRow("java strip p=49 past the end") << Strip::Java << 49.0 << 2 << true;
        QTest::newRow("help strip p=49 past the end") << Strip::Bottom << 49.0 << 2 << true;
        QTest::newRow("format strip p=0") << Strip::Buttons << 0.0 << 0 << false;
        QTest::newRow("format strip p=408 past the end") << Strip::Buttons << 408.0 << 17 << true;
        QTest::newRow("format strip p=409 past the end") << Strip::Buttons << 409.0 << 17 << true;
        QTest::newRow("view strip p=1") << Strip::HtmlTextOptions << 1.0 << 0 << false;
        QTest::newRow("view strip p=193 past the end") << Strip::HtmlTextOptions << 193.0 << 8 << true;
    }
    void press() {
        QFETCH(Strip, strip);
        QFETCH(double, p);
        QFETCH(int, cell);
        QFETCH(bool, pastEnd);
        PictureBox* box = Box(strip);
        const int n = strips::Geometry(strip).cells;
        // A raised frame elsewhere, not beside the pressed cell, stays: the press draws no flat repaint.
        const int other = cell >= 2 ? 0 : n - 1;
        strips::DrawFrame(*box, Axis(strip), other, Look::Raised);
        const QImage before = box->Image();

        Press(strip, p);

        if (cell < 0) {
            QCOMPARE(box->Image(), before);
            return;
        }
        QCOMPARE(LookOf(strip, other), Look::Raised);
        if (!pastEnd) {
            QCOMPARE(LookOf(strip, cell), Look::Sunken);
            return;
        }
        // The last pixel row (column) now shows the grey near side of the missing cell, ending in the white
        // first pixel of its far side.
        const bool vertical = Axis(strip) == Orientation::Vertical;
        const int last = (vertical ? box->ScaleHeight() : box->ScaleWidth()) - 1;
        for (int a = 0; a <= 24; ++a) {
            const QColor c = vertical ? box->Point(a, last) : box->Point(last, a);
            QCOMPARE(c, a < 24 ? kGrey : kWhite);
        }
    }

    // Only the help strip takes the focus on a press.
    void pressFocus_data() {
        QTest::addColumn<Strip>("strip");
        QTest::addColumn<bool>("takesFocus");
        for (Strip s : kAll)
            QTest::addRow("%s", strips::Geometry(s).name) << s << (s == Strip::Bottom);
    }
    void pressFocus() {
        QFETCH(Strip, strip);
        QFETCH(bool, takesFocus);
        Press(strip, 10);
        QCOMPARE(QApplication::focusWidget() == Box(strip), takesFocus);
    }

    // Raised: white top and left drawn first, so the top-right and bottom-left corners end grey; sunken the other
    // way round. Both end pixels of every side are drawn.
    void frameCorners_data() {
        QTest::addColumn<Strip>("strip");
        QTest::addColumn<Look>("look");
        QTest::addColumn<QList<QColor>>("corners"); // top-left, top-right, bottom-left, bottom-right
        for (Strip s : {Strip::Left, Strip::Buttons}) {
            const char* n = strips::Geometry(s).name;
            QTest::addRow("%s raised", n) << s << Look::Raised << QList<QColor>{kWhite, kGrey, kGrey, kGrey};
            QTest::addRow("%s sunken", n) << s << Look::Sunken << QList<QColor>{kGrey, kWhite, kWhite, kWhite};
        }
    }
    void frameCorners() {
        QFETCH(Strip, strip);
        QFETCH(Look, look);
        QFETCH(QList<QColor>, corners);
        // Cell 2 (i = 1) through the handlers: the hover raises it, a press sinks it.
        if (look == Look::Raised)
            Move(strip, 30, 0);
        else
            Press(strip, 30);
        PictureBox* box = Box(strip);
        const bool vertical = Axis(strip) == Orientation::Vertical;
        // The frame of i = 1 runs from 25 to 49 along the strip and from 0 to 24 across it.
        const QPoint tl = vertical ? QPoint(0, 25) : QPoint(25, 0);
        const QPoint br = vertical ? QPoint(24, 49) : QPoint(49, 24);
        QCOMPARE(box->Point(tl.x(), tl.y()), corners.at(0));
        QCOMPARE(box->Point(br.x(), tl.y()), corners.at(1));
        QCOMPARE(box->Point(tl.x(), br.y()), corners.at(2));
        QCOMPARE(box->Point(br.x(), br.y()), corners.at(3));
        // Beside a vertical strip's frames, columns 25 and 26 stay untouched.
        if (vertical) QCOMPARE(box->Point(25, 30), strips::FlatColor());
    }

    // When the focus leaves a strip, that strip alone is flattened.
    void focusLossFlattensThatStrip_data() {
        QTest::addColumn<Strip>("strip");
        for (Strip s : kAll)
            QTest::addRow("%s", strips::Geometry(s).name) << s;
    }
    void focusLossFlattensThatStrip() {
        QFETCH(Strip, strip);
        const Strip bystander = strip == Strip::Right ? Strip::Left : Strip::Right;
        strips::DrawFrame(*Box(bystander), Axis(bystander), 0, Look::Raised);
        Move(strip, 30, 0);
        QCOMPARE(LookOf(strip, 1), Look::Raised);
        MainWindow().picColor->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(AllFlat(strip));
        QCOMPARE(LookOf(bystander, 0), Look::Raised);
    }

    // Every trigger of the reset flattens all six strips, keeps what is drawn inside the frames and leaves the
    // tooltips alone.
    void resetFlattensAllStrips_data() {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("ResetToolbarButtons") << "reset";
        QTest::newRow("pointer over the free area") << "free area";
        QTest::newRow("pointer over the left bar") << "left bar";
        QTest::newRow("focus into the font-size box") << "font size";
        QTest::newRow("focus into the font-name box") << "font name";
    }
    void resetFlattensAllStrips() {
        QFETCH(QString, trigger);
        mdiMain& m = MainWindow();
        const QColor picture(10, 200, 30);
        for (Strip s : kAll) {
            strips::DrawFrame(*Box(s), Axis(s), 0, s == Strip::Java ? Look::Sunken : Look::Raised);
            Box(s)->PSet(12, 12, picture);
            Box(s)->setToolTip(QStringLiteral("kept"));
        }
        if (trigger == "reset") mPublic::ResetToolbarButtons();
        // Two moves each: a move to where the pointer already is would be dropped.
        else if (trigger == "free area") {
            QTest::mouseMove(m.mdiArea->viewport(), QPoint(50, 50));
            QTest::mouseMove(m.mdiArea->viewport(), QPoint(51, 50));
        } else if (trigger == "left bar") {
            QTest::mouseMove(m.cbrLeft, QPoint(1, m.cbrLeft->height() - 2));
            QTest::mouseMove(m.cbrLeft, QPoint(1, m.cbrLeft->height() - 3));
        } else if (trigger == "font size")
            m.cboFontsize->setFocus();
        else if (trigger == "font name")
            m.cboFontStyle->setFocus();
        QCoreApplication::processEvents();
        for (Strip s : kAll) {
            QVERIFY2(AllFlat(s), strips::Geometry(s).name);
            QCOMPARE(Box(s)->Point(12, 12), picture);
            QCOMPARE(Box(s)->toolTip(), QStringLiteral("kept"));
        }
    }

    void resetDoesNotMoveTheFocus() {
        mdiMain& m = MainWindow();
        Move(Strip::Java, 10, 0);
        mPublic::ResetToolbarButtons();
        QCOMPARE(QApplication::focusWidget(), m.picJava);
    }

    void resetWithoutMainWindowLoadsNothing() {
        UnloadMainWindow();
        mPublic::ResetToolbarButtons();
        QVERIFY(!MainWindowLoaded());
    }

    // Every strip shows the pointing hand with its hot spot at (6, 0).
    void handPointer_data() {
        QTest::addColumn<Strip>("strip");
        for (Strip s : kAll)
            QTest::addRow("%s", strips::Geometry(s).name) << s;
    }
    void handPointer() {
        QFETCH(Strip, strip);
        const QCursor c = Box(strip)->cursor();
        QCOMPARE(c.shape(), Qt::BitmapCursor);
        QCOMPARE(c.hotSpot(), QPoint(6, 0));
        QCOMPARE(c.pixmap().size(), QSize(32, 32));
    }
};

QTEST_MAIN(tst_toolbar_strips)
#include "tst_toolbar_strips.moc"
