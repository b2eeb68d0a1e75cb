#include "platform/text_box_drops.h"

#include "platform/application_filter.h"

#include <QApplication>
#include <QDropEvent>
#include <QHash>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <utility>

namespace {

// The text box whose drops arrive at the widget: a one-line box itself, or a multi-line box by its
// viewport, where the window system delivers them.
QWidget* textBoxAt(QObject* receiver) {
    auto* w = qobject_cast<QWidget*>(receiver);
    if (!w) return nullptr;
    if (qobject_cast<QLineEdit*>(w)) return w;
    QWidget* box = w->parentWidget();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) return plain->viewport() == w ? box : nullptr;
    if (auto* rich = qobject_cast<QTextEdit*>(box)) return rich->viewport() == w ? box : nullptr;
    return nullptr;
}

QTextDocument* documentOf(QWidget* box) {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) return plain->document();
    if (auto* rich = qobject_cast<QTextEdit*>(box)) return rich->document();
    return nullptr;
}

// The box's text; a drop that leaves it as it was took nothing, whatever the box answered.
QString textOf(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
    QTextDocument* doc = documentOf(box);
    return doc ? doc->toPlainText() : QString();
}

// The boxes with a refusal of their own; an empty one refuses every drop.
QHash<const QWidget*, std::function<bool(const QString&)>>& refusals() {
    static QHash<const QWidget*, std::function<bool(const QString&)>> byBox;
    return byBox;
}

// Whether the box would take nothing of what is dragged. Text dragged within the box itself is left to a
// box that refuses only some text: a move there adds nothing.
bool refuses(QWidget* box, const QDropEvent* e) {
    const QMimeData* data = e->mimeData();
    if (text_box_drops::CarriesFiles(data)) return true;
    const auto it = refusals().constFind(box);
    if (it == refusals().cend()) return false;
    if (!*it) return true;
    if (!data || !data->hasText()) return false;
    for (const QObject* o = e->source(); o; o = o->parent())
        if (o == box) return false;
    return (*it)(data->text());
}

class DropFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override {
        const QEvent::Type type = e->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
        if (e == passing_) return false; // the box's own handling, sent on below
        QWidget* box = textBoxAt(receiver);
        if (!box) return false;
        auto* d = static_cast<QDropEvent*>(e);
        if (refuses(box, d)) {
            d->setDropAction(Qt::IgnoreAction);
            // The box stays the drag's target, so that no window around it (the main window opens dropped
            // files) takes the drag; refusing the move and the drop tells the source none.
            if (type == QEvent::DragEnter)
                d->accept();
            else
                d->ignore();
            return true;
        }
        if (type != QEvent::Drop) return false;
        const QString before = textOf(box);
        QEvent* const outer = std::exchange(passing_, e);
        QCoreApplication::sendEvent(receiver, e);
        passing_ = outer;
        if (textOf(box) == before) {
            d->setDropAction(Qt::IgnoreAction);
            d->ignore();
        }
        return true;
    }

private:
    QEvent* passing_ = nullptr;
};

} // namespace

namespace text_box_drops {

bool CarriesFiles(const QMimeData* data) {
    return data && data->hasUrls() && !data->urls().isEmpty();
}

void SetRefusal(QWidget* box, std::function<bool(const QString& dropped)> refuses) {
    if (!box) return;
    if (!refusals().contains(box)) QObject::connect(box, &QObject::destroyed, [box] { refusals().remove(box); });
    refusals().insert(box, std::move(refuses));
}

void RefuseEveryDrop(QWidget* box) {
    SetRefusal(box, {});
}

void Install() {
    InstallApplicationFilter<DropFilter>("text_box_drops::Install");
}

} // namespace text_box_drops
