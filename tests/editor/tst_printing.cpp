// Printing: PrintText's jobs on a PDF printer (pages, wrapping, failures), File > Print with its print
// dialog (selection or whole text, copies, font size, a page range refused, a failing printer named
// once), and CountVisibleLines.
#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "editor/new_editor_steps.h"
#include "editor/printing.h"
#include "platform/common_dialog.h"
#include "platform/msgbox.h"
#include "platform/rich_text_box.h"
#include "shell/main_window.h"
#include "test_support.h"
#include "editor_fixture.h"

#include <QApplication>
#include <QFile>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

namespace {

// The pages of a PDF file Qt wrote: its page objects.
int PdfPages(const QString& path) {
    // Anything that does not start with the PDF header gives -1, so a missing or failed output can
    // never match a real page count.
    const QByteArray pdf = test_support::ReadFile(path);
    if (!pdf.startsWith("%PDF")) return -1;
    // The \b after "Page" stops "/Type /Pages", the page-tree node, from being counted, so only
    // the page objects are.
    return static_cast<int>(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
}

using editor_fixture::DropAllEditors;

} // namespace

// Each test starts from a fresh folder and a shown main window, with print jobs recorded. Cleanup
// stops recording before dropping the editors and the main window.
class tst_printing : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog;

    QString pdf(const QString& name = QStringLiteral("out.pdf")) const { return prog->filePath(name); }

    // The printer as the print dialog leaves it for a PDF file.
    void printerTo(const QString& file) {
        // PrintText writes to the shared printer from ThePrinter. These tests point it at a PDF
        // file directly instead of going through the print dialog.
        ThePrinter().setOutputFormat(QPrinter::PdfFormat);
        ThePrinter().setOutputFileName(file);
    }

    // The queued answer is taken by the next print dialog. It acts as accepted with these copies
    // and range flags, and it sends the output to the given PDF file.
    void queuePrint(int copies, int flags, const QString& file) {
        dialog_seam::Answer a;
        a.accepted = true;
        a.copies = copies;
        a.printFlags = flags;
        a.pdfOutput = file;
        dialog_seam::Queue(a);
    }

    frmHTMLChild* editor(const QString& text, double fontSize = 10) {
        frmHTMLChild* w =
            new_editor::OpenInNewEditor(new_editor::Document{kUnsavedCaption, text, NewDocumentFormat()}, false);
        w->txthtml->setFontSize(fontSize);
        return w;
    }

private slots:
    void init() {
        QVERIFY(test_support::StartFresh(prog));
        print_seam::BeginRecording();
        MainWindow().show();
    }
    void cleanup() {
        print_seam::EndRecording();
        DropAllEditors();
        UnloadMainWindow();
        prog.reset();
    }

    // ---- PrintText

    void printTextMakesOneJob_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pages");
        // Even empty text prints as one empty line, which makes one page.
        QTest::newRow("empty text: one empty line") << QString() << 1;
        QTest::newRow("short") << QStringLiteral("<html>\n\t<body>\n</html>") << 1;
        // A pages value of 0 stands for "more than one page", checked below with printed > 1.
        QTest::newRow("long text goes on over pages") << QStringLiteral("line\n").repeated(400) << 0;
        QTest::newRow("one very long line wraps") << QStringLiteral("word ").repeated(8000) << 0;
    }
    void printTextMakesOneJob() {
        QFETCH(QString, text);
        QFETCH(int, pages);
        printerTo(pdf());
        QString error;
        QVERIFY(PrintText(text, 12, &error));
        QVERIFY(error.isEmpty());
        QCOMPARE(print_seam::History().size(), 1);
        const int printed = PdfPages(pdf());
        // The page count the job recorded must equal the pages that actually reached the file.
        QCOMPARE(print_seam::History()[0].pages, printed);
        if (pages > 0)
            QCOMPARE(printed, pages);
        else
            QVERIFY2(printed > 1, qPrintable(QString::number(printed)));
    }

    // The same 200 lines must need more pages at 24 points than at 8, because each line is taller.
    void largerTypeNeedsMorePages() {
        const QString text = QStringLiteral("a line of text\n").repeated(200);
        printerTo(pdf(QStringLiteral("small.pdf")));
        QVERIFY(PrintText(text, 8));
        printerTo(pdf(QStringLiteral("large.pdf")));
        QVERIFY(PrintText(text, 24));
        QVERIFY(PdfPages(pdf(QStringLiteral("large.pdf"))) > PdfPages(pdf(QStringLiteral("small.pdf"))));
    }

    void printTextReportsAPrinterThatFails() {
        // The folder does not exist, so the printer cannot open its file. PrintText must return
        // false, name the path in the error and leave no file behind.
        const QString unreachable = prog->filePath(QStringLiteral("no such folder/out.pdf"));
        printerTo(unreachable);
        QString error;
        QVERIFY(!PrintText(QStringLiteral("text"), 10, &error));
        QVERIFY2(error.contains(QStringLiteral("no such folder/out.pdf")), qPrintable(error));
        QVERIFY(!QFile::exists(unreachable));
    }

    // ---- File > Print

    void printCommand_data() {
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        // Flag 1 is offered only when there is a selection. Choosing 1 prints the selection and 0
        // prints the whole text.
        QTest::addColumn<int>("offered"); // the flags the dialog opens with
        QTest::addColumn<int>("chosen");  // the range the user leaves it with
        QTest::addColumn<int>("copies");
        QTest::addColumn<QString>("printed");
        QTest::newRow("no selection: all") << 0 << 0 << 0 << 0 << 1 << "first\nsecond";
        // Selection start 2, length 6 over "first\nsecond" takes "rst", the newline, and "se".
        QTest::newRow("selection kept") << 2 << 6 << 1 << 1 << 1 << "rst\nse";
        QTest::newRow("selection, all chosen") << 2 << 6 << 1 << 0 << 1 << "first\nsecond";
        QTest::newRow("three copies") << 0 << 0 << 0 << 0 << 3 << "first\nsecond";
        QTest::newRow("two copies of the selection") << 6 << 6 << 1 << 1 << 2 << "second";
        QTest::newRow("no copies") << 0 << 0 << 0 << 0 << 0 << "";
    }
    void printCommand() {
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(int, offered);
        QFETCH(int, chosen);
        QFETCH(int, copies);
        QFETCH(QString, printed);
        frmHTMLChild* w = editor(QStringLiteral("first\nsecond"), 11.25);
        w->txthtml->setSelStart(selStart);
        w->txthtml->setSelLength(selLength);
        queuePrint(copies, chosen, pdf());
        MainWindow().mnuFilePrint_Click();

        QCOMPARE(dialog_seam::History().size(), 1);
        QCOMPARE(dialog_seam::History()[0].kind, dialog_seam::Kind::Printer);
        QCOMPARE(dialog_seam::History()[0].flags, offered);
        // One job is recorded per copy, so a copy count of 0 prints nothing and leaves no file to
        // count.
        QCOMPARE(print_seam::History().size(), copies);
        for (const print_seam::Job& job : print_seam::History()) {
            QCOMPARE(job.text, printed);
            // The editor's size of 11.25 points goes to the printer as 11.
            QCOMPARE(job.fontSize, 11);
            QVERIFY(job.ok);
        }
        if (copies > 0) QCOMPARE(PdfPages(pdf()), 1);
        QVERIFY(msgbox_seam::History().isEmpty());
    }

    // Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14. Other fractions round to
    // the nearest, so 9.75 gives 10.
    void printSizeRoundsHalfToEven_data() {
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("printed");
        QTest::newRow("12.5") << 12.5 << 12;
        QTest::newRow("13.5") << 13.5 << 14;
        QTest::newRow("9.75") << 9.75 << 10;
    }
    void printSizeRoundsHalfToEven() {
        QFETCH(double, size);
        QFETCH(int, printed);
        editor(QStringLiteral("text"), size);
        queuePrint(1, 0, pdf());
        MainWindow().mnuFilePrint_Click();
        QCOMPARE(print_seam::History().size(), 1);
        QCOMPARE(print_seam::History()[0].fontSize, printed);
    }

    void pageRangeIsRefused() {
        editor(QStringLiteral("text"));
        // The accepted answer asks for a page range. The command must refuse it with one
        // information message, print no copy and create no file.
        queuePrint(2, cdl::PDPageNums, pdf());
        MainWindow().mnuFilePrint_Click();
        QVERIFY(print_seam::History().isEmpty());
        QVERIFY(!QFile::exists(pdf()));
        QCOMPARE(msgbox_seam::History().size(), 1);
        QCOMPARE(msgbox_seam::History()[0].prompt,
                 QStringLiteral("Only the whole text or the selection can be printed."));
        QCOMPARE(msgbox_seam::History()[0].icon(), int(vb::vbInformation));
    }

    void cancelledDialogPrintsNothing() {
        editor(QStringLiteral("text"));
        // A cancelled dialog still counts as shown once but leads to no job and no message.
        dialog_seam::QueueCancel();
        MainWindow().mnuFilePrint_Click();
        QCOMPARE(dialog_seam::History().size(), 1);
        QVERIFY(print_seam::History().isEmpty());
        QVERIFY(msgbox_seam::History().isEmpty());
    }

    // Without an editor, the command returns before even showing the dialog.
    void noEditorNoDialog() {
        MainWindow().mnuFilePrint_Click();
        QVERIFY(dialog_seam::History().isEmpty());
        QVERIFY(print_seam::History().isEmpty());
    }

    void failingPrinterGivesOneMessage() {
        editor(QStringLiteral("text"));
        queuePrint(3, 0, prog->filePath(QStringLiteral("missing/out.pdf")));
        MainWindow().mnuFilePrint_Click();
        // Three copies were asked for, but only one failing job is recorded. The first failure
        // stops the rest and gives a single message naming the path.
        QCOMPARE(print_seam::History().size(), 1);
        QVERIFY(!print_seam::History()[0].ok);
        QCOMPARE(msgbox_seam::History().size(), 1);
        const msgbox_seam::Shown& m = msgbox_seam::History()[0];
        QVERIFY2(m.prompt.startsWith(QStringLiteral("The document could not be printed.")), qPrintable(m.prompt));
        QVERIFY2(m.prompt.contains(QStringLiteral("missing/out.pdf")), qPrintable(m.prompt));
        QCOMPARE(m.icon(), int(vb::vbExclamation));
    }

    // ---- CountVisibleLines

    void countVisibleLinesMeasuresTheBoxFont() {
        QWidget parent;
        QFont parentFont = parent.font();
        parentFont.setPointSizeF(30.25);
        parent.setFont(parentFont);
        RichTextBox box(&parent);
        box.setFontSize(8);
        box.setFixedHeight(300);
        // A line is taken as the box font's height plus one pixel, using the box's 8 points, not
        // the parent's 30.25.
        const int line = QFontMetrics(box.font()).height() + 1;
        // The count is the number of whole lines that fit in the height plus 2. That is why a zero
        // height below still gives 2.
        QCOMPARE(CountVisibleLines(&box), int32_t(300 / line + 2));
        // The parent keeps its font name; its size comes back rounded to whole points.
        QCOMPARE(parent.font().family(), parentFont.family());
        QCOMPARE(parent.font().pointSizeF(), 30.0);

        box.setFixedHeight(0);
        QCOMPARE(CountVisibleLines(&box), int32_t(2));
        RichTextBox orphan;
        // A box with no parent gives 0.
        QCOMPARE(CountVisibleLines(&orphan), int32_t(0));
    }
};

QTEST_MAIN(tst_printing)
#include "tst_printing.moc"
