#pragma once
// The one way windows live: one instance per window class, created (and its Form_Load run) on first
// use, kept while hidden, destroyed by Unload; the next use loads it anew.
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

// Held by a window's handler that lets events run: an Unload meanwhile only hides the window, which is
// destroyed when the last FormBusy on it ends. After each run of events the handler asks unloaded() and,
// when it is true, returns without touching the window again.
class FormBusy {
public:
    explicit FormBusy(QWidget* w) : w_(w) { ++state()[w].count; }
    ~FormBusy() {
        auto it = state().find(w_);
        if (it == state().end()) return;
        if (--it->count > 0) return;
        const bool pending = it->pending;
        state().erase(it);
        if (pending) delete w_;
    }
    FormBusy(const FormBusy&) = delete;
    FormBusy& operator=(const FormBusy&) = delete;
    bool unloaded() const { return state().value(w_).pending; }

    // True when the window was busy: it is then hidden and destroyed later.
    static bool deferDestruction(QWidget* w) {
        auto it = state().find(w);
        if (it == state().end()) return false;
        it->pending = true;
        return true;
    }

private:
    struct Busy {
        int count = 0;
        bool pending = false;
    };
    static QHash<QWidget*, Busy>& state() {
        static QHash<QWidget*, Busy> s;
        return s;
    }
    QWidget* w_;
};

template <typename T> class FormHolder {
public:
    // The live instance, loading it when there is none.
    T* get() {
        if (!instance_) {
            instance_ = new T();
            instance_->setAttribute(Qt::WA_DeleteOnClose, false);
            if constexpr (requires(T t) { t.Form_Load(); })
                instance_->Form_Load();
            else if constexpr (requires(T t) { t.MDIForm_Load(); })
                instance_->MDIForm_Load();
        }
        return instance_;
    }
    T* operator->() { return get(); }
    bool isLoaded() const { return !instance_.isNull(); }
    T* ifLoaded() const { return instance_.data(); }
    // Destroys the window without asking it (its close handling does not run).
    void Unload() {
        if (instance_) {
            T* w = instance_.data();
            instance_.clear();
            w->hide();
            if (!FormBusy::deferDestruction(w)) delete w;
        }
    }

private:
    QPointer<T> instance_;
};

// The accessor of a window class: Forms<frmAbout>::instance().
template <typename T> struct Forms {
    static FormHolder<T>& holder() {
        static FormHolder<T> h;
        return h;
    }
};

// Shows a window of the class modally with the given owner (none: no owner), keeping its place, and
// unloads it when it closes, so the next showing starts from its designed state.
template <typename T> void ShowModalAndUnload(QWidget* owner) {
    FormHolder<T>& holder = Forms<T>::holder();
    T* dlg = holder.get();
    if (owner && dlg->parentWidget() != owner) {
        const QPoint at = dlg->pos();
        dlg->setParent(owner, dlg->windowFlags());
        dlg->move(at);
    }
    dlg->exec();
    holder.Unload();
}
