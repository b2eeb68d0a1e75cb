#pragma once
// The one way windows live: one instance per window class, created (and its Form_Load run) on first
// use, kept while hidden, destroyed by Unload; the next use loads it anew.
#include <QPointer>
#include <QWidget>
#include <functional>

template <typename T>
class FormHolder {
public:
    // The live instance, loading it when there is none.
    T* get() {
        if (!instance_) {
            instance_ = new T();
            instance_->setAttribute(Qt::WA_DeleteOnClose, false);
            if constexpr (requires(T t) { t.Form_Load(); }) instance_->Form_Load();
            else if constexpr (requires(T t) { t.MDIForm_Load(); }) instance_->MDIForm_Load();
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
template <typename T>
struct Forms {
    static FormHolder<T>& holder() {
        static FormHolder<T> h;
        return h;
    }
};
