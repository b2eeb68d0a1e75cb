// The single-image window: its layout, its picture and path, the windows it opens and refuses.
#include "imagebrowser/frmImageSinglePreview.h"
#include "imagebrowser/single_preview_geometry.h"
#include "jpeg_fixtures.h"
#include "platform/picture_box.h"
#include "shell/preferences.h"
#include "test_support.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QtTest>
#include <memory>

// Qt Test fixture for the single-image window; init gives each test its own temporary program
// folder, and cleanup removes any single-image windows still showing before that folder goes.
class tst_frmImageSinglePreview : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog;

    // Fills a w x h image with dark green and saves it as PNG in the program folder; returns an
    // empty path if the save fails, so later checks fail on a missing window instead of a wrong
    // picture.
    QString picture(int w, int h, const QString& name = QStringLiteral("p.png")) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        const QString path = prog->filePath(name);
        return img.save(path, "PNG") ? path : QString();
    }

    // Only visible top-level single-image windows count, so a test can check that none remains
    // open.
    static QList<frmImageSinglePreview*> open() {
        QList<frmImageSinglePreview*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<frmImageSinglePreview*>(w); s && s->isVisible()) out << s;
        return out;
    }

private slots:
    void init() {
        prog = std::make_unique<TempProgramFolder>();
        QVERIFY(prog->isValid());
        test_support::ResetSharedState();
    }
    // Windows are deleted before the program folder is dropped.
    void cleanup() {
        for (frmImageSinglePreview* w : open())
            delete w;
        prog.reset();
    }

    void layout_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::newRow("small") << 600 << 450;
        QTest::newRow("wide") << 9000 << 300;
    }
    void layout() {
        QFETCH(int, w);
        QFETCH(int, h);
        // For the "wide" row, 9000 x 300 gives a window 9300 wide and 1190 high, and a label 9300
        // - 1005 - 7 = 8288 wide; the picture and label corners do not depend on the picture size.
        const single_preview_geometry::Layout l = single_preview_geometry::Compute(w, h, 1005, 345);
        QCOMPARE(l.windowWidth, w + 300);
        QCOMPARE(l.windowHeight, h + 890);
        QCOMPARE(QPoint(l.pictureLeft, l.pictureTop), QPoint(100, 447));
        QCOMPARE(QPoint(l.labelLeft, l.labelTop), QPoint(1075, 50));
        QCOMPARE(l.labelWidth, w + 300 - 1005 - 7);
    }

    void showsThePictureAtItsSize() {
        const QString path = picture(98, 58);
        // Blanks around the name make it another file's, which is not there: no window.
        QVERIFY(!ShowSingleImage(QStringLiteral("  ") + path + QStringLiteral(" ")));
        frmImageSinglePreview* s = ShowSingleImage(path);
        QVERIFY(s);
        QVERIFY(s->isVisible());
        QCOMPARE(s->windowTitle(), QStringLiteral("Image Single Preview"));
        QCOMPARE(s->cmdClose->text(), QStringLiteral("Close ..."));
        QCOMPARE(s->lblImagePathName->text(), path);
        QCOMPARE(s->lblImagePathName->toolTip(), path);
        // 100 x 60 pixels with the border: 1500 x 900 twips; the window 1800 x 1790 twips.
        QCOMPARE(s->picImage->size(), QSize(100, 60));
        // At 15 twips per pixel, 1800 twips is 120 pixels and 1790 twips is 119.3, which gives
        // 119.
        QCOMPARE(s->size(), QSize(120, 119));
        // The scroll area matches the bordered picture exactly, so nothing needs scrolling.
        QCOMPARE(s->scrImage->geometry(), QRect(7, 30, 100, 60));
        QCOMPARE(s->lblImagePathName->geometry().topLeft(), QPoint(72, 3));
        QCOMPARE(s->picImage->Point(50, 30), QColor(Qt::darkGreen));
        QVERIFY(s->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // The window stays in the list until posted deferred deletions are delivered, so they are
        // flushed before checking that none is open.
        s->cmdClose_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(open().isEmpty());
    }

    void closeButtonFont_data() {
        QTest::addColumn<int>("custom");
        QTest::addColumn<int>("points");
        // A zero switch keeps the standard 8 points whatever the index; -1 turns it on, and index
        // 2 gives 12 points.
        QTest::newRow("standard") << 0 << 8;
        QTest::newRow("custom, index 2") << -1 << 12;
    }
    void closeButtonFont() {
        QFETCH(int, custom);
        PreferencesRecord r = preferences::InstalledDefaults();
        r.UseCustomListFontSize = static_cast<int16_t>(custom);
        r.ListFontSizeIndex = 2;
        // Preferences are written before the window opens so that it reads them when it opens.
        QVERIFY(prog->writeFile(QStringLiteral("preferences.dat"), r.encode()));
        frmImageSinglePreview* s = ShowSingleImage(picture(10, 10));
        QVERIFY(s);
        QTEST(s->cmdClose->font().pointSize(), "points");
    }

    // At 14 points the close button grows until "Close ..." is whole; its font stays as chosen.
    void closeButtonHoldsItsCaption_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("grows");
        QTest::newRow("8 points: the designed size") << 0 << false;
        // Index 3 is 14 points; index 0 keeps 8 points and the button's designed 67 x 23 size.
        QTest::newRow("14 points") << 3 << true;
    }
    void closeButtonHoldsItsCaption() {
        QFETCH(int, index);
        QFETCH(bool, grows);
        PreferencesRecord r = preferences::InstalledDefaults();
        r.UseCustomListFontSize = -1;
        r.ListFontSizeIndex = static_cast<int16_t>(index);
        QVERIFY(prog->writeFile(QStringLiteral("preferences.dat"), r.encode()));
        frmImageSinglePreview* s = ShowSingleImage(picture(40, 30));
        QVERIFY(s);
        const QFontMetrics fm(s->cmdClose->font());
        QCOMPARE(s->cmdClose->font().pointSize(), index == 3 ? 14 : 8);
        // The button must be wider and taller than its caption's pixel extent in its own font.
        QVERIFY(s->cmdClose->width() > fm.horizontalAdvance(s->cmdClose->text()));
        QVERIFY(s->cmdClose->height() > fm.height());
        QCOMPARE(s->cmdClose->size() != QSize(67, 23), grows);
        // The picture stands under the button, whatever its height.
        QVERIFY(s->scrImage->y() > s->cmdClose->height());
    }

    // The window with its frame fits the screen: a 1000 x 1600 picture on a 1024-row screen.
    void frameCountsOnTheScreen_data() {
        QTest::addColumn<QSize>("inner");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QSize>("fitted");
        QTest::addColumn<QPoint>("topLeft");
        // Frame height 22 + 1 = 23, so 1024 - 23 = 1001 rows remain; the outer width 1022 is
        // centred as (1280 - 1022) / 2 = 129 at the top.
        QTest::newRow("too high") << QSize(1020, 1660) << QRect(0, 0, 1280, 1024) << QMargins(1, 22, 1, 1)
                                  << QSize(1020, 1001) << QPoint(129, 0);
        // Outer 202 x 123 is centred: (1280 - 202) / 2 = 539 and (1024 - 123) / 2 = 450.5, shown
        // as 450.
        QTest::newRow("fits, centred") << QSize(200, 100) << QRect(0, 0, 1280, 1024) << QMargins(1, 22, 1, 1)
                                       << QSize(200, 100) << QPoint(539, 450);
        // The screen starts 30 rows down: 994 - 24 = 970 rows, the frame placed at the available
        // top; x is (1280 - 308) / 2 = 486.
        QTest::newRow("screen below a panel") << QSize(300, 2000) << QRect(0, 30, 1280, 994) << QMargins(4, 20, 4, 4)
                                              << QSize(300, 970) << QPoint(486, 30);
        // With no margins the inner size takes the whole 1024 rows, and x is (1280 - 1020) / 2 =
        // 130.
        QTest::newRow("no frame known") << QSize(1020, 1660) << QRect(0, 0, 1280, 1024) << QMargins()
                                        << QSize(1020, 1024) << QPoint(130, 0);
    }
    void frameCountsOnTheScreen() {
        QFETCH(QSize, inner);
        QFETCH(QRect, available);
        QFETCH(QMargins, frame);
        const single_preview_geometry::Placement p = single_preview_geometry::FitOnScreen(inner, available, frame);
        QTEST(p.inner, "fitted");
        QTEST(p.frameTopLeft, "topLeft");
        // Whatever the row, the window grown by its frame has to lie inside the available area.
        const QRect outer(p.frameTopLeft, p.inner.grownBy(frame));
        QVERIFY(available.contains(outer));
    }

    // A photo taken on its side is shown upright.
    void exifOrientationApplied() {
        using namespace jpeg_fixtures;
        // Orientation 6: turn a quarter clockwise.
        QVERIFY(
            prog->writeFile(QStringLiteral("turned.jpg"), WithOrientation(JpegOf(Solid(80, 40, Qt::red), false), 6)));
        frmImageSinglePreview* s = ShowSingleImage(prog->filePath(QStringLiteral("turned.jpg")));
        QVERIFY(s);
        // 80 x 40 turned upright is 40 x 80, plus the 1-pixel border on each side.
        QCOMPARE(s->picImage->size(), QSize(42, 82));
    }

    void nothingToShowOpensNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        // A file with a GIF header and no image data, and an empty path that names no file.
        QTest::newRow("no picture") << "x.gif" << QByteArray("GIF89a and no more");
        QTest::newRow("no file") << "" << QByteArray();
    }
    void nothingToShowOpensNothing() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        // The empty-name row writes nothing and passes a null path.
        if (!name.isEmpty()) QVERIFY(prog->writeFile(name, content));
        QVERIFY(!ShowSingleImage(name.isEmpty() ? QString() : prog->filePath(name)));
        QVERIFY(open().isEmpty());
    }

    // A picture larger than the screen scrolls inside a window that fits it.
    void neverLargerThanTheScreen() {
        // The available area of the primary screen, without the areas that panels hold.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QString path = picture(screen.width() + 400, screen.height() + 300, QStringLiteral("big.png"));
        frmImageSinglePreview* s = ShowSingleImage(path);
        QVERIFY(s);
        QVERIFY(s->width() <= screen.width());
        QVERIFY(s->height() <= screen.height());
        // The picture box keeps the full picture plus its border, not cut to the window.
        QCOMPARE(s->picImage->size(), QSize(screen.width() + 402, screen.height() + 302));
        // The scroll area is narrower than the picture, so the picture scrolls inside it.
        QVERIFY(s->scrImage->width() < s->picImage->width());
        QVERIFY(s->scrImage->geometry().right() < s->width());
        QVERIFY(s->scrImage->geometry().bottom() < s->height());
    }
};

// Generates main(); the moc include is needed because the Q_OBJECT class is declared in this
// source file.
QTEST_MAIN(tst_frmImageSinglePreview)
#include "tst_frmImageSinglePreview.moc"
