#pragma once
// The one way windows live: one instance per window class, created (and its Form_Load run) on first
// use, kept while hidden, destroyed by Unload; the next use loads it anew.
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

// Marks a window's code as running while it lets pending events run. An Unload that arrives meanwhile
// (the user closing the window from inside the loop) only hides the window; it is destroyed when the
// last such scope ends, so no handler runs on a freed window. After every DoEvents the handler checks
// unloaded() and, when true, returns at once without touching the window.
class FormBusy {
public:
    explicit FormBusy(QWidget* w);
    ~FormBusy();
    FormBusy(const FormBusy&) = delete;
    FormBusy& operator=(const FormBusy&) = delete;
    bool unloaded() const;

    static bool IsBusy(const QWidget* w);
    // Asks for the destruction of a busy window; it happens when its last scope ends.
    static void RequestUnload(QWidget* w);
    // True between such a request and the destruction: the window is gone for everyone but the code
    // that still runs in it.
    static bool UnloadPending(const QWidget* w);

private:
    QPointer<QWidget> w_; // the window may be destroyed by others while the scope lasts
};

// Runs around the handlers of a control (a click, a tick): the window that holds the control, and a
// window that holds that one (a child window of the main window), count as busy until the handler
// has returned, so that an Unload of either from inside it (directly, or from a tick or a queued call
// that runs while the handler lets events run) only hides the window and destroys it afterwards.
class HandlerScope {
public:
    explicit HandlerScope(const QObject* control);
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

    // False once a window that holds the control is being unloaded: its handlers no longer run.
    static bool MayRun(const QObject* control);

private:
    std::vector<std::unique_ptr<FormBusy>> scopes_;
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
    // Unloads the window from inside one of its own events (its close box, one of its buttons): it is let
    // go now and destroyed once that event, and any other code of the window, has returned. An earlier
    // instance that asks again is already unloaded and changes nothing.
    void UnloadFromItsOwnEvent(const T* w) {
        if (!w || instance_.data() != w) return;
        FormBusy self(instance_.data());
        Unload();
    }
    // Destroys the window without asking it (its close handling does not run). A window whose own
    // code is still running (FormBusy, HandlerScope) is hidden now and destroyed when that code has
    // returned; the next use loads a new instance either way.
    void Unload() {
        if (instance_) {
            T* w = instance_.data();
            instance_.clear();
            w->hide();
            if (FormBusy::IsBusy(w))
                FormBusy::RequestUnload(w);
            else
                delete w;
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
