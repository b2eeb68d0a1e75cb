// The right-hand panel: its layout rule, the title colours, the sizing buttons and the panel fonts.
#include "main_window_fixture.h"
#include "platform/form.h"
#include "platform/picture_box.h"
#include "platform/system_colors.h"
#include "platform/vb_label.h"
#include "platform/vb_timer.h"
#include "shell/frmMemoPad.h"
#include "shell/main_window.h"
#include "shell/preferences.h"
#include "test_support.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

// Counts the pixels of a picture that are close to a colour, by halves of the picture.
struct Mass {
    int left = 0, right = 0, top = 0, bottom = 0;
};
Mass massOf(const QImage& img, const QColor& ink) {
    Mass m;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (std::abs(c.red() - ink.red()) + std::abs(c.green() - ink.green()) + std::abs(c.blue() - ink.blue()) >
                60)
                continue;
            (2 * x < img.width() ? m.left : m.right)++;
            (2 * y < img.height() ? m.top : m.bottom)++;
        }
    return m;
}

// Counts the activations of a window.
struct ActivationCounter : QObject {
    explicit ActivationCounter(QWidget* w) : window(w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::ActivationChange && window->isActiveWindow()) ++count;
        return false;
    }
    QWidget* window;
    int count = 0;
};

} // namespace

class tst_panel : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog;
    mdiMain* m = nullptr;

    void resizePanel(int w, int h) {
        m->picRightWindows->resize(w, h);
        QCoreApplication::processEvents();
    }

    void writePreferences(int16_t custom, int32_t index) {
        PreferencesRecord r = preferences::InstalledDefaults();
        r.UseCustomListFontSize = custom;
        r.ListFontSizeIndex = index;
        QVERIFY(prog->writeFile(QStringLiteral("preferences.dat"), r.encode()));
    }

    // Which titles carry the active colours: 1 open files, 2 constructions, 4 description, summed.
    int activeTitles() const {
        int n = 0;
        const std::pair<VbLabel*, int> titles[] = {{m->lblWindowTitelOpenFiles, 1},
                                                   {m->lblWindowTitelConstructionWindow, 2},
                                                   {m->lblWindowTitelTagDescription, 4}};
        for (const auto& [label, bit] : titles) {
            const QColor bg = label->palette().color(QPalette::Window);
            const QColor fg = label->palette().color(QPalette::WindowText);
            if (bg == syscolors::ActiveCaption() && fg == syscolors::ActiveCaptionText())
                n += bit;
            else if (bg != syscolors::InactiveCaption() || fg != syscolors::InactiveCaptionText())
                n += 100; // neither look
        }
        return n;
    }

private slots:
    void initTestCase() {
        prog = std::make_unique<TempProgramFolder>();
        m = &main_window_fixture::WithoutDatabaseLoad();
        m->show();
        m->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m));
        // Titles distinguishable in every look.
        QVERIFY(syscolors::ActiveCaption() != syscolors::InactiveCaption());
    }

    void init() { prog = std::make_unique<TempProgramFolder>(); }

    void cleanupTestCase() {
        UnloadMainWindow();
        prog.reset();
    }

    // Where the sizing buttons slide over the arrow picture (at the starting window size), the hide/show
    // button stays on top and takes the click.
    void sizingButtonsStayAboveTheArrowPicture() {
        QPushButton* hideShow = m->cmdSizing[2];
        const QSize before = m->size();
        m->resize(1100, before.height()); // the arrow picture lies inside the bar
        QCoreApplication::processEvents();
        const QPoint arrowCentre = m->picLeftArrow->geometry().center();
        const QPoint buttonCentre = hideShow->mapTo(m->cbrTop, hideShow->rect().center());
        m->picResizeButtons->move(m->picResizeButtons->pos() + (arrowCentre - buttonCentre));
        QWidget* hit = m->cbrTop->childAt(arrowCentre);
        QVERIFY(hit);
        QVERIFY(hit == hideShow || hideShow->isAncestorOf(hit));
        m->resize(before);
        QCoreApplication::processEvents();
    }

    // Title texts read on their bars, the inactive ones too.
    void titleTextsAreReadable() {
        QVERIFY2(syscolors::ContrastRatio(syscolors::InactiveCaption(), syscolors::InactiveCaptionText()) >= 4.5,
                 qPrintable(syscolors::InactiveCaptionText().name() + " on " + syscolors::InactiveCaption().name()));
        QVERIFY(syscolors::ContrastRatio(syscolors::ActiveCaption(), syscolors::ActiveCaptionText()) >= 3.0);
        QCOMPARE(syscolors::ContrastRatio(Qt::black, Qt::white), 21.0);
    }

    void layoutRule_data() {
        QTest::addColumn<int>("SW");
        QTest::addColumn<int>("SH");
        QTest::addColumn<QRect>("openFiles");
        QTest::addColumn<int>("constructionsTitleTop");
        QTest::addColumn<QRect>("tabStrip");
        QTest::addColumn<QRect>("constructionsTree");
        QTest::addColumn<int>("descriptionTitleTop");
        QTest::addColumn<QRect>("description");
        QTest::addColumn<int>("labelHeight");
        QTest::addColumn<QPoint>("largeButton");
        // SH 600: open files (599/7 = 85.57), trees 279.67 high from 146.57, the description pane from
        // 451.24 to the bottom (148.76 high).
        QTest::newRow("281 x 600") << 281 << 600 << QRect(3, 22, 274, 86) << 112 << QRect(3, 129, 274, 20)
                                   << QRect(3, 147, 274, 280) << 431 << QRect(3, 451, 274, 149) << 135
                                   << QPoint(232, 432);
        QTest::newRow("400 x 1000") << 400 << 1000 << QRect(3, 22, 393, 143) << 169 << QRect(3, 186, 393, 20)
                                    << QRect(3, 204, 393, 413) << 622 << QRect(3, 642, 393, 358) << 344
                                    << QPoint(351, 623);
        // Narrower than 7 pixels: every part gets the width 0; the button still sits 49 pixels left of the edge.
        QTest::newRow("5 x 600") << 5 << 600 << QRect(3, 22, 0, 86) << 112 << QRect(3, 129, 0, 20)
                                 << QRect(3, 147, 0, 280) << 431 << QRect(3, 451, 0, 149) << 135 << QPoint(-44, 432);
    }

    void layoutRule() {
        QFETCH(int, SW);
        QFETCH(int, SH);
        QFETCH(QRect, openFiles);
        QFETCH(int, constructionsTitleTop);
        QFETCH(QRect, tabStrip);
        QFETCH(QRect, constructionsTree);
        QFETCH(int, descriptionTitleTop);
        QFETCH(QRect, description);
        QFETCH(int, labelHeight);
        QFETCH(QPoint, largeButton);

        resizePanel(SW + 50, SH + 50); // a different size first, so that every part really moves
        resizePanel(SW, SH);

        QCOMPARE(m->trwOpenFiles->geometry(), openFiles);
        QCOMPARE(m->lblWindowTitelConstructionWindow->y(), constructionsTitleTop);
        QCOMPARE(m->picConstructionsTab->geometry(), tabStrip);
        QCOMPARE(m->trwConstructions->geometry(), constructionsTree);
        QCOMPARE(m->trwSelfBuildedConstructions->geometry(), constructionsTree);
        QCOMPARE(m->lblWindowTitelTagDescription->y(), descriptionTitleTop);
        QCOMPARE(m->picTagDescription->geometry(), description);
        QCOMPARE(m->lblTagDescription->height(), labelHeight);
        QCOMPARE(m->cmdTagDescriptionLarge->pos(), largeButton);
        const int w = openFiles.width();
        for (QWidget* title : {static_cast<QWidget*>(m->lblWindowTitelOpenFiles),
                               static_cast<QWidget*>(m->lblWindowTitelConstructionWindow),
                               static_cast<QWidget*>(m->lblWindowTitelTagDescription)}) {
            QCOMPARE(title->width(), w);
            QCOMPARE(title->x(), 4); // left edges stay as designed
        }
    }

    void layoutRule_paneTooLowKeepsDescriptionHeight() {
        resizePanel(281, 600);
        QCOMPARE(m->picTagDescription->height(), 149);
        // SH 200: the description pane would start at 260.76 and be -60.76 high; the height is refused.
        resizePanel(281, 200);
        QCOMPARE(m->picTagDescription->y(), 261);
        QCOMPARE(m->picTagDescription->height(), 149);
        QCOMPARE(m->lblTagDescription->height(), 135);
        QCOMPARE(m->trwOpenFiles->height(), 28); // 199 / 7 = 28.43
    }

    void titleColours_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("active");
        QTest::newRow("open files") << 1 << 1;
        QTest::newRow("constructions") << 2 << 2;
        QTest::newRow("description") << 4 << 4;
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("3 marks none") << 3 << 0;
        QTest::newRow("-1 marks none") << -1 << 0;
    }

    void titleColours() {
        QFETCH(int, n);
        QFETCH(int, active);
        m->SetTitlebarColor(1); // an earlier mark that the call must take away
        m->SetTitlebarColor(static_cast<int16_t>(n));
        QCOMPARE(activeTitles(), active);
    }

    void focusMarksItsPaneTitle() {
        m->trwOpenFiles->setFocus();
        QTRY_VERIFY(m->trwOpenFiles->hasFocus());
        QCOMPARE(activeTitles(), 1);
        m->trwConstructions->setFocus();
        QTRY_VERIFY(m->trwConstructions->hasFocus());
        QCOMPARE(activeTitles(), 2);
        m->picTagDescription->setFocus();
        QTRY_VERIFY(m->picTagDescription->hasFocus());
        QCOMPARE(activeTitles(), 4);
        m->cmdSizing[0]->setFocus(); // outside the panes: no title
        QTRY_VERIFY(m->cmdSizing[0]->hasFocus());
        QCOMPARE(activeTitles(), 0);
    }

    void titleClickMarksWithoutMovingFocus() {
        m->trwOpenFiles->setFocus();
        QTRY_VERIFY(m->trwOpenFiles->hasFocus());
        QTest::mouseClick(m->lblWindowTitelConstructionWindow, Qt::LeftButton);
        QCOMPARE(activeTitles(), 2);
        QVERIFY(m->trwOpenFiles->hasFocus());
        QTest::mouseClick(m->lblWindowTitelTagDescription, Qt::LeftButton);
        QCOMPARE(activeTitles(), 4);
        QTest::mouseClick(m->lblWindowTitelOpenFiles, Qt::LeftButton);
        QCOMPARE(activeTitles(), 1);
    }

    void descriptionLabelClickFocusesThePane() {
        resizePanel(281, 600);
        m->trwOpenFiles->setFocus();
        QTRY_VERIFY(m->trwOpenFiles->hasFocus());
        m->picTagDescription->Tag = QStringLiteral("1");
        // The label's last row lies in the strip's tab band, above the second tab; the press belongs to
        // the label all the same and switches no tab.
        const QPoint lastRow(100, m->lblTagDescription->height() - 1);
        QCOMPARE(m->lblTagDescription->mapTo(m->picTagDescription, lastRow).y(), m->picTagDescription->height() - 14);
        QTest::mouseClick(m->lblTagDescription, Qt::LeftButton, {}, lastRow);
        QTRY_VERIFY(m->picTagDescription->hasFocus());
        QCOMPARE(activeTitles(), 4);
        QCOMPARE(m->picTagDescription->Tag, QStringLiteral("1"));
    }

    void sizingButtons_data() {
        QTest::addColumn<QList<int>>("presses");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("resizeEnabled");
        // The width lands on whole pixels: 4215 + 1000 = 5215 twips is 347.7 pixels, kept as 348 (5220).
        QTest::newRow("widen twice") << QList<int>{0, 0} << 6225 << true << "5" << true;
        QTest::newRow("narrow once") << QList<int>{1} << 3210 << true << "5" << true;
        QTest::newRow("widen, narrow") << QList<int>{0, 1} << 4215 << true << "5" << true;
        QTest::newRow("widen and narrow thrice") << QList<int>{0, 1, 0, 1, 0, 1} << 4215 << true << "5" << true;
        // 3210, 2205, 1200, 195; a fifth press would go below zero and is refused.
        QTest::newRow("narrow until refused") << QList<int>{1, 1, 1, 1, 1, 1} << 195 << true << "5" << true;
        QTest::newRow("hide") << QList<int>{2} << 4215 << false << "6" << false;
        // While hidden the widen and narrow buttons are disabled: their presses do nothing.
        QTest::newRow("hidden ignores widen") << QList<int>{2, 0, 1} << 4215 << false << "6" << false;
        QTest::newRow("hide and show") << QList<int>{2, 2} << 4215 << true << "5" << true;
        QTest::newRow("widen, hide, show") << QList<int>{0, 2, 2} << 5220 << true << "5" << true;
    }

    void sizingButtons() {
        QFETCH(QList<int>, presses);
        QFETCH(int, width);
        QFETCH(bool, visible);
        QFETCH(QString, caption);
        QFETCH(bool, resizeEnabled);
        m->setPanelWidthTwips(4215);
        m->setPanelVisible(true);
        m->cmdSizing[2]->setText(QStringLiteral("5"));
        for (QPushButton* b : m->cmdSizing)
            b->setEnabled(true);

        for (int i : presses)
            m->cmdSizing[i]->click();

        QCOMPARE(int(m->PanelWidthTwips()), width);
        QCOMPARE(m->PanelVisible(), visible);
        QCOMPARE(m->picRightWindows->isHidden(), !visible);
        QCOMPARE(m->cmdSizing[2]->text(), caption);
        QCOMPARE(m->cmdSizing[0]->isEnabled(), resizeEnabled);
        QCOMPARE(m->cmdSizing[1]->isEnabled(), resizeEnabled);
        QVERIFY(m->cmdSizing[2]->isEnabled());
        if (visible) QCOMPARE(m->picRightWindows->width() * 15, width);

        m->setPanelWidthTwips(4215);
        m->setPanelVisible(true);
    }

    // Every activation of the main window gives the panel its width plus one twip, which lands on the
    // same pixel: sixty rounds of a window opened and closed over the main window leave the panel where
    // it was, its left edge and its width alike.
    void panelStaysPutAcrossActivations_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("Options > Properties, modal") << "Properties";
        QTest::newRow("View > Memo Pad") << "Memo Pad";
    }
    void panelStaysPutAcrossActivations() {
        QFETCH(QString, window);
        m->setPanelWidthTwips(4215);
        m->setPanelVisible(true);
        QApplication::setActiveWindow(m);
        QVERIFY(QTest::qWaitForWindowActive(m));
        const QRect before(m->picRightWindows->mapTo(m, QPoint(0, 0)), m->picRightWindows->size());
        ActivationCounter activations(m);

        for (int round = 0; round < 60; ++round) {
            if (window == QLatin1String("Properties")) {
                // Its load lets events run before the dialog is shown: Esc goes to it once it is there.
                QTimer closer;
                closer.setInterval(0);
                QObject::connect(&closer, &QTimer::timeout, m, [&closer] {
                    QWidget* dlg = QApplication::activeModalWidget();
                    if (!dlg || !dlg->isVisible()) return;
                    closer.stop();
                    QTest::keyClick(dlg, Qt::Key_Escape);
                });
                closer.start();
                m->mnuOptionsPreferences->trigger();
                QVERIFY(!closer.isActive());
            } else {
                m->mnuViewMemoPad->trigger();
                frmMemoPad* pad = Forms<frmMemoPad>::holder().ifLoaded();
                QVERIFY(pad && pad->isVisible());
                QVERIFY(QTest::qWaitForWindowActive(pad));
                pad->close();
            }
            // As the window manager does: the main window is the active one again.
            QApplication::setActiveWindow(m);
            QVERIFY(QTest::qWaitForWindowActive(m));
        }

        QVERIFY2(activations.count >= 60, qPrintable(QString::number(activations.count)));
        QCOMPARE(QRect(m->picRightWindows->mapTo(m, QPoint(0, 0)), m->picRightWindows->size()), before);
        QCOMPARE(int(m->PanelWidthTwips()), 4215);
    }

    // The captions stay the symbol font's characters; what the user sees is the triangle each stands for.
    void sizingButtonsShowTriangles_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("heavierSide"); // the side of the triangle's base
        QTest::newRow("3 points left") << "3"
                                       << "right";
        QTest::newRow("4 points right") << "4"
                                        << "left";
        QTest::newRow("5 points up") << "5"
                                     << "bottom";
        QTest::newRow("6 points down") << "6"
                                       << "top";
    }

    void sizingButtonsShowTriangles() {
        QFETCH(QString, caption);
        QFETCH(QString, heavierSide);
        QPushButton* b = m->cmdSizing[2];
        b->setText(caption);
        b->setEnabled(true);
        const QImage img = b->grab().toImage();
        const Mass mass = massOf(img, b->palette().color(QPalette::Active, QPalette::ButtonText));
        b->setText(QStringLiteral("5"));
        QVERIFY(mass.left + mass.right > 10); // something is drawn in the text colour
        if (heavierSide == "right") QVERIFY(mass.right > mass.left * 1.5);
        if (heavierSide == "left") QVERIFY(mass.left > mass.right * 1.5);
        if (heavierSide == "bottom") QVERIFY(mass.bottom > mass.top * 1.5);
        if (heavierSide == "top") QVERIFY(mass.top > mass.bottom * 1.5);
    }

    void resizeButtonsFollowTheTopBar_data() {
        QTest::addColumn<int>("windowWidth");
        QTest::newRow("900") << 900;
        QTest::newRow("1200") << 1200;
    }

    void resizeButtonsFollowTheTopBar() {
        QFETCH(int, windowWidth);
        m->resize(windowWidth, m->height());
        QCoreApplication::processEvents();
        // left = bar width - 900 - 50 twips, top = 300 twips
        QCOMPARE(m->picResizeButtons->x(), m->cbrTop->width() - 63);
        QCOMPARE(m->picResizeButtons->y(), 20);
        QVERIFY(m->cbrTop->width() > 600);
    }

    void panelFontSizes_data() {
        QTest::addColumn<int>("custom");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("listSize");
        QTest::addColumn<double>("titleSize");
        QTest::newRow("off") << 0 << 3 << 8.0 << 8.0;
        QTest::newRow("custom small") << -1 << 0 << 8.0 << 8.0;
        QTest::newRow("custom normal") << -1 << 1 << 10.0 << 8.0;
        QTest::newRow("custom large") << -1 << 2 << 12.0 << 10.0;
        QTest::newRow("custom larger") << -1 << 3 << 14.0 << 12.0;
        QTest::newRow("flag 1 is not True") << 1 << 3 << 8.0 << 8.0;
        QTest::newRow("index outside the table") << -1 << 7 << 8.0 << 8.0;
    }

    void panelFontSizes() {
        QFETCH(int, custom);
        QFETCH(int, index);
        QFETCH(double, listSize);
        QFETCH(double, titleSize);
        // Start from sizes that none of the rows gives.
        for (QWidget* w :
             {static_cast<QWidget*>(m->trwOpenFiles), static_cast<QWidget*>(m->trwConstructions),
              static_cast<QWidget*>(m->trwSelfBuildedConstructions), static_cast<QWidget*>(m->lblTagDescription),
              static_cast<QWidget*>(m->lblWindowTitelOpenFiles),
              static_cast<QWidget*>(m->lblWindowTitelConstructionWindow),
              static_cast<QWidget*>(m->lblWindowTitelTagDescription)}) {
            QFont f = w->font();
            f.setPointSizeF(21);
            w->setFont(f);
        }
        writePreferences(static_cast<int16_t>(custom), index);
        Prefs.ListFontSizeIndex = 99;

        ApplyPanelFontSize();

        // Record 1 was read again (an index the dialog does not offer reads as its first size).
        QCOMPARE(Prefs.ListFontSizeIndex, index >= 0 && index <= 3 ? index : 0);
        QCOMPARE(m->trwOpenFiles->font().pointSizeF(), listSize);
        QCOMPARE(m->trwConstructions->font().pointSizeF(), listSize);
        QCOMPARE(m->trwSelfBuildedConstructions->font().pointSizeF(), listSize);
        QCOMPARE(m->lblTagDescription->font().pointSizeF(), listSize);
        QCOMPARE(m->lblWindowTitelOpenFiles->font().pointSizeF(), titleSize);
        QCOMPARE(m->lblWindowTitelConstructionWindow->font().pointSizeF(), titleSize);
        QCOMPARE(m->lblWindowTitelTagDescription->font().pointSizeF(), titleSize);
    }

    void panelFontSizesKeptWhenPreferencesUnreadable() {
        writePreferences(-1, 3);
        ApplyPanelFontSize();
        QVERIFY(prog->writeFile(QStringLiteral("preferences.dat"), QByteArray(100, ' '))); // shorter than a record
        Prefs.UseCustomListFontSize = -1;
        ApplyPanelFontSize();
        QCOMPARE(m->trwOpenFiles->font().pointSizeF(), 14.0);
        QCOMPARE(Prefs.UseCustomListFontSize, int16_t(-1));
    }
};

QTEST_MAIN(tst_panel)
#include "tst_panel.moc"
