#include "platform/text_box_keys.h"

#include "platform/application_filter.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// A key that, pressed so, types nothing into a text box.
bool typesNothing(const QKeyEvent* key) {
    return (key->modifiers() & Qt::AltModifier) && !key->text().isEmpty();
}

// A one-line or multi-line box, a spin box, an editable combo box.
bool isTextBox(const QObject* o) {
    if (qobject_cast<const QLineEdit*>(o) || qobject_cast<const QPlainTextEdit*>(o) ||
        qobject_cast<const QTextEdit*>(o) || qobject_cast<const QAbstractSpinBox*>(o))
        return true;
    // An editable combo box hands its keys to its own line edit directly, past the application's filters.
    const auto* combo = qobject_cast<const QComboBox*>(o);
    return combo && combo->isEditable();
}

// Whether the key goes into a text box: the receiver's own, or the box it stands in for. A field's list of
// completions takes the field's keys while it is up and hands them to the field directly; the field is its
// focus proxy.
bool goesIntoTextBox(const QObject* receiver) {
    if (isTextBox(receiver)) return true;
    const auto* w = qobject_cast<const QWidget*>(receiver);
    while (w && w->focusProxy())
        w = w->focusProxy();
    return w && w != receiver && isTextBox(w);
}

// The text a key event carries, reached from outside the event: the key goes on through its usual
// delivery (filters, the box's own handler, its parents), only without the text it would type.
struct KeyText : QKeyEvent {
    static QString QKeyEvent::*member() { return &KeyText::m_text; }
};

class AltKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        if (typesNothing(key) && goesIntoTextBox(receiver)) (key->*KeyText::member()).clear();
        return false;
    }
};

} // namespace

namespace text_box_keys {

void Install() {
    InstallApplicationFilter<AltKeyFilter>("text_box_keys::Install");
}

} // namespace text_box_keys
