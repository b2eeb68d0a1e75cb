#pragma once
// A timer with an interval that can change while it runs and a tick that tests call directly.
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class VbTimer : public QObject {
    Q_OBJECT
public:
    explicit VbTimer(QObject* parent = nullptr);

    int Interval() const { return interval_; }
    void setInterval(int ms);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on);
    QString Tag;

    // What the tick runs.
    std::function<void()> onTimer;
    // Runs the tick now, as the timer would when it fires. The tick is a handler of the window that owns
    // the timer: it does not run once that window is being unloaded.
    void tick();
    // Precise: a coarse timer may fire up to 5 % early (the splash's 5000 ms after 4,900).
    Qt::TimerType TimerType() const { return timer_.timerType(); }

private:
    void restart();
    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = false;
};
