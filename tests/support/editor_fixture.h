#pragma once
// Small helpers the editor tests share: the main window shown once, documents opened through the
// real new-editor steps, every editor window dropped without its close handling, the line-number rows
// measured against the text's and their numbers checked whole, and the colour of a character of a text
// box.
#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "editor/new_editor_steps.h"
#include "platform/rich_text_box.h"
#include "platform/text_box_drops.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMdiSubWindow>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>

namespace editor_fixture {

// The main window shown once, with the program's rule for drops on its text boxes.
inline void ShowMainWindow() {
    text_box_drops::Install();
    mdiMain& main = MainWindow();
    main.show();
    QApplication::setActiveWindow(&main);
    QVERIFY(QTest::qWaitForWindowExposed(&main));
}

// A document in a new editor window (the next free slot), unchanged.
inline frmHTMLChild* OpenDocument(const QString& text, const QString& caption = kUnsavedCaption,
                                  const DocumentFormat& format = NewDocumentFormat()) {
    return new_editor::OpenInNewEditor(new_editor::Document{caption, text, format}, false);
}

// Every editor window gone without asking, and the registry as at program start.
inline void DropAllEditors() {
    for (int slot = 0; slot <= kEditorSlotCount; ++slot) {
        frmHTMLChild* w = EditorWindows(slot);
        if (!w) continue;
        if (w->subWindow())
            delete w->subWindow();
        else
            delete w;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ResetEditorRegistry();
}

// The rows of the line-number column that do not stand level with the text line they number, measured
// in the window: one entry each (empty when all do). Every text row the viewport shows, whole or in part,
// is compared, and the column's visible area must end where the text's viewport ends, so that the last
// row shown has its number too. When no row is shown at all, that is reported.
inline QStringList NumberRowsOutOfLine(frmHTMLChild* w) {
    RichTextBox* text = w->txthtml;
    RichTextBox* column = w->rtfLineNumber;
    const int first = text->FirstVisibleLine();
    QStringList faults;
    const int textFoot = text->viewport()->mapTo(w, QPoint(0, text->viewport()->height())).y();
    const int columnFoot = column->viewport()->mapTo(w, QPoint(0, column->viewport()->height())).y();
    if (textFoot != columnFoot)
        faults << QStringLiteral("the column ends at %1, the text's viewport at %2").arg(columnFoot).arg(textFoot);
    int compared = 0;
    for (int k = 0;; ++k) {
        const QTextBlock line = text->document()->findBlockByNumber(first + k);
        if (!line.isValid()) break;
        const QRect l = text->cursorRect(QTextCursor(line));
        if (l.top() >= text->viewport()->height()) break;
        ++compared;
        const QTextBlock number = column->document()->findBlockByNumber(k);
        const QRect n = number.isValid() ? column->cursorRect(QTextCursor(number)) : QRect();
        const int numberTop = column->viewport()->mapTo(w, n.topLeft()).y();
        const int lineTop = text->viewport()->mapTo(w, l.topLeft()).y();
        if (number.text() != QStringLiteral("%1:").arg(first + k + 1) || numberTop != lineTop ||
            n.height() != l.height())
            faults << QStringLiteral("row %1: \"%2\" at %3, %4 high; line %5 at %6, %7 high")
                          .arg(k)
                          .arg(number.text())
                          .arg(numberTop)
                          .arg(n.height())
                          .arg(first + k + 1)
                          .arg(lineTop)
                          .arg(l.height());
    }
    if (compared == 0) faults << QStringLiteral("no row shown");
    return faults;
}

// The numbers of the line-number column that do not show whole: measured across the middle of each row
// shown, a number's last pixel must lie in the column's own text area and left of where the text's lines
// start. The text's lines starting under the column is reported as well.
inline QStringList NumbersCut(frmHTMLChild* w) {
    RichTextBox* text = w->txthtml;
    RichTextBox* column = w->rtfLineNumber;
    QStringList cut;
    const QTextCursor firstLine(text->document()->findBlockByNumber(text->FirstVisibleLine()));
    const int linesStart = text->viewport()->mapTo(w, text->cursorRect(firstLine).topLeft()).x();
    if (linesStart < column->x() + column->width()) cut << QStringLiteral("the text's lines, under the column");
    const QFontMetricsF metrics(column->font(), column);
    for (QTextBlock b = column->document()->firstBlock(); b.isValid() && !b.text().isEmpty(); b = b.next()) {
        const QRect row = column->cursorRect(QTextCursor(b));
        if (row.center().y() >= column->viewport()->height()) break;
        const QPoint start = column->viewport()->mapTo(w, row.topLeft());
        const QPoint lastPixel(start.x() + qCeil(metrics.horizontalAdvance(b.text())) - 1,
                               start.y() + row.height() / 2);
        if (w->childAt(lastPixel) != column->viewport() || lastPixel.x() >= linesStart) cut << b.text();
    }
    return cut;
}

// The colour the character at pos was given, or an invalid colour when none was ever set.
inline QColor ColourAt(RichTextBox* box, int pos) {
    const QBrush b = box->CharFormatAt(pos).foreground();
    return b.style() == Qt::NoBrush ? QColor() : b.color();
}

// One letter per character of a line: '.' never coloured, 'k' black, 'r', 'g', 'b' red, green or blue
// at the given level, 'y' grey at that level, '?' any other colour.
inline QString ColourCodes(RichTextBox* box, int line, int level) {
    const QTextBlock b = box->document()->findBlockByNumber(line);
    QString codes;
    for (int i = 0; i < b.length() - 1; ++i) {
        const QColor c = ColourAt(box, b.position() + i);
        if (!c.isValid())
            codes += u'.';
        else if (c == QColor(0, 0, 0))
            codes += u'k';
        else if (c == QColor(level, 0, 0))
            codes += u'r';
        else if (c == QColor(0, level, 0))
            codes += u'g';
        else if (c == QColor(0, 0, level))
            codes += u'b';
        else if (c == QColor(level, level, level))
            codes += u'y';
        else
            codes += u'?';
    }
    return codes;
}

} // namespace editor_fixture
