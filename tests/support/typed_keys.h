#pragma once
// Stands in for the window system's queue of typed keys, which a test cannot fill itself: a key waits
// until an event pass that takes the user's input runs (any pass but one of DoEvents while input is
// held), and then goes, in typing order with the others, through the normal delivery of the window that
// has the focus at that moment: shortcuts first, then the focused widget. Keys handed over while no
// window has the focus are gone.
#include <QKeyCombination>
#include <QList>
#include <QObject>

class TypedKeys : public QObject {
public:
    // Typed now: they wait for the next event pass that takes them.
    void type(const QList<QKeyCombination>& keys);
    // Typed while the next event passes run, whichever they are, one group per pass: keys typed during
    // a slow sequence.
    void typeDuringPasses(const QList<QList<QKeyCombination>>& groups);
    // Keys typed or still to be typed, not handed over yet.
    qsizetype waiting() const;

protected:
    bool event(QEvent* e) override;

private:
    void wake();

    QList<QList<QKeyCombination>> typing_;
    QList<QKeyCombination> waiting_;
    bool wakePosted_ = false;
};

// The keys that type text (letters, digits and blanks).
QList<QKeyCombination> KeysOf(const char* text);
