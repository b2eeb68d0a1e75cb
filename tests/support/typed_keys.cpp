#include "typed_keys.h"

#include "platform/vb_events.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

namespace {

const QEvent::Type kWake = static_cast<QEvent::Type>(QEvent::User + 71);

} // namespace

void TypedKeys::type(const QList<QKeyCombination>& keys) {
    for (const QKeyCombination k : keys)
        waiting_ << k;
    wake();
}

void TypedKeys::click(std::function<void()> press) {
    waiting_ << std::move(press);
    wake();
}

void TypedKeys::typeDuringPasses(const QList<QList<QKeyCombination>>& groups) {
    typing_ += groups;
    wake();
}

qsizetype TypedKeys::waiting() const {
    qsizetype n = waiting_.size();
    for (const QList<QKeyCombination>& g : typing_)
        n += g.size();
    return n;
}

// A posted event runs in every event pass, whatever the pass leaves queued; one posted while posted
// events are being sent waits for the next pass. One at a time, so that a pass types one group.
void TypedKeys::wake() {
    if (wakePosted_) return;
    wakePosted_ = true;
    QCoreApplication::postEvent(this, new QEvent(kWake));
}

bool TypedKeys::event(QEvent* e) {
    if (e->type() != kWake) return QObject::event(e);
    wakePosted_ = false;
    if (!typing_.isEmpty()) type(typing_.takeFirst());
    while (!waiting_.isEmpty() && !vb::EventPassHoldsUserInput()) {
        const Input next = waiting_.takeFirst();
        if (!waiting_.isEmpty()) wake(); // for a pass that the handling of this one runs
        deliver(next);
    }
    if (!typing_.isEmpty() || !waiting_.isEmpty()) wake();
    return true;
}

void TypedKeys::deliver(const Input& input) {
    if (const auto* k = std::get_if<QKeyCombination>(&input)) {
        if (QWindow* window = QGuiApplication::focusWindow()) QTest::keyClick(window, k->key(), k->keyboardModifiers());
        return;
    }
    std::get<std::function<void()>>(input)();
}

QList<QKeyCombination> KeysOf(const char* text) {
    QList<QKeyCombination> keys;
    for (const char* c = text; *c; ++c)
        keys << QKeyCombination(QTest::asciiToKey(*c));
    return keys;
}
