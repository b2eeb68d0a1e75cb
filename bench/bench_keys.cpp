/*
 * Times the wait an editor causes: MsToPaint hooks a PaintWatch filter onto a widget, runs an
 * action, then spins the event loop until the widget paints. KeyToRepaint feeds a key through it,
 * and BareEditor and PlaceCaret prepare an editor with Focus so that keys reach it.
 */
#include "bench_keys.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextBlock>

namespace bench_keys {

void Focus(QPlainTextEdit* editor) {
    editor->activateWindow();
    editor->setFocus();
    // Lets the activation and focus change take effect before any timing starts.
    QCoreApplication::processEvents();
}

double MsToPaint(QWidget* w, const std::function<void()>& action, int timeoutMs) {
    PaintWatch watch;
    w->installEventFilter(&watch);
    QElapsedTimer t;
    t.start();
    action();
    // The paint runs inside processEvents: when it returns with the paint seen, the repaint has ended.
    while (!watch.painted && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents();
    const double ms = t.nsecsElapsed() / 1e6;
    // The filter lives on this stack frame, so it comes off before the return.
    w->removeEventFilter(&watch);
    // 1e9 lets a missing paint fail the case, and SteadyMs passes it on unchanged.
    return watch.painted ? ms : 1e9;
}

double KeyToRepaint(QPlainTextEdit* editor, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    const double ms = MsToPaint(editor->viewport(), [&] {
        QApplication::sendEvent(editor, &press);
        QApplication::sendEvent(editor, &release);
    });
    if (ms >= 1e9) qWarning("a key did not repaint the editor");
    return ms;
}

std::unique_ptr<QPlainTextEdit> BareEditor(const QString& text, const QFont& font, const QSize& size) {
    auto e = std::make_unique<QPlainTextEdit>();
    e->setLineWrapMode(QPlainTextEdit::NoWrap);
    e->setFont(font);
    e->resize(size);
    e->setPlainText(text);
    e->show();
    Focus(e.get());
    return e;
}

void PlaceCaret(QPlainTextEdit* editor, int line) {
    // With NoWrap each block is one shown line, so the block number is the line.
    QTextCursor c(editor->document()->findBlockByNumber(line));
    editor->setTextCursor(c);
    Focus(editor);
}

} // namespace bench_keys
