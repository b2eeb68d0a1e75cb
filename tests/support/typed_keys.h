#pragma once
// Stands in for the window system's queue of typed keys and clicks, which a test cannot fill itself: an
// input waits until an event pass that takes the user's input runs (any pass but one of DoEvents while
// input is held), and then goes, in order with the others, a key through the normal delivery of the
// window that has the focus at that moment (shortcuts first, then the focused widget), a click by the
// action it stands for. Inputs go one at a time: a pass that runs while one is handled (one that the
// handler lets run) takes the next ones, as the window system's queue hands them to any pass that takes
// input. Keys handed over while no window has the focus are gone.
#include <QKeyCombination>
#include <QList>
#include <QObject>
#include <functional>
#include <variant>

class TypedKeys : public QObject {
public:
    // Typed now: they wait for the next event pass that takes them.
    void type(const QList<QKeyCombination>& keys);
    // A click made now, such as one on a window's close box: it waits with the keys, and `press` runs when
    // it is handed over.
    void click(std::function<void()> press);
    // Typed while the next event passes run, whichever they are, one group per pass: keys typed during
    // a slow sequence.
    void typeDuringPasses(const QList<QList<QKeyCombination>>& groups);
    // Keys typed or still to be typed, not handed over yet.
    qsizetype waiting() const;

protected:
    bool event(QEvent* e) override;

private:
    using Input = std::variant<QKeyCombination, std::function<void()>>;
    void wake();
    static void deliver(const Input& input);

    QList<QList<QKeyCombination>> typing_;
    QList<Input> waiting_;
    bool wakePosted_ = false;
};

// The keys that type text (letters, digits and blanks).
QList<QKeyCombination> KeysOf(const char* text);
