/*
 * Prints a text as a single QPainter job on ThePrinter. The text is wrapped to the page width and
 * breaks onto new pages. A failure at begin, at a page break, at end or in the printer's final
 * state becomes a readable reason. While recording is on, each job is also appended to a list that
 * print_seam exposes. CountVisibleLines briefly borrows the parent widget's font to measure a
 * box's line height.
 */
#include "editor/printing.h"

#include "platform/common_dialog.h"
#include "platform/vb_math.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <QWidget>

namespace {

// Jobs are appended to g_jobs only while this is true.
bool g_recording = false;
QList<print_seam::Job> g_jobs;

// Why the printer would not take a job: a printer without a destination, an output file that cannot
// be written, or a printer that refused it.
QString StartFailure(const QPrinter& printer) {
    // A PDF printer with no output file name is reported as having no printer installed.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        if (printer.outputFileName().isEmpty()) return QStringLiteral("No printer is installed.");
        return QStringLiteral("The file \"%1\" cannot be written.")
            .arg(QFileInfo(printer.outputFileName()).absoluteFilePath());
    }
    return QStringLiteral("The printer \"%1\" did not accept the job.").arg(printer.printerName());
}

QString PrinterFailure(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return QStringLiteral("The file \"%1\" could not be written completely.")
            .arg(QFileInfo(printer.outputFileName()).absoluteFilePath());
    return QStringLiteral("The printer \"%1\" reported an error.").arg(printer.printerName());
}

// Lays the text out line by line within the printable width and draws it, starting a new page
// whenever the next line would not fit. Returns the number of pages used; false in ok when the
// printer refused a new page.
int DrawPages(QPainter& painter, QPrinter& printer, const QString& text, bool& ok) {
    // The area is in device pixels, and y below is measured from its top.
    const QRectF area = printer.pageRect(QPrinter::DevicePixel);
    const QFont font = painter.font();
    const QFontMetricsF metrics(font, &printer);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Tab stops fall every eight space widths of the printing font.
    option.setTabStopDistance(metrics.horizontalAdvance(QLatin1Char(' ')) * 8);

    // Counting starts at 1, so an empty text still reports one page.
    int pages = 1;
    qreal y = 0;
    // Lines are split at LF and a trailing CR is dropped, so CRLF and LF texts print alike.
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        QTextLayout layout(line, font, &printer);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine())
            l.setLineWidth(area.width());
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine l = layout.lineAt(i);
            // Each line advances by at least the font's line spacing, even when its own layout is
            // shorter.
            const qreal height = qMax(l.height(), metrics.lineSpacing());
            if (y > 0 && y + height > area.height()) {
                // Drawing goes on after a refused page, and only ok records the failure.
                if (!printer.newPage()) ok = false;
                ++pages;
                y = 0;
            }
            // The line's own y inside its layout is subtracted so that it lands at the running y.
            l.draw(&painter, QPointF(0, y - l.y()));
            y += height;
        }
    }
    return pages;
}

} // namespace

bool PrintText(const QString& text, int16_t fontSize, QString* error) {
    QPrinter& printer = ThePrinter();
    QString failure;
    int pages = 0;
    QPainter painter;
    if (!painter.begin(&printer)) {
        failure = StartFailure(printer);
    } else {
        // The font is built against the printer so that point sizes follow the printer's
        // resolution.
        QFont font(QFont(), &printer);
        // A size the printer cannot use is printed at the smallest one it can.
        font.setPointSize(qMax<int>(1, fontSize));
        painter.setFont(font);
        bool ok = true;
        pages = DrawPages(painter, printer, text, ok);
        if (!ok) failure = PrinterFailure(printer);
    }
    // Pending events run here, before the job is ended.
    QCoreApplication::processEvents();
    // end() is attempted after any earlier failure, but its reason is recorded only when nothing
    // failed before it.
    if (painter.isActive() && !painter.end() && failure.isEmpty()) failure = PrinterFailure(printer);
    if (failure.isEmpty() && printer.printerState() == QPrinter::Error) failure = PrinterFailure(printer);

    // When begin failed, the recorded page count is 0.
    if (g_recording) g_jobs.append({text, fontSize, pages, failure.isEmpty()});
    if (error) *error = failure;
    return failure.isEmpty();
}

int32_t CountVisibleLines(QWidget* box) {
    // Without a box or a parent window there is nothing to measure on, and the result is 0.
    QWidget* parent = box ? box->parentWidget() : nullptr;
    if (!parent) return 0;
    const QString keptName = parent->font().family();
    const double keptSize = vb::RoundHalfEven(parent->font().pointSizeF());

    QFont measuring = parent->font();
    measuring.setFamily(box->font().family());
    // A font sized in pixels reports a point size of -1, so in that case the parent's size is
    // kept.
    if (box->font().pointSizeF() > 0) measuring.setPointSizeF(box->font().pointSizeF());
    parent->setFont(measuring);
    // For example, a box 300 high with a font 15 high gives lineHeight 16, so 300 / 16 = 18 and
    // the result is 20.
    const int lineHeight = QFontMetrics(parent->font()).height() + 1;
    const int32_t result = lineHeight > 0 ? static_cast<int32_t>(box->height() / lineHeight) + 2 : 0;

    QFont restored = parent->font();
    restored.setFamily(keptName);
    if (keptSize > 0) restored.setPointSizeF(keptSize);
    parent->setFont(restored);
    return result;
}

namespace print_seam {
void BeginRecording() {
    g_recording = true;
    // Each recording starts with an empty history.
    g_jobs.clear();
}
void EndRecording() {
    g_recording = false;
    g_jobs.clear();
}
// The list is returned by reference, so callers see later jobs and can change the list.
QList<Job>& History() {
    return g_jobs;
}
} // namespace print_seam
