// The editor window: the new-window steps (slot, Tag, caption, fonts, first line-number column), the
// column's upkeep as the text scrolls, its rows level with the text's and its numbers whole, the active
// slot taken from the window's own Tag, the keys (Tab, Ctrl+P, Delete and Clear, every key marking the
// document changed, the black typing colour), the change marking of edits that come without a key, undo
// through the keys, refused drops, and the close with its questions.
#include "editor_fixture.h"
#include "painted_region.h"
#include "platform/common_dialog.h"
#include "platform/msgbox.h"
#include "platform/picture_box.h"
#include "platform/units.h"
#include "platform/vb_events.h"
#include "shell/cascade_place.h"
#include "shell/preferences.h"
#include "test_support.h"

#include <QAbstractTextDocumentLayout>
#include <QMdiArea>
#include <QMimeData>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>

using namespace editor_fixture;

namespace {

QString numberedLines(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines.join(u'\n');
}

// The column's lines without the empty one after the last line feed.
QStringList columnLines(frmHTMLChild* w) {
    QStringList lines = w->rtfLineNumber->Text().split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

void flushClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Holds back the destruction of closed windows while it lives, whenever events run; they go once it ends.
class DeletionHeld : public QObject {
public:
    explicit DeletionHeld(const QList<QObject*>& objects) {
        for (QObject* o : objects)
            if (o) {
                held_ << o;
                o->installEventFilter(this);
            }
    }
    ~DeletionHeld() override {
        for (QObject* o : std::as_const(held_))
            if (o) {
                o->removeEventFilter(this);
                if (pending_.contains(o)) o->deleteLater();
            }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::DeferredDelete) return false;
        pending_.insert(watched);
        return true;
    }

private:
    QList<QPointer<QObject>> held_;
    QSet<QObject*> pending_;
};

enum class Edit { InsertByCommand, ReplaceSameLength, UndoByCommand, Colour, Bold, NewDocumentText };

// What the user does with the pointer in the line-number column, and what keys follow.
enum class InColumn { ClickThenPageDowns, ClickPageDownThenCtrlHome, DragBelowItsFoot, Wheel };

// Keys, each a key code with its modifiers (QKeyCombination::toCombined).
using Keys = QList<int>;

void pressKeys(QWidget* w, const Keys& keys) {
    for (const int k : keys) {
        const QKeyCombination key = QKeyCombination::fromCombined(k);
        QTest::keyClick(w, key.key(), key.keyboardModifiers());
    }
}

// A file of these bytes opened through File > Open, in the first slot; null when it cannot be written.
frmHTMLChild* openByDialog(const QString& path, const QByteArray& bytes) {
    if (!test_support::WriteFile(path, bytes)) return nullptr;
    dialog_seam::QueueFile(path);
    MainWindow().mnuFileOpen_Click();
    return EditorWindows(1);
}

void saveActiveDocument() {
    msgbox_seam::QueueAnswer(vb::vbYes);
    MainWindow().mnuFileSave_Click();
}

} // namespace

Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(InColumn)

class tst_editor_window : public QObject {
    Q_OBJECT

    TempProgramFolder prog;

private slots:
    void initTestCase() { ShowMainWindow(); }

    void init() {
        test_support::ScriptAllSeams();
        test_support::ResetSharedState();
    }

    void cleanup() { DropAllEditors(); }

    void newWindow_data() {
        QTest::addColumn<QList<int>>("taken");
        QTest::addColumn<int>("slot");
        QTest::newRow("first document") << QList<int>{} << 1;
        QTest::newRow("lowest free slot") << QList<int>{1, 2, 4} << 3;
    }

    void newWindow() {
        QFETCH(QList<int>, taken);
        QFETCH(int, slot);
        for (int s : taken) {
            EditorSlotFlags[1][s] = 1;
            CreateEditorWindow(static_cast<int16_t>(s));
        }
        Prefs.EditorFontName = QStringLiteral("  Test Mono  ");
        Prefs.EditorFontSize = 13;

        frmHTMLChild* w = OpenDocument(QStringLiteral("<p>one</p>"), QStringLiteral(" /tmp/a b.html"));
        QVERIFY(w);
        QCOMPARE(EditorWindows(slot), w);
        QCOMPARE(w->Tag, QStringLiteral(" %1").arg(slot));
        QCOMPARE(w->Caption(), QStringLiteral(" /tmp/a b.html"));
        QCOMPARE(ActiveEditorIndex, slot);
        QCOMPARE(EditorSlotFlags[1][slot], int16_t(1));
        QCOMPARE(EditorSlotFlags[2][slot], int16_t(0)); // filling the new window is no change
        QCOMPARE(w->txthtml->Text(), QStringLiteral("<p>one</p>"));
        for (RichTextBox* box : {w->txthtml, w->rtfLineNumber}) {
            QCOMPARE(box->FontName(), QStringLiteral("Test Mono"));
            QCOMPARE(box->FontSize(), 13.0);
        }
        QCOMPARE(w->rtfLineNumber->Text(), frmHTMLChild::LineNumberText(0, 200));
        QVERIFY(w->rtfLineNumber->Text().startsWith(QStringLiteral("1:\n2:\n")));
        QVERIFY(w->rtfLineNumber->Text().endsWith(QStringLiteral("\n200:\n")));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txthtml));
    }

    // The column follows the first visible line however it changes (a scroll, a key, a resize), and is
    // rebuilt only when that line changed; a release rebuilds a column that is not current with 70 numbers.
    void lineNumberColumn() {
        frmHTMLChild* w = OpenDocument(numberedLines(1000));
        RichTextBox* t = w->txthtml;
        QScrollBar* bar = t->verticalScrollBar();

        bar->setValue(10); // the bar alone, without any key
        QStringList lines = columnLines(w);
        QCOMPARE(lines.size(), 200);
        QCOMPARE(lines.first(), QStringLiteral("11:"));
        QCOMPARE(lines.last(), QStringLiteral("210:"));
        const int revision = w->rtfLineNumber->document()->revision();
        QTest::keyClick(t, Qt::Key_Shift);
        w->txthtml_MouseUp(vb::vbLeftButton, 0, 1, 1);
        QCOMPARE(w->rtfLineNumber->document()->revision(), revision); // same first line: not rebuilt

        QTest::keyPress(t, Qt::Key_End, Qt::ControlModifier); // a key that scrolls: followed before its release
        QVERIFY(t->FirstVisibleLine() > 900);
        QCOMPARE(columnLines(w).first(), QStringLiteral("%1:").arg(t->FirstVisibleLine() + 1));
        QTest::keyRelease(t, Qt::Key_End, Qt::ControlModifier);

        w->rtfLineNumber->Tag = QStringLiteral("x"); // a kept line that is no number counts as different
        w->txthtml_MouseUp(vb::vbLeftButton, 0, 1, 1);
        lines = columnLines(w);
        QCOMPARE(lines.size(), 70); // a release builds 70 numbers
        QCOMPARE(lines.first(), QStringLiteral("%1:").arg(t->FirstVisibleLine() + 1));

        bar->setValue(30);
        w->subWindow()->resize(w->subWindow()->size() + QSize(20, 20));
        lines = columnLines(w);
        QCOMPARE(lines.size(), 200);
        QCOMPARE(lines.first(), QStringLiteral("31:"));
        QCOMPARE(w->rtfLineNumber->FontSize(), t->FontSize());
    }

    // However far the text scrolls, the column holds exactly the numbers of its first visible line on, at
    // once; a scroll by fewer lines than it holds leaves the lines that stay as they were (laid out, so
    // the column repaints at once).
    void columnFollowsEveryScroll() {
        frmHTMLChild* w = OpenDocument(numberedLines(5000));
        RichTextBox* t = w->txthtml;
        QScrollBar* bar = t->verticalScrollBar();
        const QList<int> firsts{1, 3, 40, 0, 4000, 3990, 100, 98}; // each a new first line
        for (int first : firsts) {
            bar->setValue(first);
            QCOMPARE(w->rtfLineNumber->Text(), frmHTMLChild::LineNumberText(t->FirstVisibleLine(), 200));
            const QTextBlock kept = w->rtfLineNumber->document()->findBlockByNumber(3);
            w->rtfLineNumber->document()->documentLayout()->blockBoundingRect(kept); // laid out, as when shown
            bar->setValue(first + 1);
            QCOMPARE(t->FirstVisibleLine(), first + 1);
            QCOMPARE(w->rtfLineNumber->Text(), frmHTMLChild::LineNumberText(first + 1, 200));
            QVERIFY2(w->rtfLineNumber->document()->findBlockByNumber(2).layout()->lineCount() > 0,
                     "a line that stayed in the column was laid out again");
        }
    }

    // The column lies beside the text's viewport, never over it: a scroll by a line then moves what the
    // viewport shows and draws only the line that comes in, with the column narrow or widened.
    void scrollDrawsOnlyWhatComesIn() {
        frmHTMLChild* w = OpenDocument(numberedLines(200000));
        RichTextBox* t = w->txthtml;
        QScrollBar* bar = t->verticalScrollBar();
        test_support::PaintedRegion painted;
        t->viewport()->installEventFilter(&painted);
        for (int first : {10, 150000}) {
            bar->setValue(first);
            QTest::keyClick(t, Qt::Key_Shift); // the column follows, widened for six digits
            QCoreApplication::processEvents();
            painted.region = QRegion();
            bar->setValue(first + 1);
            QTRY_VERIFY(!painted.region.isEmpty());
            QVERIFY2(painted.region.boundingRect().height() < t->viewport()->height() / 2,
                     qPrintable(QStringLiteral("at %1 the scroll drew %2 of %3 px")
                                    .arg(first)
                                    .arg(painted.region.boundingRect().height())
                                    .arg(t->viewport()->height())));
        }
    }

    // Each number stands level with its line, whatever the editor font and size, at the start of the
    // text (which shows its top margin) and scrolled, maximised and after a resize.
    void numberRowsLevelWithTextRows_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("font");
        QTest::addColumn<int>("size");
        for (const char* style : {"Fusion", "Windows"})
            for (const char* font : {"Courier New", "DejaVu Sans", "Liberation Serif"})
                for (const int16_t size : preferences::OfferedEditorFontSizes())
                    QTest::addRow("%s, %s %d pt", style, font, int(size))
                        << QString::fromLatin1(style) << QString::fromLatin1(font) << int(size);
    }

    void numberRowsLevelWithTextRows() {
        QFETCH(QString, style);
        QFETCH(QString, font);
        QFETCH(int, size);
        const QString styleBefore = QApplication::style()->name();
        const auto restoreStyle = qScopeGuard([&] { QApplication::setStyle(styleBefore); });
        QApplication::setStyle(style);
        Prefs.EditorFontName = font;
        Prefs.EditorFontSize = static_cast<int16_t>(size);
        frmHTMLChild* w = OpenDocument(numberedLines(400));
        QCOMPARE(w->rtfLineNumber->font(), w->txthtml->font());
        w->subWindow()->showMaximized();
        QCoreApplication::processEvents();
        QCOMPARE(NumberRowsOutOfLine(w), QStringList());

        w->txthtml->verticalScrollBar()->setValue(37);
        QTest::keyClick(w->txthtml, Qt::Key_Shift); // the column follows at a key
        QCoreApplication::processEvents();
        QCOMPARE(w->txthtml->FirstVisibleLine(), 37);
        QCOMPARE(NumberRowsOutOfLine(w), QStringList());

        QTest::keyClick(w->txthtml, Qt::Key_End, Qt::ControlModifier); // the last line at the foot
        QCoreApplication::processEvents();
        QCOMPARE(NumberRowsOutOfLine(w), QStringList());

        w->subWindow()->showNormal();
        QCoreApplication::processEvents();
        QCOMPARE(NumberRowsOutOfLine(w), QStringList());
    }

    // Every number shown is whole: the column keeps its designed width while the numbers fit in it and
    // widens when they do not, and the text's lines start right of it.
    void numbersShowWhole_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QList<int>>("ctrlKeys"); // pressed with Ctrl, in turn
        QTest::addColumn<QString>("number");      // one of the numbers shown
        QTest::addColumn<bool>("designedWidth");
        const QList<int> toEnd{Qt::Key_End};
        QTest::newRow("14 pt, end of a long page") << 14 << 100130 << toEnd << QStringLiteral("100130:") << false;
        QTest::newRow("14 pt, back at its start")
            << 14 << 100130 << QList<int>{Qt::Key_End, Qt::Key_Home} << QStringLiteral("1:") << true;
        QTest::newRow("10 pt, end of a long page") << 10 << 100130 << toEnd << QStringLiteral("100130:") << false;
        QTest::newRow("24 pt, start of a short page") << 24 << 50 << QList<int>{} << QStringLiteral("10:") << false;
    }

    void numbersShowWhole() {
        QFETCH(int, size);
        QFETCH(int, lines);
        QFETCH(QList<int>, ctrlKeys);
        QFETCH(QString, number);
        QFETCH(bool, designedWidth);
        Prefs.EditorFontSize = static_cast<int16_t>(size);
        frmHTMLChild* w = OpenDocument(numberedLines(lines));
        w->subWindow()->showMaximized();
        QCoreApplication::processEvents();
        for (int key : ctrlKeys)
            QTest::keyClick(w->txthtml, Qt::Key(key), Qt::ControlModifier);
        QCoreApplication::processEvents();

        RichTextBox* column = w->rtfLineNumber;
        QCOMPARE(column->width() == 54, designedWidth);
        const int row = static_cast<int>(columnLines(w).indexOf(number));
        QVERIFY2(row >= 0, qPrintable(number));
        const QRect shown = column->cursorRect(QTextCursor(column->document()->findBlockByNumber(row)));
        QVERIFY2(shown.center().y() < column->viewport()->height(), qPrintable(number));
        QCOMPARE(NumbersCut(w), QStringList());
    }

    // The column never scrolls by itself: its first line is always the first visible text line's number.
    void lineNumberColumnTakesNoScroll() {
        frmHTMLChild* w = OpenDocument(numberedLines(1000));
        QCoreApplication::processEvents();
        RichTextBox* column = w->rtfLineNumber;
        QVERIFY(column->verticalScrollBar()->maximum() > 0); // more numbers than fit
        QWheelEvent wheel(QPointF(10, 10), column->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -360),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(column->viewport(), &wheel);
        QCOMPARE(column->verticalScrollBar()->value(), 0);
        column->verticalScrollBar()->setValue(5);
        QCOMPARE(column->verticalScrollBar()->value(), 0);
        QCOMPARE(column->FirstVisibleLine(), 0);
    }

    // The column is no place to work in: a click in it leaves the keys with the text, a drag in it (also
    // past its foot) neither selects nor scrolls, and the wheel over it scrolls the text. Afterwards every
    // number stands level with its line. Pointer and keys come through the main window, as the user's do.
    void columnStaysInStepWithTheText_data() {
        QTest::addColumn<InColumn>("gesture");
        QTest::addColumn<int>("textFirst"); // the text's first visible line afterwards; -1: further down
        QTest::newRow("click, then Page Down thrice") << InColumn::ClickThenPageDowns << -1;
        QTest::newRow("click, Page Down, then Ctrl+Home") << InColumn::ClickPageDownThenCtrlHome << 0;
        QTest::newRow("drag below its foot") << InColumn::DragBelowItsFoot << 299;
        QTest::newRow("wheel") << InColumn::Wheel << -1;
    }

    void columnStaysInStepWithTheText() {
        QFETCH(InColumn, gesture);
        QFETCH(int, textFirst);
        frmHTMLChild* w = OpenDocument(numberedLines(1000));
        RichTextBox* text = w->txthtml;
        RichTextBox* column = w->rtfLineNumber;
        text->setSelStart(text->LineIndex(299)); // the caret on the first line shown
        text->verticalScrollBar()->setValue(299);
        QCoreApplication::processEvents();
        QCOMPARE(NumberRowsOutOfLine(w), QStringList());

        QWindow* window = w->window()->windowHandle();
        const auto inWindow = [&](QWidget* from, QPoint p) { return from->mapTo(w->window(), p); };
        const QRect row = column->cursorRect(QTextCursor(column->document()->findBlockByNumber(5)));
        const QPoint onRow = inWindow(column->viewport(), row.center());
        switch (gesture) {
        case InColumn::ClickThenPageDowns:
            QTest::mouseClick(window, Qt::LeftButton, {}, onRow);
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(window, Qt::Key_PageDown);
            break;
        case InColumn::ClickPageDownThenCtrlHome:
            QTest::mouseClick(window, Qt::LeftButton, {}, onRow);
            QTest::keyClick(window, Qt::Key_PageDown);
            QTest::keyClick(window, Qt::Key_Home, Qt::ControlModifier);
            break;
        case InColumn::DragBelowItsFoot: {
            const QPoint belowFoot =
                inWindow(w, QPoint(column->geometry().center().x(), column->geometry().bottom() + 8));
            QVERIFY(belowFoot.y() < w->window()->height());
            QTest::mousePress(window, Qt::LeftButton, {}, onRow);
            QTest::mouseMove(window, onRow + QPoint(0, row.height() * 3));
            QTest::mouseMove(window, belowFoot);
            QTest::mouseRelease(window, Qt::LeftButton, {}, belowFoot);
            break;
        }
        case InColumn::Wheel: {
            const QPointF at(row.center());
            QWheelEvent wheel(at, column->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(column->viewport(), &wheel);
            break;
        }
        }
        QCoreApplication::processEvents();

        QCOMPARE(NumberRowsOutOfLine(w), QStringList());
        if (textFirst < 0)
            QVERIFY2(text->FirstVisibleLine() > 299, "the text did not scroll");
        else
            QCOMPARE(text->FirstVisibleLine(), textFirst);
        QVERIFY(QApplication::focusWidget() != column);
        QVERIFY2(!column->textCursor().hasSelection(), qPrintable(column->textCursor().selectedText()));
        QCOMPARE(column->viewport()->cursor().shape(), Qt::ArrowCursor); // no text there to select
    }

    // A click in the column of a window behind another brings that window forward, its text taking the
    // keys.
    void clickInColumnOfWindowBehind() {
        frmHTMLChild* behind = OpenDocument(numberedLines(1000));
        frmHTMLChild* front = OpenDocument(numberedLines(1000));
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(front->txthtml));
        const QPoint inColumn = behind->rtfLineNumber->viewport()->mapTo(behind->window(), QPoint(10, 10));
        QCOMPARE(behind->window()->childAt(inColumn), behind->rtfLineNumber->viewport());

        QTest::mouseClick(behind->window()->windowHandle(), Qt::LeftButton, {}, inColumn);
        QCOMPARE(MainWindow().mdiArea->activeSubWindow(), behind->subWindow());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(behind->txthtml));
        QCOMPARE(ActiveEditorIndex, int16_t(1));
    }

    // The column offers no menu of its own, whose Select All would highlight its numbers.
    void rightClickInColumnOpensNoMenu() {
        frmHTMLChild* w = OpenDocument(numberedLines(100));
        QCoreApplication::processEvents();
        QStringList opened; // what a menu that opens offers; closed at once from inside its own loop
        QMetaObject::invokeMethod(
            qApp,
            [&opened] {
                if (QWidget* popup = QApplication::activePopupWidget()) {
                    for (const QAction* a : popup->actions())
                        opened << a->text();
                    popup->close();
                }
            },
            Qt::QueuedConnection);
        const QPoint inColumn = w->rtfLineNumber->viewport()->mapTo(w->window(), QPoint(10, 10));
        QTest::mouseClick(w->window()->windowHandle(), Qt::RightButton, {}, inColumn);
        QCoreApplication::processEvents();
        QCOMPARE(opened, QStringList());
        QVERIFY(!w->rtfLineNumber->textCursor().hasSelection());
    }

    // A window partly outside the work area can be scrolled to, as in a multiple-document frame.
    void workAreaScrollsToAWindowOutside() {
        frmHTMLChild* w = OpenDocument(QStringLiteral("x"));
        QMdiArea* area = MainWindow().mdiArea;
        w->subWindow()->move(area->viewport()->width() - 20, area->viewport()->height() - 20);
        QCoreApplication::processEvents();
        QVERIFY(area->horizontalScrollBar()->maximum() > 0);
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
    }

    // At the main window's default size every new window lies wholly inside the free work area that Arrange
    // fills (not under the right-hand panel), each a step down and right of the one before, back at the
    // corner once the next step would leave the area; all keep one size, and the area needs no scroll bar.
    void newWindowsOpenInsideTheFreeWorkArea() {
        mdiMain& m = MainWindow();
        const double panel = m.PanelVisible() ? units::PixelsToTwips(m.picRightWindows->width()) : 0;
        const window_arrangement::WorkArea area = window_arrangement::FreeWorkArea(
            window_arrangement::Layout::Arrange, m.HeightTwips(), m.WidthTwips(),
            units::PixelsToTwips(m.cbrTop->height()), units::PixelsToTwips(m.cbrLeft->width()), panel);
        const auto inside = [&](const QRect& r) {
            return r.left() >= 0 && r.top() >= 0 && units::PixelsToTwips(r.x() + r.width()) <= area.width &&
                   units::PixelsToTwips(r.y() + r.height()) <= area.height;
        };
        const int step = units::TwipsToPixels(window_arrangement::kCascadeStep);
        QList<QRect> placed;
        bool startedOver = false;
        for (int i = 0; i < 8; ++i) {
            frmHTMLChild* w = OpenDocument(QStringLiteral("<p>%1</p>").arg(i));
            QVERIFY(w);
            QCoreApplication::processEvents();
            const QRect r = w->subWindow()->geometry();
            QVERIFY2(inside(r), qPrintable(QStringLiteral("window %1 at %2,%3 %4x%5 outside %6x%7 twips")
                                               .arg(i + 1)
                                               .arg(r.x())
                                               .arg(r.y())
                                               .arg(r.width())
                                               .arg(r.height())
                                               .arg(area.width)
                                               .arg(area.height)));
            if (placed.isEmpty()) {
                QCOMPARE(r.topLeft(), QPoint(0, 0));
            } else {
                QCOMPARE(r.size(), placed.first().size());
                const QRect next = placed.last().translated(step, step);
                if (inside(next)) {
                    QCOMPARE(r.topLeft(), next.topLeft());
                } else {
                    QCOMPARE(r.topLeft(), QPoint(0, 0));
                    startedOver = true;
                }
            }
            placed << r;
        }
        QVERIFY(startedOver);
        QVERIFY(!m.mdiArea->horizontalScrollBar()->isVisible());
        QVERIFY(!m.mdiArea->verticalScrollBar()->isVisible());
    }

    void layoutOnResize() {
        frmHTMLChild* w = OpenDocument(QString());
        w->subWindow()->resize(500, 400);
        QCOMPARE(w->txthtml->geometry(), QRect(51, -1, w->ScaleWidth() - 50, w->ScaleHeight() + 2));
        const QRect column = w->rtfLineNumber->geometry();
        QCOMPARE(column.left(), -1);
        QCOMPARE(column.width(), 54);
        QVERIFY(w->txthtml->horizontalScrollBar()->isVisible()); // also when no line is long
        QCOMPARE(NumberRowsOutOfLine(w), QStringList());         // its foot where the text's viewport ends

        // Once leaving the program is confirmed, a resize lays nothing out.
        ExitConfirmed = vbTrue;
        const QRect text = w->txthtml->geometry();
        w->subWindow()->resize(600, 450);
        QCOMPARE(w->txthtml->geometry(), text);
    }

    void windowWithoutSlotClosesItself() {
        frmHTMLChild* w = CreateEditorWindow(5);
        QPointer<frmHTMLChild> alive(w);
        w->Tag.clear();
        w->subWindow()->resize(w->subWindow()->size() + QSize(10, 10));
        QCoreApplication::processEvents();
        flushClosedWindows();
        QVERIFY(alive.isNull());
    }

    // Every event of a window takes the active slot from that window's own Tag.
    void activeSlotFromOwnTag() {
        frmHTMLChild* first = OpenDocument(QStringLiteral("a"));
        frmHTMLChild* second = OpenDocument(QStringLiteral("b"));
        QCOMPARE(ActiveEditorIndex, int16_t(2));

        MainWindow().mdiArea->setActiveSubWindow(first->subWindow());
        QCOMPARE(ActiveEditorIndex, int16_t(1));
        ActiveEditorIndex = 2;
        QTest::keyClick(first->txthtml, Qt::Key_Right);
        QCOMPARE(ActiveEditorIndex, int16_t(1));
        ActiveEditorIndex = 2;
        first->txthtml_MouseDown(vb::vbLeftButton, 0, 1, 1);
        QCOMPARE(ActiveEditorIndex, int16_t(1));
        second->txthtml_MouseMove(0, 0, 1, 1);
        QCOMPARE(ActiveEditorIndex, int16_t(2));
    }

    void tabKey_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("selectionLength"); // from the start of "abc"
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");

        QTest::newRow("four blanks") << 4 << 0 << int(Qt::NoModifier) << QStringLiteral("    abc");
        QTest::newRow("any count") << 150 << 0 << int(Qt::NoModifier) << QString(150, u' ') + QStringLiteral("abc");
        QTest::newRow("shift and tab too") << 2 << 0 << int(Qt::ShiftModifier) << QStringLiteral("  abc");
        QTest::newRow("blanks replace the selection") << 1 << 2 << int(Qt::NoModifier) << QStringLiteral(" c");
        QTest::newRow("zero deletes the selection") << 0 << 2 << int(Qt::NoModifier) << QStringLiteral("c");
        QTest::newRow("a negative count inserts nothing") << -1 << 0 << int(Qt::NoModifier) << QStringLiteral("abc");
    }

    void tabKey() {
        QFETCH(int, count);
        QFETCH(int, selectionLength);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        Prefs.TabulatorCount = static_cast<int16_t>(count);
        frmHTMLChild* w = OpenDocument(QStringLiteral("abc"));
        w->txthtml->setSelStart(0);
        w->txthtml->setSelLength(selectionLength);
        QTest::keyClick(w->txthtml, Qt::Key_Tab, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w->txthtml->Text(), text);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txthtml));
    }

    void everyKeyMarksChanged_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("right") << int(Qt::Key_Right);
        QTest::newRow("page down") << int(Qt::Key_PageDown);
        QTest::newRow("home") << int(Qt::Key_Home);
        QTest::newRow("shift") << int(Qt::Key_Shift);
        QTest::newRow("escape") << int(Qt::Key_Escape);
        QTest::newRow("a letter") << int(Qt::Key_A);
    }

    void everyKeyMarksChanged() {
        QFETCH(int, key);
        OpenDocument(QStringLiteral("one"));
        frmHTMLChild* w = OpenDocument(QStringLiteral("<p>two</p>"));
        ActiveEditorIndex = 1;
        QTest::keyClick(w->txthtml, Qt::Key(key));
        QCOMPARE(EditorSlotFlags[2][2], int16_t(1));
        QCOMPARE(EditorSlotFlags[2][1], int16_t(0));
        QCOMPARE(ActiveEditorIndex, int16_t(2));
    }

    // Keys that have no code of their own still reach the text.
    void typedMarkupReachesTheText() {
        frmHTMLChild* w = OpenDocument(QString());
        QTest::keyClicks(w->txthtml, QStringLiteral("<b a=\"1\">;</b>"));
        QCOMPARE(w->txthtml->Text(), QStringLiteral("<b a=\"1\">;</b>"));
    }

    void ctrlPReachesNoText_data() {
        QTest::addColumn<int>("ascii");
        QTest::addColumn<int>("passed");
        QTest::newRow("ctrl+p") << 16 << 0;
        QTest::newRow("p") << int('p') << int('p');
        QTest::newRow("ctrl+o") << 15 << 15;
    }

    void ctrlPReachesNoText() {
        QFETCH(int, ascii);
        QFETCH(int, passed);
        frmHTMLChild* w = OpenDocument(QString());
        w->txthtml->onKeyPress(ascii);
        QCOMPARE(ascii, passed);
    }

    void deleteAndClear_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("delete") << int(Qt::Key_Delete);
        QTest::newRow("clear") << int(Qt::Key_Clear);
    }

    // The selection is removed once: Delete's press already removes it, its release finds nothing more.
    void deleteAndClear() {
        QFETCH(int, key);
        frmHTMLChild* w = OpenDocument(QStringLiteral("abcdef"));
        w->txthtml->setSelStart(1);
        w->txthtml->setSelLength(2);
        QTest::keyClick(w->txthtml, Qt::Key(key));
        QCOMPARE(w->txthtml->Text(), QStringLiteral("adef"));
        QCOMPARE(w->txthtml->SelStart(), 1);
    }

    void keyTurnsSelectionAndTypingBlack() {
        frmHTMLChild* w = OpenDocument(QStringLiteral("abcdef"));
        RichTextBox* t = w->txthtml;
        t->ColorRange(0, 6, Qt::red);
        t->setSelStart(1);
        t->setSelLength(2);
        QTest::keyClick(t, Qt::Key_Right, Qt::ShiftModifier); // the selection grows to "bcd"
        QCOMPARE(ColourAt(t, 0), QColor(Qt::red));
        QCOMPARE(ColourAt(t, 1), QColor(Qt::black));
        QCOMPARE(ColourAt(t, 2), QColor(Qt::black));
        QCOMPARE(ColourAt(t, 3), QColor(Qt::red)); // the key press saw the selection "bc"

        t->setSelStart(5);
        QTest::keyClicks(t, QStringLiteral("x"));
        QCOMPARE(t->Text(), QStringLiteral("abcdexf"));
        QCOMPARE(ColourAt(t, 5), QColor(Qt::black));
    }

    void editsWithoutKeys_data() {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<bool>("marks");
        QTest::newRow("an insertion by a command") << Edit::InsertByCommand << true;
        QTest::newRow("a replacement of the same length") << Edit::ReplaceSameLength << true;
        QTest::newRow("an undo") << Edit::UndoByCommand << true;
        QTest::newRow("a colour") << Edit::Colour << false;
        QTest::newRow("the search mark") << Edit::Bold << false;
        QTest::newRow("a new whole text") << Edit::NewDocumentText << false;
    }

    // A change of the text marks the document changed however it comes; a change of format does not.
    void editsWithoutKeys() {
        QFETCH(Edit, edit);
        QFETCH(bool, marks);
        frmHTMLChild* w = OpenDocument(QStringLiteral("abcdef"));
        RichTextBox* t = w->txthtml;
        t->setSelStart(2);
        t->setSelLength(2);
        if (edit == Edit::UndoByCommand) {
            t->setSelText(QStringLiteral("X"));
            EditorSlotFlags[2][1] = 0; // as after a save
        }
        switch (edit) {
        case Edit::InsertByCommand:
            t->setSelText(QStringLiteral("<b>"));
            break;
        case Edit::ReplaceSameLength:
            t->setSelText(QStringLiteral("XY"));
            break;
        case Edit::UndoByCommand:
            t->document()->undo();
            break;
        case Edit::Colour:
            t->ColorRange(0, 6, Qt::blue);
            break;
        case Edit::Bold:
            t->setSelBold(true);
            break;
        case Edit::NewDocumentText:
            w->SetDocumentText(QStringLiteral("<html>"));
            break;
        }
        QCOMPARE(EditorSlotFlags[2][1], int16_t(marks ? 1 : 0));
    }

    // Ctrl+Z takes back the user's text edits one by one: neither the black typing colour that every key
    // press gives nor the tag colouring of a key release is a step of its own or is taken back, and
    // a document with mixed line ends whose edits are all undone saves what a save straight after
    // opening writes (the loaded bytes, and a missing final line end added).
    void undoGivesBackTheSavedBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("start"); // the selection before the keys
        QTest::addColumn<int>("length");
        QTest::addColumn<Keys>("edit");
        QTest::addColumn<int>("undos");
        QTest::addColumn<bool>("colouring");

        const int del = Qt::Key_Delete, enter = Qt::Key_Return;
        const QByteArray lastCrLf("ab\r\ncd\nef\ngh\n"), mostlyCrLf("ab\r\ncd\nef\r\ngh\r\n");
        QTest::newRow("first line with its CR LF, Delete") << lastCrLf << 0 << 3 << Keys{del} << 1 << false;
        QTest::newRow("second line, Delete") << lastCrLf << 3 << 3 << Keys{del} << 1 << false;
        QTest::newRow("Delete before the lone LF") << mostlyCrLf << 5 << 0 << Keys{del} << 1 << false;
        QTest::newRow("Enter over two line ends") << mostlyCrLf << 1 << 6 << Keys{enter} << 1 << false;
        QTest::newRow("second line of CR LF ones, Delete") << mostlyCrLf << 3 << 3 << Keys{del} << 1 << false;
        QTest::newRow("lines 2 and 3, Delete") << mostlyCrLf << 3 << 6 << Keys{del} << 1 << false;
        QTest::newRow("lines 2 and 3, cut")
            << mostlyCrLf << 3 << 6 << Keys{(Qt::ControlModifier | Qt::Key_X).toCombined()} << 1 << false;

        const QByteArray page("<html>\n<body>\n<p>hi</p>\n</body>\n</html>");
        for (int n = 1; n <= 3; ++n)
            QTest::addRow("Enter x %d", n) << page << 6 << 0 << Keys(n, enter) << n << false;
        // Down colours "<body>" on the way; the Enters colour it again and then the new lines.
        QTest::newRow("Enter x 3, tags coloured")
            << page << 6 << 0 << Keys{Qt::Key_Down, enter, enter, enter} << 3 << true;

        const Keys selectAllAndType{(Qt::ControlModifier | Qt::Key_Home).toCombined(),
                                    (Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_End).toCombined(), Qt::Key_Q};
        for (const char* name : {"mixed-line-ends.html", "mixed-line-ends-utf16le.html"}) {
            const QByteArray file =
                test_support::ReadFile(QStringLiteral(GW_SOURCE_DIR "/tests/editor/data/") + QString::fromLatin1(name));
            QTest::addRow("%s: all selected, a letter typed", name) << file << 0 << 0 << selectAllAndType << 1 << false;
        }
    }

    void undoGivesBackTheSavedBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(Keys, edit);
        QFETCH(int, undos);
        QFETCH(bool, colouring);
        QVERIFY(!bytes.isEmpty());
        const QString path = prog.filePath(QStringLiteral("undo.html"));
        frmHTMLChild* w = openByDialog(path, bytes);
        QVERIFY(w);
        saveActiveDocument();
        const QByteArray reference = test_support::ReadFile(path);
        QVERIFY(reference.startsWith(bytes)); // no more than a final line end added
        if (colouring) {
            HighlightModes[1] = HighlightModes[2] = HighlightModes[3] = 1;
            TagColorLevels = ColorLevelsRecord{128, 128, 128, 128};
        }

        RichTextBox* t = w->txthtml;
        const QString loaded = t->Text();
        t->setSelStart(start);
        t->setSelLength(length);
        pressKeys(t, edit);
        const QColor tagColour = ColourAt(t, 8); // the "b" of "<body>" in the page
        if (colouring) QCOMPARE(tagColour, QColor(0, 0, 128));
        for (int i = 0; i < undos; ++i) {
            QVERIFY2(t->Text() != loaded,
                     qPrintable(QStringLiteral("all taken back after %1 of %2").arg(i).arg(undos)));
            QTest::keyClick(t, Qt::Key_Z, Qt::ControlModifier);
        }
        QCOMPARE(t->Text(), loaded);
        if (colouring) QCOMPARE(ColourAt(t, 8), tagColour); // the colours stay
        saveActiveDocument();
        QCOMPARE(test_support::ReadFile(path), reference);
    }

    // Edits by keys, then Save: the lines no key touched keep the line ends they were loaded with, also
    // repeated lines between two edits, and the file reads back as the document's lines: a lone CR
    // kept before an empty line does not become one CR LF with that line's LF.
    void editThenSaveKeepsTheLineEnds_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Keys>("edit"); // from the start of the text
        QTest::addColumn<QByteArray>("saved");

        const int down = Qt::Key_Down, end = Qt::Key_End, enter = Qt::Key_Return;
        const Keys behindTheCell = Keys{end} + Keys(10, Qt::Key_Left); // "</td></tr>" follows
        QTest::newRow("repeated lines between two edits")
            << QByteArray("<table>\r\n<tr><td>1</td></tr>\n<tr><td></td></tr>\r\n<tr><td></td></tr>\n"
                          "<tr><td>2</td></tr>\n</table>\r\n")
            << Keys{down} + behindTheCell + Keys{Qt::Key_0, down, down, down} + behindTheCell + Keys{Qt::Key_0}
            << QByteArray("<table>\r\n<tr><td>10</td></tr>\n<tr><td></td></tr>\r\n<tr><td></td></tr>\n"
                          "<tr><td>20</td></tr>\n</table>\r\n");
        QTest::newRow("a line added after a lone CR")
            << QByteArray("<p>a</p>\n<p>X</p>\r<p>next</p>\n") << Keys{down, end, enter}
            << QByteArray("<p>a</p>\n<p>X</p>\r\r\n<p>next</p>\n");
        QTest::newRow("the line between a lone CR and an empty LF line deleted")
            << QByteArray("a\nX\rb\n\nc\n")
            << Keys{down, down, (Qt::ShiftModifier | Qt::Key_Down).toCombined(), Qt::Key_Delete}
            << QByteArray("a\nX\r\r\nc\n");
    }

    void editThenSaveKeepsTheLineEnds() {
        QFETCH(QByteArray, bytes);
        QFETCH(Keys, edit);
        QFETCH(QByteArray, saved);
        const QString path = prog.filePath(QStringLiteral("edited.html"));
        frmHTMLChild* w = openByDialog(path, bytes);
        QVERIFY(w);
        RichTextBox* t = w->txthtml;
        t->setSelStart(0);
        pressKeys(t, edit);
        const QString text = t->Text();
        saveActiveDocument();
        QCOMPARE(test_support::ReadFile(path), saved);
        QCOMPARE(DecodeDocument(saved).text, text); // the expected bytes read back as the document
    }

    // Objects dropped on the text are refused: nothing is inserted and no document opens.
    void dropOnTextRefused() {
        frmHTMLChild* w = OpenDocument(QStringLiteral("abc"));
        const QString file = prog.filePath(QStringLiteral("dropped.html"));
        QVERIFY(prog.writeFile(QStringLiteral("dropped.html"), "<p>dropped</p>"));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        data.setText(QStringLiteral("dropped text"));
        QWidget* target = w->txthtml->viewport();
        const QPointF at(5, 5);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QCOMPARE(enter.dropAction(), Qt::IgnoreAction);
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QCOMPARE(drop.dropAction(), Qt::IgnoreAction);
        QCOMPARE(w->txthtml->Text(), QStringLiteral("abc"));
        QCOMPARE(CountOpenEditors(), int16_t(1));
    }

    void close_data() {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("named");
        QTest::addColumn<int>("answer");    // to the save question
        QTest::addColumn<bool>("dialogOk"); // the save dialog of an unsaved document
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QByteArray>("file"); // the document's file afterwards

        const QByteArray old("old\r\n");
        const QByteArray saved("<p>\r\n  text\r\n");
        QTest::newRow("unchanged: no question") << false << true << 0 << false << false << true << old;
        QTest::newRow("changed, yes: written") << true << true << int(vb::vbYes) << false << true << true << saved;
        QTest::newRow("changed, no: not written") << true << true << int(vb::vbNo) << false << true << true << old;
        QTest::newRow("changed, cancel: stays open")
            << true << true << int(vb::vbCancel) << false << true << false << old;
        QTest::newRow("unsaved, yes: written where chosen")
            << true << false << int(vb::vbYes) << true << true << true << saved;
        QTest::newRow("unsaved, yes, dialog cancelled: stays open")
            << true << false << int(vb::vbYes) << false << true << false << QByteArray();
        QTest::newRow("unsaved, no: closes") << true << false << int(vb::vbNo) << false << true << true << QByteArray();
        QTest::newRow("unsaved, cancel: stays open")
            << true << false << int(vb::vbCancel) << false << true << false << QByteArray();
    }

    void close() {
        QFETCH(bool, changed);
        QFETCH(bool, named);
        QFETCH(int, answer);
        QFETCH(bool, dialogOk);
        QFETCH(bool, asked);
        QFETCH(bool, closes);
        QFETCH(QByteArray, file);

        const QString path = prog.filePath(QStringLiteral("doc.html"));
        QFile::remove(path);
        if (named) QVERIFY(prog.writeFile(QStringLiteral("doc.html"), "old\r\n"));
        OpenDocument(QStringLiteral("first"));
        frmHTMLChild* w = OpenDocument(QStringLiteral("<p>\n  text"), named ? path : kUnsavedCaption);
        OpenDocument(QStringLiteral("third"));
        EditorSlotFlags[2][2] = changed ? 1 : 0;
        if (answer) msgbox_seam::QueueAnswer(answer);
        if (dialogOk) dialog_seam::QueueFile(path);

        QPointer<frmHTMLChild> alive(w);
        QCOMPARE(w->Unload(), closes);
        flushClosedWindows();

        QCOMPARE(msgbox_seam::History().size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(msgbox_seam::History().first().prompt, QStringLiteral("Do you want to save this file?"));
            QCOMPARE(msgbox_seam::History().first().title, QStringLiteral("Question"));
            QCOMPARE(msgbox_seam::History().first().style, int(vb::vbYesNoCancel));
        }
        QCOMPARE(alive.isNull(), closes);
        QCOMPARE(test_support::ReadFile(path), file);
        if (closes) {
            QCOMPARE(EditorSlotFlags[1][2], int16_t(0));
            QCOMPARE(EditorSlotFlags[2][2], int16_t(0));
            // The first slot in use, or the window the window system activated in its place.
            QVERIFY(ActiveEditorIndex == 1 || ActiveEditorIndex == 3);
        } else {
            QCOMPARE(EditorSlotFlags[1][2], int16_t(1));
            QCOMPARE(EditorSlotFlags[2][2], int16_t(1));
            QCOMPARE(ActiveEditorIndex, int16_t(2)); // the window that stays is still the active one
        }
    }

    // Ctrl+F4 in an editor window closes that window through its own close, the save question
    // included; the other windows stay. The press of Ctrl marks the document changed, as every key does.
    void ctrlF4ClosesTheActiveWindow_data() {
        QTest::addColumn<bool>("typed"); // a letter typed first
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("nothing typed, no: closes, file untouched")
            << false << int(vb::vbNo) << true << QByteArray("old\r\n");
        QTest::newRow("typed, no: closes, file untouched") << true << int(vb::vbNo) << true << QByteArray("old\r\n");
        QTest::newRow("typed, cancel: stays") << true << int(vb::vbCancel) << false << QByteArray("old\r\n");
        QTest::newRow("typed, yes: written") << true << int(vb::vbYes) << true << QByteArray("xmiddle\r\n");
    }
    void ctrlF4ClosesTheActiveWindow() {
        QFETCH(bool, typed);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(QByteArray, file);
        const QString path = prog.filePath(QStringLiteral("doc.html"));
        QVERIFY(prog.writeFile(QStringLiteral("doc.html"), "old\r\n"));
        frmHTMLChild* first = OpenDocument(QStringLiteral("first"));
        QPointer<frmHTMLChild> w = OpenDocument(QStringLiteral("middle"), path);
        frmHTMLChild* third = OpenDocument(QStringLiteral("third"));
        QApplication::setActiveWindow(&MainWindow());
        MainWindow().mdiArea->setActiveSubWindow(w->subWindow());
        w->txthtml->setFocus();
        w->txthtml->setSelStart(0);
        if (typed) QTest::keyClick(w->txthtml, Qt::Key_X);
        msgbox_seam::QueueAnswer(answer);

        QTest::keyClick(w->txthtml, Qt::Key_F4, Qt::ControlModifier);
        flushClosedWindows();

        QCOMPARE(msgbox_seam::History().size(), 1);
        QCOMPARE(msgbox_seam::History().first().prompt, QStringLiteral("Do you want to save this file?"));
        QCOMPARE(w.isNull(), closes);
        QCOMPARE(test_support::ReadFile(path), file);
        QCOMPARE(EditorSlotFlags[1][2], int16_t(closes ? 0 : 1));
        QCOMPARE(CountOpenEditors(), int16_t(closes ? 2 : 3));
        QCOMPARE(EditorWindows(1), first);
        QCOMPARE(EditorWindows(3), third);
    }

    // A window that has given its slot up (closed, not yet destroyed) writes no slot's flags: not by a
    // key, an edit, nor a second close, whichever document holds the slot now.
    void closedWindowWritesNoFlags_data() {
        QTest::addColumn<bool>("taken"); // another document holds the slot by then
        QTest::newRow("slot free") << false;
        QTest::newRow("slot taken") << true;
    }
    void closedWindowWritesNoFlags() {
        QFETCH(bool, taken);
        OpenDocument(QStringLiteral("first"));
        QPointer<frmHTMLChild> closed = OpenDocument(QStringLiteral("second"));
        // Destroyed only once the event loop gets to it: here it never does, though opening the next
        // document lets events run.
        DeletionHeld held({closed.data(), closed->subWindow()});
        QVERIFY(closed->Unload(vbFormControlMenu));
        QVERIFY(closed);
        frmHTMLChild* now = taken ? OpenDocument(QStringLiteral("third")) : nullptr;
        if (taken) QCOMPARE(now->Slot(), int16_t(2));
        const auto flags = [] {
            return QList<int16_t>{EditorSlotFlags[0][2], EditorSlotFlags[1][2], EditorSlotFlags[2][2]};
        };
        const QList<int16_t> before = flags();
        const int16_t active = ActiveEditorIndex;

        int key = 'X';
        closed->txthtml_KeyDown(key, 0);
        closed->txthtml->insertPlainText(QStringLiteral("typed")); // an edit
        int cancel = 0;
        closed->Form_QueryUnload(cancel, vbFormCode);
        QVERIFY(closed->Unload(vbFormCode));

        QCOMPARE(cancel, 0);
        QCOMPARE(flags(), before);
        QCOMPARE(ActiveEditorIndex, active);
        QCOMPARE(EditorWindows(2), now);
        QCOMPARE(msgbox_seam::History().size(), 0);
    }

    // A document that takes a slot starts with every flag of it fresh, whatever the slot's last one left.
    void claimedSlotStartsFresh() {
        EditorSlotFlags[0][1] = 1;
        EditorSlotFlags[2][1] = 1;
        frmHTMLChild* w = OpenDocument(QStringLiteral("fresh"));
        QCOMPARE(w->Slot(), int16_t(1));
        QCOMPARE(EditorSlotFlags[0][1], int16_t(0));
        QCOMPARE(EditorSlotFlags[1][1], int16_t(1));
        QCOMPARE(EditorSlotFlags[2][1], int16_t(0));
        QVERIFY(w->Unload(vbFormControlMenu));
        QCOMPARE(msgbox_seam::History().size(), 0);
    }

    void closingTheLastWindowLeavesNoActiveSlot() {
        frmHTMLChild* w = OpenDocument(QStringLiteral("a"));
        QVERIFY(w->Unload());
        QCOMPARE(ActiveEditorIndex, int16_t(0));
        QCOMPARE(EditorWindows(1), nullptr);
        QCOMPARE(FirstFreeEditorSlot(), int16_t(1));
    }

    // A write that fails keeps the window, its changed flag and the file as they were, and says why.
    void closeWithFailedWrite() {
        QVERIFY(prog.writeFile(QStringLiteral("doc.html"), "old\r\n"));
        const QString path = prog.filePath(QStringLiteral("doc.html"));
        frmHTMLChild* w = OpenDocument(QStringLiteral("new text"), path);
        EditorSlotFlags[2][1] = 1;
        msgbox_seam::QueueAnswer(vb::vbYes);
        bool closed = true;
        {
            test_support::WriteBlocker blocked(prog.path());
            closed = w->Unload();
        }
        QVERIFY(!closed);
        QCOMPARE(EditorWindows(1), w);
        QCOMPARE(EditorSlotFlags[1][1], int16_t(1));
        QCOMPARE(EditorSlotFlags[2][1], int16_t(1));
        QCOMPARE(w->Caption(), path);
        QCOMPARE(test_support::ReadFile(path), QByteArray("old\r\n"));
        QCOMPARE(msgbox_seam::History().size(), 2);
        QVERIFY(msgbox_seam::History().last().prompt.contains(path));
        QCOMPARE(msgbox_seam::History().last().icon(), int(vb::vbExclamation));
    }
};

QTEST_MAIN(tst_editor_window)
#include "tst_editor_window.moc"
