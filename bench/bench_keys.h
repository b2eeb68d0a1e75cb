#pragma once
// Keys as the user waits for them: a key pressed and released in an editor, timed to the end of the
// repaint it causes, in the program's editor and in a bare QPlainTextEdit measured the same way.
#include <QEvent>
#include <QFont>
#include <QPlainTextEdit>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

namespace bench_keys {

// Notes whether the object it filters has painted.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted = true;
        return false;
    }
};

// The milliseconds from the start of action() to the end of the widget's next paint (the events run
// until it has painted); 1e9 when no paint comes within timeoutMs.
double MsToPaint(QWidget* w, const std::function<void()>& action, int timeoutMs = 5000);

// The milliseconds from the press to the end of the editor's next viewport paint (the events run until
// it has painted); 1e9 when no paint comes within 5 s.
double KeyToRepaint(QPlainTextEdit* editor, Qt::Key key, const QString& text = QString());

// A bare QPlainTextEdit with the text, the font and the size of the program's editor, without wrapping
// (as the editor), shown and painted, with the focus.
std::unique_ptr<QPlainTextEdit> BareEditor(const QString& text, const QFont& font, const QSize& size);

// The focus on the editor, its window active, as when the user types in it.
void Focus(QPlainTextEdit* editor);

// The caret at the start of the 0-based line, with the focus on the editor.
void PlaceCaret(QPlainTextEdit* editor, int line);

} // namespace bench_keys
