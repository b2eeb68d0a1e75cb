#include "platform/form.h"

namespace {

struct BusyState {
    int depth = 0;
    bool unloadRequested = false;
};

QHash<const QWidget*, BusyState>& States() {
    static QHash<const QWidget*, BusyState> states;
    return states;
}

} // namespace

FormBusy::FormBusy(QWidget* w) : w_(w) {
    if (w) ++States()[w].depth;
}

FormBusy::~FormBusy() {
    QWidget* w = w_.data();
    if (!w) return;
    auto it = States().find(w);
    if (it == States().end()) return;
    if (--it->depth > 0) return;
    const bool destroy = it->unloadRequested;
    States().erase(it);
    // The handler that owned this scope is returning; what called it (a button's click signal, a key
    // event) may still touch the window, so it goes with the next turn of the event loop.
    if (destroy) w->deleteLater();
}

bool FormBusy::unloaded() const {
    if (!w_) return true;
    const auto it = States().constFind(w_.data());
    return it != States().constEnd() && it->unloadRequested;
}

bool FormBusy::IsBusy(const QWidget* w) {
    const auto it = States().constFind(w);
    return it != States().constEnd() && it->depth > 0;
}

void FormBusy::RequestUnload(QWidget* w) {
    auto it = States().find(w);
    if (it != States().end()) it->unloadRequested = true;
}
