#include "platform/vb_timer.h"

#include "platform/form.h"

VbTimer::VbTimer(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(false);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &VbTimer::tick);
}

void VbTimer::setInterval(int ms) {
    interval_ = ms;
    restart();
}

void VbTimer::setEnabled(bool on) {
    enabled_ = on;
    restart();
}

void VbTimer::restart() {
    // A timer with interval 0 does not run.
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);
    else
        timer_.stop();
}

void VbTimer::tick() {
    // The tick of a window that is being unloaded no longer runs; one that runs keeps its window.
    if (!onTimer || !HandlerScope::MayRun(this)) return;
    HandlerScope running(this);
    onTimer();
}
