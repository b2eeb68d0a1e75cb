#include "platform/form.h"

namespace {

struct BusyState {
    int depth = 0;
    bool unloadRequested = false;
    bool destroying = false; // its destruction is posted
    QMetaObject::Connection gone;
};

// Keyed by the window's address: an entry goes with its window, so that another window made later at the
// same address starts with none.
QHash<const QWidget*, BusyState>& States() {
    static QHash<const QWidget*, BusyState> states;
    return states;
}

BusyState& StateOf(QWidget* w) {
    auto it = States().find(w);
    if (it == States().end()) {
        it = States().insert(w, BusyState{});
        it->gone = QObject::connect(w, &QObject::destroyed, [w] { States().remove(w); });
    }
    return *it;
}

void Drop(QHash<const QWidget*, BusyState>::iterator it) {
    QObject::disconnect(it->gone);
    States().erase(it);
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

FormBusy::FormBusy(QWidget* w) : w_(w) {
    if (w_) ++StateOf(w_.data()).depth;
}

FormBusy::~FormBusy() {
    // A window destroyed meanwhile took its state along; its address may be another window's by now.
    if (!w_) return;
    auto it = States().find(w_.data());
    if (it == States().end()) return;
    if (--it->depth > 0 || it->destroying) return;
    if (!it->unloadRequested) {
        Drop(it);
        return;
    }
    // The handler that owned this scope is returning; what called it (a click signal, a key event)
    // may still touch the window, so it goes once that event has returned: Qt runs a deferred delete
    // only when the event that asked for it is over, never from an event loop run inside it. Until
    // then the window stays marked as unloaded, so that its timers no longer tick.
    it->destroying = true;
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
