#include "platform/form.h"

namespace {

struct BusyState {
    int depth = 0;
    bool unloadRequested = false;
    bool destroying = false; // its destruction is posted
};

QHash<const QWidget*, BusyState>& States() {
    static QHash<const QWidget*, BusyState> states;
    return states;
}

// The widgets from the control up to its top-level window; a control that is no widget (a timer)
// belongs to the widget that owns it.
QList<QWidget*> HoldingWidgets(const QObject* control) {
    const QObject* o = control;
    while (o && !o->isWidgetType())
        o = o->parent();
    QList<QWidget*> out;
    for (QWidget* w = const_cast<QWidget*>(static_cast<const QWidget*>(o)); w; w = w->parentWidget())
        out << w;
    return out;
}

} // namespace

FormBusy::FormBusy(QWidget* w) : key_(w), w_(w) {
    if (w) ++States()[w].depth;
}

FormBusy::~FormBusy() {
    if (!key_) return;
    auto it = States().find(key_);
    if (it == States().end()) return;
    if (--it->depth > 0 || it->destroying) return;
    if (!it->unloadRequested || !w_) {
        States().erase(it);
        return;
    }
    // The handler that owned this scope is returning; what called it (a click signal, a key event)
    // may still touch the window, so it goes once that event has returned: Qt runs a deferred delete
    // only when the event that asked for it is over, never from an event loop run inside it. Until
    // then the window stays marked as unloaded, so that its timers no longer tick.
    it->destroying = true;
    const QWidget* key = key_;
    QObject::connect(w_.data(), &QObject::destroyed, [key] { States().remove(key); });
    w_->deleteLater();
}

bool FormBusy::unloaded() const {
    if (!w_) return true;
    return UnloadPending(w_.data());
}

bool FormBusy::IsBusy(const QWidget* w) {
    const auto it = States().constFind(w);
    return it != States().constEnd() && it->depth > 0;
}

void FormBusy::RequestUnload(QWidget* w) {
    auto it = States().find(w);
    if (it != States().end()) it->unloadRequested = true;
}

bool FormBusy::UnloadPending(const QWidget* w) {
    const auto it = States().constFind(w);
    return it != States().constEnd() && it->unloadRequested;
}

HandlerScope::HandlerScope(const QObject* control) {
    for (QWidget* w : HoldingWidgets(control))
        scopes_.push_back(std::make_unique<FormBusy>(w));
}

bool HandlerScope::MayRun(const QObject* control) {
    for (const QWidget* w : HoldingWidgets(control))
        if (FormBusy::UnloadPending(w)) return false;
    return true;
}
