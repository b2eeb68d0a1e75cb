// The compiler-message window: its first state, the switch between the message grid and the raw output
// with the drawn strip, the grid's columns as the window is resized, the editor font, and its place in
// the close of the main window.
#include "editor_fixture.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/picture_box.h"
#include "platform/shell_exec.h"
#include "platform/system_colors.h"
#include "platform/units.h"
#include "shell/main_window.h"
#include "shell/preferences.h"
#include "shell/startup_program.h"
#include "test_support.h"
#include "tools/frmDebuggingInfo.h"
#include "tools/message_window_placement.h"
#include "tools/tools.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>
#include <memory>

using editor_fixture::DropAllEditors;

class tst_frmDebuggingInfo : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog;

    // A compile of a Java document, the window as it comes up.
    frmDebuggingInfo* compile() {
        tools::CompileActiveDocument();
        return CompilerMessageWindowIfLoaded();
    }
    // The compiler of the last compile ends having written the golden output.
    void compilerEnds() {
        QFile::remove(tools::CompilerOutputPath());
        QFile::copy(QStringLiteral(GW_SOURCE_DIR "/tests/tools/data/javac/ErrorsOnly.out"),
                    tools::CompilerOutputPath());
        shell_exec::Ended e;
        e.started = true;
        e.exitCode = 1;
        shell_exec::EndWatched(e);
    }
    QColor tabBody(frmDebuggingInfo* w, int tab) {
        // Inside the tab's body, clear of its label and edges.
        return w->picDebuggingInfoTab->Image().pixelColor(tab == 1 ? 12 : 150, 17);
    }

private slots:
    void initTestCase() {
        // Distinct colours, so that a pixel tells which tab is drawn active.
        QPalette p = QApplication::palette();
        p.setColor(QPalette::Base, QColor(250, 250, 250));
        p.setColor(QPalette::Button, QColor(225, 225, 225));
        p.setColor(QPalette::Midlight, QColor(170, 170, 170));
        QApplication::setPalette(p);
        editor_fixture::ShowMainWindow();
    }
    void init() {
        QVERIFY(test_support::StartFresh(prog));
        startup::ResetForTests();
        Prefs.JavacPath = QStringLiteral("/opt/jdk/bin/javac");
        const QString path = prog->filePath(QStringLiteral("A.java"));
        QVERIFY(test_support::WriteFile(path, "class A {}\n"));
        QVERIFY(editor_fixture::OpenDocument(QStringLiteral("class A {}\n"), path));
    }
    void cleanup() {
        tools::UnloadCompilerMessageWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DropAllEditors();
        startup::ResetForTests();
        prog.reset();
    }
    void cleanupTestCase() { UnloadMainWindow(); }

    void firstStateAndTabSwitch() {
        frmDebuggingInfo* w = compile();
        QVERIFY(w);
        QTableWidget* g = w->flgDebuggingInfo;
        QVERIFY(g->isVisible());
        QVERIFY(!w->txtDebuggingInfoOutput->isVisible());
        QStringList titles;
        for (int c = 0; c < g->columnCount(); ++c)
            titles << g->horizontalHeaderItem(c)->text();
        QCOMPARE(titles, (QStringList{"No.", "Line", "Compiler Message", "Source Code"}));
        QCOMPARE(tabBody(w, 1), syscolors::InactiveBorder());
        QCOMPARE(tabBody(w, 2), syscolors::ThreeDLight());

        w->picDebuggingInfoTab_MouseDown(1, 0, 100, 10); // "output"
        QVERIFY(!g->isVisible());
        QVERIFY(w->txtDebuggingInfoOutput->isVisible());
        QCOMPARE(tabBody(w, 2), syscolors::Window());
        QCOMPARE(tabBody(w, 1), syscolors::ThreeDLight());

        w->picDebuggingInfoTab_MouseDown(1, 0, 170, 10); // beside the tabs: nothing changes
        QVERIFY(w->txtDebuggingInfoOutput->isVisible());
        QCOMPARE(tabBody(w, 2), syscolors::Window());

        w->picDebuggingInfoTab_MouseDown(2, 0, 40, 19); // "  compiler", on the baseline
        QVERIFY(g->isVisible());
        QVERIFY(!w->txtDebuggingInfoOutput->isVisible());
        QCOMPARE(tabBody(w, 1), syscolors::InactiveBorder());
    }

    // A later compile keeps the view the user chose; after a close the next compile starts on the grid.
    // Both tabs are drawn whole, with their labels, at the size the window comes up with and after a resize.
    void bothTabsDrawnWhole() {
        frmDebuggingInfo* w = compile();
        QVERIFY(w);
        const auto labelInk = [w] {
            const QImage& img = w->picDebuggingInfoTab->Image();
            int ink = 0;
            for (int y = 7; y <= 16 && y < img.height(); ++y)
                for (int x = 90; x <= 150 && x < img.width(); ++x)
                    ink += img.pixelColor(x, y).lightness() < 110;
            return ink;
        };
        const auto topEdge = [w] { // the "output" tab's top edge runs from x 82 to 157
            const QImage& img = w->picDebuggingInfoTab->Image();
            return img.width() > 150 && img.pixelColor(150, 5) == QColor(Qt::black);
        };
        QVERIFY(labelInk() > 0); // "output"
        QVERIFY(topEdge());
        w->subWindow()->resize(900, 260);
        QVERIFY(labelInk() > 0);
        QVERIFY(topEdge());
    }

    // Rows are one line of text high; the cells have the window colour and the grid's area that no
    // cell covers the strip's background colour. The raw output wraps long lines at the box's width.
    void gridAndOutputBoxLook() {
        frmDebuggingInfo* w = compile();
        QVERIFY(w);
        w->subWindow()->resize(900, 320);
        compilerEnds();
        QTableWidget* g = w->flgDebuggingInfo;
        QCOMPARE(g->rowCount(), 2);
        const int text = QFontMetrics(g->font()).height();
        for (int r = 0; r < g->rowCount(); ++r) {
            QVERIFY2(g->rowHeight(r) >= text && g->rowHeight(r) <= text + 4,
                     qPrintable(QStringLiteral("%1 for text of %2").arg(g->rowHeight(r)).arg(text)));
        }
        const QImage shot = g->viewport()->grab().toImage();
        const int cellX = g->columnViewportPosition(1) + g->columnWidth(1) - 4; // right of the short number
        const int cellY = g->rowViewportPosition(0) + g->rowHeight(0) / 2;
        QCOMPARE(shot.pixelColor(cellX, cellY), syscolors::Window());
        const int belowY = g->rowViewportPosition(1) + g->rowHeight(1) + 6;
        QVERIFY(belowY < shot.height());
        QCOMPARE(shot.pixelColor(cellX, belowY), syscolors::ThreeDLight());

        QPlainTextEdit* box = w->txtDebuggingInfoOutput;
        QCOMPARE(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        w->picDebuggingInfoTab_MouseDown(1, 0, 100, 10); // "output"
        box->setPlainText(QString(2000, u'w'));
        QCoreApplication::processEvents();
        QCOMPARE(box->horizontalScrollBar()->maximum(), 0);
        QVERIFY(box->document()->firstBlock().layout()->lineCount() > 1); // the one line wrapped
    }

    void viewKeptUntilClosed() {
        frmDebuggingInfo* w = compile();
        w->picDebuggingInfoTab_MouseDown(1, 0, 100, 10);
        compilerEnds();
        QVERIFY(w->txtDebuggingInfoOutput->toPlainText().contains(QStringLiteral("2 errors")));
        QCOMPARE(compile(), w);
        QVERIFY(w->txtDebuggingInfoOutput->isVisible());
        QCOMPARE(w->txtDebuggingInfoOutput->toPlainText(), frmDebuggingInfo::RunningText());
        tools::UnloadCompilerMessageWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmDebuggingInfo* again = compile();
        QVERIFY(again);
        QVERIFY(again->flgDebuggingInfo->isVisible());
        QVERIFY(!again->txtDebuggingInfoOutput->isVisible());
    }

    // The columns take 6, 6, 44 and 44 % of the grid's width, again after a resize, with the titles and
    // the message rows left in place.
    void columnsFollowTheWidth() {
        frmDebuggingInfo* w = compile();
        compilerEnds();
        QTableWidget* g = w->flgDebuggingInfo;
        QCOMPARE(g->rowCount(), 2);
        for (int width : {700, 400}) {
            w->subWindow()->resize(width, 300);
            QCOMPARE(g->width(), units::TwipsToPixels(units::PixelsToTwips(width) - 150));
            const auto c = message_window_placement::GridColumns(units::PixelsToTwips(g->width()));
            QCOMPARE(g->columnWidth(0), units::TwipsToPixels(c.number));
            QCOMPARE(g->columnWidth(2), units::TwipsToPixels(c.message));
            QVERIFY(qAbs(g->columnWidth(0) + g->columnWidth(1) + g->columnWidth(2) + g->columnWidth(3) - g->width()) <=
                    2);
            QCOMPARE(g->horizontalHeaderItem(3)->text(), QStringLiteral("Source Code"));
            QCOMPARE(g->rowCount(), 2);
            QCOMPARE(g->item(1, 1)->text(), QStringLiteral("5"));
        }
    }

    void editorFont() {
        Prefs.EditorFontName = QStringLiteral("  DejaVu Sans Mono  ");
        Prefs.EditorFontSize = 13;
        frmDebuggingInfo* w = compile();
        QCOMPARE(w->flgDebuggingInfo->font().family(), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(w->flgDebuggingInfo->font().pointSize(), 13);
        QCOMPARE(w->txtDebuggingInfoOutput->font().pointSize(), 13);
    }

    // The main window's close closes the message window and removes the compiler's output; File > Quit
    // leaves both, since the program ends at once.
    void closingTheProgram_data() {
        QTest::addColumn<bool>("quit");
        QTest::newRow("main-window close") << false;
        QTest::newRow("Quit") << true;
    }
    void closingTheProgram() {
        QFETCH(bool, quit);
        QVERIFY(compile());
        compilerEnds();
        QVERIFY(QFile::exists(tools::CompilerOutputPath()));
        msgbox_seam::QueueAnswer(vb::vbYes);
        if (quit)
            MainWindow().mnuFileQuit_Click();
        else
            QVERIFY(MainWindow().MDIForm_QueryUnload(0));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(CompilerMessageWindowIfLoaded() != nullptr, quit);
        QCOMPARE(QFile::exists(tools::CompilerOutputPath()), quit);
        tools::UnloadCompilerMessageWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ExitConfirmed = 0;
    }
};

QTEST_MAIN(tst_frmDebuggingInfo)
#include "tst_frmDebuggingInfo.moc"
