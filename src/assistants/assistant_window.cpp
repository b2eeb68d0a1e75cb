/*
 * Holds the shared assistant window's behaviour. The constructor fixes the tool-window flags and
 * modality. ShowModal sizes and centres the window only on its first showing, then runs the modal
 * loop. UnloadWindow and the close box set the flag that ShowModal reports back to its caller.
 */
#include "assistants/assistant_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

AssistantWindow::AssistantWindow(const QString& caption)
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(caption);
    setModal(true);
}

void AssistantWindow::UnloadWindow() {
    unloadRequested_ = true;
    hide();
}

bool AssistantWindow::ShowModal() {
    unloadRequested_ = false;
    if (!placed_) {
        adjustSize();
        // Fixed to the size adjustSize chose, so later showings keep it.
        setFixedSize(size());
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect r = frameGeometry();
            r.moveCenter(screen->availableGeometry().center());
            move(r.topLeft());
        }
        placed_ = true;
    }
    // The guard turns null if the window is destroyed during exec, so the flag is never read from
    // a deleted object.
    QPointer<AssistantWindow> alive = this;
    exec();
    return alive && !unloadRequested_;
}

void AssistantWindow::closeEvent(QCloseEvent* e) {
    // The close box unloads the window (none of the assistants asks anything on closing).
    unloadRequested_ = true;
    e->accept();
}
