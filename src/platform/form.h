#pragma once
// The one way windows live: one instance per window class, created (and its Form_Load run) on first
// use, kept while hidden, destroyed by Unload; the next use loads it anew.
#include <QPointer>
#include <QWidget>
#include <functional>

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
