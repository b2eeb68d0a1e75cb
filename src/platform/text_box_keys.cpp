#include "platform/text_box_keys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

// A key that, pressed so, types nothing into a text box.
bool typesNothing(const QKeyEvent* key) {
    return (key->modifiers() & Qt::AltModifier) && !key->text().isEmpty();
}

// A one-line or multi-line box, a spin box, an editable combo box.
bool isTextBox(const QObject* receiver) {
    if (qobject_cast<const QLineEdit*>(receiver) || qobject_cast<const QPlainTextEdit*>(receiver) ||
        qobject_cast<const QTextEdit*>(receiver) || qobject_cast<const QAbstractSpinBox*>(receiver))
        return true;
    // An editable combo box hands its keys to its own line edit directly, past the application's filters.
    const auto* combo = qobject_cast<const QComboBox*>(receiver);
    return combo && combo->isEditable();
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
        if (typesNothing(key) && isTextBox(receiver)) (key->*KeyText::member()).clear();
        return false;
    }
};

} // namespace

namespace text_box_keys {

void Install() {
    static QPointer<AltKeyFilter> installed;
    if (installed || !qApp) return;
    installed = new AltKeyFilter(qApp);
    qApp->installEventFilter(installed);
}

} // namespace text_box_keys
