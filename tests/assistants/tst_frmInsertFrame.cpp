// The frameset window: its opening state, the rows, boxes and tabs each layout builds, the attribute
// values each frame keeps across tab switches, the margin boxes' numbers, Generate and Cancel, the
// layout pictures, and the menu entry.
#include "assistants/assistant_pictures.h"
#include "assistants/assistants.h"
#include "assistants/frame_attributes.h"
#include "assistants/frmInsertFrame.h"
#include "editor/editor_registry.h"
#include "editor_fixture.h"
#include "main_window_fixture.h"
#include "platform/form.h"
#include "platform/picture_box.h"
#include "platform/units.h"
#include "shell/main_window.h"
#include "test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

namespace {

// get() yields a loaded form even after cleanup unloaded the last one; these tests drive it
// without showing it.
frmInsertFrame* Window() {
    return Forms<frmInsertFrame>::holder().get();
}

// Captions of the frame rows, in row order, as the current layout built them.
QStringList Labels(frmInsertFrame* f) {
    QStringList out;
    for (QLabel* l : f->lblFrameSourceDescription)
        out << l->text();
    return out;
}
// Source file names in the rows' boxes, in row order.
QStringList Sources(frmInsertFrame* f) {
    QStringList out;
    for (QLineEdit* t : f->txtFrameSourceDescription)
        out << t->text();
    return out;
}
// Tab captions in tab order, one tab per frame of the layout.
QStringList Tabs(frmInsertFrame* f) {
    QStringList out;
    for (int i = 0; i < f->tabFrameAttributes->count(); ++i)
        out << f->tabFrameAttributes->tabText(i);
    return out;
}
// There are two overloads because a list of labels and a list of line edits do not convert to one
// list of widgets.
QList<int> Tops(const QList<QLabel*>& ws) {
    QList<int> out;
    for (QWidget* w : ws)
        out << w->y();
    return out;
}
QList<int> Tops(const QList<QLineEdit*>& ws) {
    QList<int> out;
    for (QWidget* w : ws)
        out << w->y();
    return out;
}
// Expected places are written in twips, as the form lays them out, and converted here so they
// compare with widget positions in pixels.
QList<int> Pixels(const QList<int>& twips) {
    QList<int> out;
    for (int t : twips)
        out << units::TwipsToPixels(t);
    return out;
}

// The table has one entry more than the layout has frames (three for the two-frame layout);
// entries from 1 on belong to frames 1, 2 and so on, and the extra entry 0 is checked as well.
bool AllZero() {
    for (const FrameAttributeRecord& a : FrameAttributes)
        if (!(a == FrameAttributeRecord{})) return false;
    return true;
}

// Tabs are numbered from 1, as tabFrameAttributesTag shows, while the tab bar counts from 0;
// switching tabs is what stores the shown values.
void ShowTab(frmInsertFrame* f, int tab) {
    f->tabFrameAttributes->setCurrentIndex(tab - 1);
}

} // namespace

class tst_frmInsertFrame : public QObject {
    Q_OBJECT

    TempProgramFolder prog;

private slots:
    void initTestCase() { main_window_fixture::Shown(); }
    void cleanup() {
        // Unloading and dropping editors gives every test a fresh form at layout 0, with an
        // all-zero table and no open document.
        Forms<frmInsertFrame>::holder().Unload();
        editor_fixture::DropAllEditors();
    }

    void opensAtLayoutZero() {
        frmInsertFrame* f = Window();
        QCOMPARE(f->windowTitle(), QStringLiteral("Insert Frame"));
        QCOMPARE(f->SelectedFrameType, int16_t(0));
        // The selection outline sits 22 twips left of its picture and 20 above it (see
        // PictureTwips below), so picture 0 lies at 270, 420 twips.
        QCOMPARE(f->shpSelection->pos(), QPoint(units::TwipsToPixels(248), units::TwipsToPixels(400)));
        QCOMPARE(Labels(f), (QStringList{"Upper Frame", "Bottom Frame"}));
        QCOMPARE(Sources(f), (QStringList{"UpperFrame.html", "BottomFrame.html"}));
        QCOMPARE(Tabs(f), (QStringList{"Upper", "Bottom"}));
        QCOMPARE(f->tabFrameAttributes->currentIndex(), 0);
        // The tag names the frame whose values the attribute controls now show, as a 1-based
        // string.
        QCOMPARE(f->tabFrameAttributesTag, QStringLiteral("1"));
        QVERIFY(f->optScrolling[0]->isChecked());
        QVERIFY(f->optResize[0]->isChecked());
        QVERIFY(!f->chkFrameBorder->isChecked());
        QCOMPARE(f->txtMarginwidth->text(), QStringLiteral("0"));
        QCOMPARE(f->txtMarginheight->text(), QStringLiteral("0"));
        // Two frames plus the extra entry 0.
        QCOMPARE(FrameAttributes.size(), size_t(3));
        QVERIFY(AllZero());
        // Every picture shows the hand pointer that picture 0 holds.
        QCOMPARE(f->picFrame[17]->cursor().shape(), f->picFrame[0]->cursor().shape());
        // Being the default button lets Enter in a source box generate, which
        // menuShortcutOpensItModal uses.
        QVERIFY(f->cmdOk->isDefault());
    }

    // Every caption of the attribute group shows whole: the margin captions end before their boxes,
    // and every layout's tabs (layout 24's "Bottom Right" the widest) fit in the strip, which lies
    // inside its group and the window.
    void captionsShowWhole() {
        frmInsertFrame* f = Window();
        // Captions are found by their text among the panel's labels; if none matches, the QVERIFY2
        // below fails and names the caption.
        for (const char* caption : {"Marginwidth:", "Marginheight:"}) {
            const QLabel* l = nullptr;
            for (const QLabel* c : f->fraAttributePanel->findChildren<QLabel*>())
                if (c->text() == QLatin1String(caption)) l = c;
            QVERIFY2(l, caption);
            QVERIFY(l->width() >= l->sizeHint().width());
            QVERIFY2(l->geometry().right() < f->txtMarginwidth->x(), caption);
            QVERIFY2(l->geometry().right() < f->txtMarginheight->x(), caption);
        }
        QCOMPARE(f->txtMarginwidth->x(), f->txtMarginheight->x());
        QVERIFY(f->txtMarginwidth->geometry().right() < f->fraAttributePanel->width());
        // Layouts are numbered 0 to 25, and each click rebuilds the tabs, so the check runs
        // against every set of captions.
        for (int layout = 0; layout < 26; ++layout) {
            f->picFrame_Click(layout);
            const QTabBar* t = f->tabFrameAttributes;
            // The last tab's right edge lying inside the bar's width means no tab is cut off or
            // scrolled away.
            QVERIFY2(t->tabRect(t->count() - 1).right() < t->width(), qPrintable(QString::number(layout)));
        }
        f->picFrame_Click(24);
        QCOMPARE(f->tabFrameAttributes->tabText(3), QStringLiteral("Bottom Right"));
        QVERIFY(f->fraFrameAttributes->rect().contains(f->tabFrameAttributes->geometry()));
        QVERIFY(f->rect().contains(f->fraFrameAttributes->geometry()));
        QVERIFY(!f->fraFrameAttributes->geometry().intersects(f->cmdOk->geometry()));
        QVERIFY(!f->fraFrameAttributes->geometry().intersects(f->cmdCancel->geometry()));
    }

    // Every frame's name shows whole in every layout (layout 24's "Bottom Right Frame" the longest) and
    // ends before its source box; the boxes and both headings stay inside their group, which stays
    // clear of the attribute group.
    void frameSourceCaptionsShowWhole() {
        frmInsertFrame* f = Window();
        // Returns the first label in the sources group with the given text, or null.
        const auto heading = [f](const char* text) -> QLabel* {
            for (QLabel* l : f->fraFrameSources->findChildren<QLabel*>())
                if (l->text() == QLatin1String(text)) return l;
            return nullptr;
        };
        QLabel* nameHeading = heading("Target Frame Name");
        QLabel* fileHeading = heading("Target Destination File");
        QVERIFY(nameHeading && fileHeading);
        const QRect inside = f->fraFrameSources->rect();
        for (QLabel* h : {nameHeading, fileHeading})
            QVERIFY2(h->width() >= h->fontMetrics().horizontalAdvance(h->text()) && inside.contains(h->geometry()),
                     qPrintable(h->text()));
        QVERIFY(nameHeading->geometry().right() < fileHeading->x());
        for (int layout = 0; layout < 26; ++layout) {
            f->picFrame_Click(layout);
            for (qsizetype i = 0; i < f->lblFrameSourceDescription.size(); ++i) {
                const QLabel* l = f->lblFrameSourceDescription[i];
                const QLineEdit* t = f->txtFrameSourceDescription[i];
                const QByteArray what = QStringLiteral("layout %1: %2").arg(layout).arg(l->text()).toUtf8();
                // contentsRect leaves out the label's margins, so the text must fit in the area
                // the label actually draws in.
                QVERIFY2(l->contentsRect().width() >= l->fontMetrics().horizontalAdvance(l->text()), what);
                QVERIFY2(l->geometry().right() < t->x(), what);
                QVERIFY2(inside.contains(t->geometry()), what);
            }
        }
        QVERIFY(!f->fraFrameSources->geometry().intersects(f->fraFrameAttributes->geometry()));
        QVERIFY(f->rect().contains(f->fraFrameAttributes->geometry()));
    }

    // Layouts chosen one after the other; the last one's rows, places and tabs.
    void layoutSwitchRebuildsRowsAndTabs_data() {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QList<int>>("labelTops");
        QTest::addColumn<QList<int>>("boxTops");
        // Labels step down by 320 twips per row. Boxes start 30 twips higher, and their steps
        // widen by 10 each row: 325, 335, 345, 355.
        QTest::newRow("12 after 0") << QList<int>{12}
                                    << QStringList{"Upper Frame", "Left Frame", "Middle Frame", "Right Frame",
                                                   "Bottom Frame"}
                                    << QStringList{"UpperFrame.html", "LeftFrame.html", "MiddleFrame.html",
                                                   "RightFrame.html", "BottomFrame.html"}
                                    << QStringList{"Upper", "Left", "Middle", "Right", "Bottom"}
                                    << QList<int>{570, 890, 1210, 1530, 1850} << QList<int>{540, 865, 1200, 1545, 1900};
        // Going from five rows to one shows that the rows of the earlier layout leave the lists.
        QTest::newRow("25 after 12") << QList<int>{12, 25} << QStringList{"Main Frame"} << QStringList{"MainFrame.html"}
                                     << QStringList{"Main Frame"} << QList<int>{570} << QList<int>{540};
        QTest::newRow("2") << QList<int>{2} << QStringList{"Left Frame", "Right Frame"}
                           << QStringList{"LeftFrame.html", "RightFrame.html"} << QStringList{"Left", "Right"}
                           << QList<int>{570, 890} << QList<int>{540, 865};
        // The upper quarters' tabs read just Left and Right, while the lower ones keep "Bottom";
        // "Bottom Right" is the widest tab caption.
        QTest::newRow("24 quarters") << QList<int>{24}
                                     << QStringList{"Upper Left Frame", "Upper Right Frame", "Bottom Left Frame",
                                                    "Bottom Right Frame"}
                                     << QStringList{"UpperLeftFrame.html", "UpperRightFrame.html",
                                                    "BottomLeftFrame.html", "BottomRightFrame.html"}
                                     << QStringList{"Left", "Right", "Bottom Left", "Bottom Right"}
                                     << QList<int>{570, 890, 1210, 1530} << QList<int>{540, 865, 1200, 1545};
        // Rows follow layout 13's own order, Left first and Right last, which differs from layout
        // 12's order for the same five names.
        QTest::newRow("13 columns with rows")
            << QList<int>{5, 13}
            << QStringList{"Left Frame", "Upper Frame", "Middle Frame", "Bottom Frame", "Right Frame"}
            << QStringList{"LeftFrame.html", "UpperFrame.html", "MiddleFrame.html", "BottomFrame.html",
                           "RightFrame.html"}
            << QStringList{"Left", "Upper", "Middle", "Bottom", "Right"} << QList<int>{570, 890, 1210, 1530, 1850}
            << QList<int>{540, 865, 1200, 1545, 1900};
    }
    void layoutSwitchRebuildsRowsAndTabs() {
        QFETCH(QList<int>, clicks);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, sources);
        QFETCH(QStringList, tabs);
        QFETCH(QList<int>, labelTops);
        QFETCH(QList<int>, boxTops);
        frmInsertFrame* f = Window();
        for (int layout : clicks)
            f->picFrame_Click(layout);
        // The chosen layout is the last click, whatever came before it.
        QCOMPARE(f->SelectedFrameType, int16_t(clicks.last()));
        QCOMPARE(Labels(f), labels);
        QCOMPARE(Sources(f), sources);
        QCOMPARE(Tabs(f), tabs);
        QCOMPARE(Tops(f->lblFrameSourceDescription), Pixels(labelTops));
        QCOMPARE(Tops(f->txtFrameSourceDescription), Pixels(boxTops));
        // A rebuild returns to the first tab, with the tag at "1".
        QCOMPARE(f->tabFrameAttributes->currentIndex(), 0);
        QCOMPARE(f->tabFrameAttributesTag, QStringLiteral("1"));
        // A rebuild gives a fresh all-zero table with one entry per frame, plus one.
        QCOMPARE(FrameAttributes.size(), size_t(labels.size() + 1));
        QVERIFY(AllZero());
        const QPoint pic = frmInsertFrame::PictureTwips(clicks.last());
        // The outline moves to the clicked picture, 22 twips left of it and 20 above.
        QCOMPARE(f->shpSelection->pos(),
                 QPoint(units::TwipsToPixels(pic.x() - 22), units::TwipsToPixels(pic.y() - 20)));
    }

    void eachFrameKeepsItsValuesAcrossTabs() {
        frmInsertFrame* f = Window();
        f->picFrame_Click(1); // three frames
        f->optScrolling[1]->setChecked(true);
        f->txtMarginwidth->setText(QStringLiteral("5"));
        ShowTab(f, 2);
        // Leaving tab 1 stored its shown values into entry 1: the second scrolling option as 1,
        // and the margin width as 5.
        QCOMPARE(FrameAttributes[1].Scrolling, int16_t(1));
        QCOMPARE(FrameAttributes[1].MarginWidth, int16_t(5));
        QCOMPARE(f->tabFrameAttributesTag, QStringLiteral("2"));
        // Frame 2 has never been shown: all zero on screen.
        QVERIFY(f->optScrolling[0]->isChecked());
        QVERIFY(f->optResize[0]->isChecked());
        QVERIFY(!f->chkFrameBorder->isChecked());
        QCOMPARE(f->txtMarginwidth->text(), QStringLiteral("0"));
        QCOMPARE(f->txtMarginheight->text(), QStringLiteral("0"));

        f->optScrolling[2]->setChecked(true);
        f->optResize[1]->setChecked(true);
        f->chkFrameBorder->setChecked(true);
        f->txtMarginheight->setText(QStringLiteral("7"));
        // Leaving tab 2 stores its values into entry 2, and tab 1's stored values come back on
        // screen.
        ShowTab(f, 1);
        QVERIFY(f->optScrolling[1]->isChecked());
        QCOMPARE(f->txtMarginwidth->text(), QStringLiteral("5"));
        QVERIFY(!f->chkFrameBorder->isChecked());
        ShowTab(f, 2);
        // Back on tab 2, frame 2's stored values return: scrolling option 2, resize option 1,
        // border on, margin height 7.
        QVERIFY(f->optScrolling[2]->isChecked());
        QVERIFY(f->optResize[1]->isChecked());
        QVERIFY(f->chkFrameBorder->isChecked());
        QCOMPARE(f->txtMarginheight->text(), QStringLiteral("7"));
        // Tab 3 was never shown, so frame 3's entry keeps its default.
        QCOMPARE(FrameAttributes[3], FrameAttributeRecord{});
    }

    // What a margin box's text stores, with 9 stored before.
    void marginStore_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");
        QTest::newRow("12px") << "12px" << 12;
        // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
        QTest::newRow("2.5 to even") << "2.5" << 2;
        QTest::newRow("3.5 to even") << "3.5" << 4;
        // "12px" keeps its digits as 12, while "abc" and the empty text store 0.
        QTest::newRow("abc") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        // Surrounding blanks are ignored and the sign is kept.
        QTest::newRow("blanks round a negative") << " -3 " << -3;
        // 40000 is above the int16 maximum of 32767, so the stored 9 stays.
        QTest::newRow("40000 does not fit: kept") << "40000" << 9;
        QTest::newRow("-32768 fits") << "-32768" << -32768;
    }
    void marginStore() {
        QFETCH(QString, text);
        QFETCH(int, stored);
        // MarginValue returns an empty optional when the old value is to be kept; value_or(9)
        // turns that into the 9 stored beforehand.
        QCOMPARE(frame_attributes::MarginValue(text).value_or(9), int16_t(stored));

        frmInsertFrame* f = Window();
        f->txtMarginwidth->setText(QStringLiteral("9"));
        f->txtMarginheight->setText(QStringLiteral("9"));
        // Switching to tab 2 and back stores 9 in both of frame 1's margins before the text under
        // test is typed.
        ShowTab(f, 2);
        ShowTab(f, 1);
        f->txtMarginwidth->setText(text);
        f->txtMarginheight->setText(text);
        ShowTab(f, 2);
        QCOMPARE(FrameAttributes[1].MarginWidth, int16_t(stored));
        QCOMPARE(FrameAttributes[1].MarginHeight, int16_t(stored));
        ShowTab(f, 1);
        // The box is refilled from the stored number, so "12px" comes back as 12 and "40000" as 9.
        QCOMPARE(f->txtMarginwidth->text(), QString::number(stored));
    }

    void layoutChangeKeepsTheShownChoices() {
        frmInsertFrame* f = Window();
        f->optScrolling[1]->setChecked(true);
        f->chkFrameBorder->setChecked(true);
        f->txtMarginwidth->setText(QStringLiteral("4"));
        ShowTab(f, 2);
        f->optResize[1]->setChecked(true);
        f->picFrame_Click(12);
        // The table is all zero although tab 2 showed choices, so the rebuild does not store the
        // shown tab's values into the new table.
        QVERIFY(AllZero());
        QCOMPARE(f->txtMarginwidth->text(), QStringLiteral("0"));
        // The controls keep what they showed; the margin box reads 0 only because the switch to
        // tab 2 loaded frame 2's values.
        QVERIFY(f->optResize[1]->isChecked());
        QVERIFY(f->chkFrameBorder->isChecked() == false); // tab 2 showed frame 2's clear box
        f->chkFrameBorder->setChecked(true);
        // The one-frame layout starts from a new, all-zero table too.
        ShowTab(f, 3);
        // After the rebuild tab 1 was current, so leaving it for tab 3 stored the checked border
        // into entry 1.
        QCOMPARE(FrameAttributes[1].Border, int16_t(1));
        f->picFrame_Click(25);
        // Layout 25 has one frame, so the table holds two entries.
        QCOMPARE(FrameAttributes.size(), size_t(2));
        QVERIFY(AllZero());
    }

    void clickingTheSelectedLayoutResetsIt() {
        frmInsertFrame* f = Window();
        // A real click on picture 24 selects it, just as picFrame_Click does.
        QTest::mouseClick(f->picFrame[24], Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(f->SelectedFrameType, int16_t(24));
        f->picFrame_Click(0);
        f->txtFrameSourceDescription[1]->setText(QStringLiteral("mine.html"));
        // Clicking layout 0 while it is already chosen rebuilds its rows, so the edited source
        // name goes back to the default.
        f->picFrame_Click(0);
        QCOMPARE(Sources(f), (QStringList{"UpperFrame.html", "BottomFrame.html"}));
    }

    // Values of tab 1, then of the shown tab 2, reach the text; an unseen frame stays all zero.
    void generateReplacesTheSelection() {
        frmHTMLChild* w = editor_fixture::OpenDocument(QStringLiteral("<head>XX</head>"));
        QVERIFY(w);
        // "<head>" is 6 characters long, so the selection covers the "XX" between the tags, which
        // the frameset replaces.
        w->txthtml->setSelStart(6);
        w->txthtml->setSelLength(2);
        frmInsertFrame* f = Window();
        f->picFrame_Click(1);
        // The source is written out trimmed, as top.html.
        f->txtFrameSourceDescription[0]->setText(QStringLiteral("  top.html "));
        // This is set while tab 1 shows, so it belongs to the upper frame and gives scrolling=no
        // there.
        f->optScrolling[1]->setChecked(true);
        ShowTab(f, 2);
        f->chkFrameBorder->setChecked(true);
        f->txtMarginwidth->setText(QStringLiteral("12px"));
        f->optResize[1]->setChecked(true);
        // Tab 2's values are still only on screen when OK runs, yet they reach the Middle frame's
        // line, so generating stores the shown tab first.
        f->cmdOk_Click();
        const QString text = w->txthtml->Text();
        // Layout 1 divides into rows of 20%, 60% and 20%, and every line ends in \n alone.
        QVERIFY(text.startsWith(QStringLiteral("<head>    <FRAMESET rows=\"20%, 60%, 20%\">\n")));
        QVERIFY(text.endsWith(QStringLiteral("    </NOFRAMES>\n    </FRAMESET></head>")));
        QVERIFY(!text.contains(QLatin1Char('\r')));
        QVERIFY(text.contains(QStringLiteral("<FRAME name=\"UpperFrame\" src=\"top.html\" scrolling=no "
                                             "frameborder=0 marginwidth=0 marginheight=0>\n")));
        QVERIFY(text.contains(QStringLiteral("<FRAME name=\"MiddleFrame\" src=\"MiddleFrame.html\" scrolling=yes "
                                             "frameborder=1 marginwidth=12 marginheight=0 noresize>\n")));
        // The bottom frame was never shown: its all-zero entry gives scrolling=yes, frameborder=0,
        // zero margins and no noresize.
        QVERIFY(text.contains(QStringLiteral("<FRAME name=\"BottomFrame\" src=\"BottomFrame.html\" scrolling=yes "
                                             "frameborder=0 marginwidth=0 marginheight=0>\n")));
        // The caret lands after the inserted text, just before the seven characters of "</head>",
        // with nothing selected.
        QCOMPARE(w->txthtml->SelStart(), static_cast<int>(text.size()) - 7);
        QCOMPARE(w->txthtml->SelLength(), 0);
    }

    void generateAtTheCaret() {
        frmHTMLChild* w = editor_fixture::OpenDocument(QStringLiteral("ab"));
        w->txthtml->setSelStart(1);
        frmInsertFrame* f = Window();
        // Layout 25 gives a single row of 100%. With no selection, the text goes in at the caret
        // between a and b, and the caret ends just before b.
        f->picFrame_Click(25);
        f->cmdOk_Click();
        const QString text = w->txthtml->Text();
        QVERIFY(text.startsWith(QStringLiteral("a    <FRAMESET rows=\"100%\">\n")));
        QVERIFY(text.endsWith(QStringLiteral("    </NOFRAMES>\n    </FRAMESET>b")));
        QCOMPARE(w->txthtml->SelStart(), static_cast<int>(text.size()) - 1);
    }

    void noFramesetInsertsNothing() {
        frmHTMLChild* w = editor_fixture::OpenDocument(QStringLiteral("keep this"));
        w->txthtml->setSelStart(5);
        w->txthtml->setSelLength(4);
        frmInsertFrame* f = Window();
        f->SelectedFrameType = 26; // no such layout: no text
        // OK still runs, but the document and its selection are left untouched.
        f->cmdOk_Click();
        QCOMPARE(w->txthtml->Text(), QStringLiteral("keep this"));
        QCOMPARE(w->txthtml->SelStart(), 5);
        QCOMPARE(w->txthtml->SelLength(), 4);
    }

    // The real road: the menu shortcut opens the window modally; Escape cancels, Enter generates, and
    // either way the next opening starts afresh.
    void menuShortcutOpensItModal() {
        frmHTMLChild* w = editor_fixture::OpenDocument(QStringLiteral("x"));
        QApplication::setActiveWindow(&MainWindow());
        MainWindow().mdiArea->setActiveSubWindow(w->subWindow());
        w->txthtml->setFocus();
        w->txthtml->setSelStart(1);
        bool sawModal = false;
        // The window is modal, so the checks run from a zero timer inside its event loop; the
        // window is expected to have no parent widget.
        QTimer::singleShot(0, this, [&] {
            frmInsertFrame* f = Forms<frmInsertFrame>::holder().ifLoaded();
            sawModal = f && f->isVisible() && f->isModal() && !f->parentWidget();
            if (!f) return;
            f->txtFrameSourceDescription[0]->setText(QStringLiteral("changed.html"));
            // Escape cancels after a source was edited, so the next opening shows whether that
            // edit survived.
            QTest::keyClick(f, Qt::Key_Escape);
        });
        // Ctrl+F reaches the menu's shortcut only with the main window active and the editor
        // focused.
        QTest::keyClick(w->txthtml, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(sawModal);
        QVERIFY(!Forms<frmInsertFrame>::holder().isLoaded());
        QCOMPARE(w->txthtml->Text(), QStringLiteral("x"));

        QString reopened;
        QTimer::singleShot(0, this, [&] {
            frmInsertFrame* f = Forms<frmInsertFrame>::holder().ifLoaded();
            if (!f) return;
            reopened = f->txtFrameSourceDescription[0]->text();
            // Return in a source box triggers the default OK button, which generates layout 0 with
            // rows of 20% and 80%.
            QTest::keyClick(f->txtFrameSourceDescription[0], Qt::Key_Return);
        });
        MainWindow().mnuAssistantsInsertFrameset->trigger();
        // The default name shows that the earlier Escape unloaded the window and the edit was
        // lost.
        QCOMPARE(reopened, QStringLiteral("UpperFrame.html"));
        QVERIFY(!Forms<frmInsertFrame>::holder().isLoaded());
        QVERIFY(w->txthtml->Text().startsWith(QStringLiteral("x    <FRAMESET rows=\"20%, 80%\">")));
    }

    void menuDoesNothingWithoutAnEditor() {
        // No editor is open here, so the menu loads no window.
        MainWindow().mnuAssistantsInsertFrameset->trigger();
        QVERIFY(!Forms<frmInsertFrame>::holder().isLoaded());
    }

    void layoutPicturesShowTheirDivision() {
        QSet<QByteArray> distinct;
        for (int layout = 0; layout < 26; ++layout) {
            const QImage img = assistant_pictures::LayoutPicture(layout);
            // Every picture is 64 by 47 pixels, and comparing their raw bytes shows all 26 differ.
            QCOMPARE(img.size(), QSize(64, 47));
            distinct.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()));
        }
        QCOMPARE(distinct.size(), 26);

        // Counts the black pixels in one row, skipping the outline's first and last columns.
        const auto blackOnRow = [](const QImage& img, int y) {
            int n = 0;
            for (int x = 1; x < img.width() - 1; ++x)
                n += img.pixel(x, y) == qRgb(0, 0, 0);
            return n;
        };
        // Counts the black pixels inside the one-pixel outline.
        const auto blackInside = [](const QImage& img) {
            int n = 0;
            for (int y = 1; y < img.height() - 1; ++y)
                for (int x = 1; x < img.width() - 1; ++x)
                    n += img.pixel(x, y) == qRgb(0, 0, 0);
            return n;
        };
        // One undivided area: the outline only, dashed.
        const QImage whole = assistant_pictures::LayoutPicture(25);
        QCOMPARE(blackInside(whole), 0);
        // The dashed outline blackens only part of the top row's 62 inner pixels: more than 20 but
        // fewer than 40.
        QVERIFY(blackOnRow(whole, 0) > 20 && blackOnRow(whole, 0) < 40);
        // Rows 20% / 80%: one dashed line across, a fifth of the way down.
        const QImage rows = assistant_pictures::LayoutPicture(0);
        // Every black pixel inside lies on row 9 (a fifth of 47 is about 9.4), so the division is
        // one straight line.
        QCOMPARE(blackInside(rows), blackOnRow(rows, 9));
        QVERIFY(blackOnRow(rows, 9) > 20);
        // Away from the line, the picture shows the background colour kLayoutGround.
        QCOMPARE(rows.pixel(30, 30), assistant_pictures::kLayoutGround);
    }
};

QTEST_MAIN(tst_frmInsertFrame)
#include "tst_frmInsertFrame.moc"
