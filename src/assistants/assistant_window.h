#pragma once
// What the insertion assistants' windows share: a fixed tool window (no minimise or maximise box, no
// taskbar entry) centred on the screen, shown modally without an owner; Enter runs the default button,
// Esc the window's cancel key, and the title-bar close box unloads the window. A handler ends the
// showing either by hiding the window (it keeps its values for the next opening) or by unloading it
// (the next opening starts afresh); the unload itself happens once the showing has returned, so no
// handler runs on a destroyed window.
#include "platform/form.h"

#include <QDialog>
#include <QPointer>

class AssistantWindow : public QDialog {
    Q_OBJECT
public:
    explicit AssistantWindow(const QString& caption);

    void HideWindow() { hide(); }
    void UnloadWindow();
    bool UnloadRequested() const { return unloadRequested_; }

    // Shows the window modally; false when it asked to be unloaded meanwhile.
    bool ShowModal();

protected:
    // Esc; nothing unless a window names its cancel key.
    virtual void CancelKey() {}
    void reject() override { CancelKey(); }
    void closeEvent(QCloseEvent* e) override;

private:
    bool unloadRequested_ = false;
    bool placed_ = false;
};

namespace assistants {

// Loads the window when it is not loaded, lets `prepare` set it up, shows it modally and unloads it
// afterwards when it asked for that.
template <typename T, typename Prepare> void ShowAssistant(Prepare prepare) {
    FormHolder<T>& holder = Forms<T>::holder();
    QPointer<T> w = holder.get();
    prepare(w.data());
    const bool keep = w->ShowModal();
    if (!keep && w && holder.ifLoaded() == w.data()) holder.Unload();
}

template <typename T> void ShowAssistant() {
    ShowAssistant<T>([](T*) {});
}

} // namespace assistants
