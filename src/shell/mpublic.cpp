#include "shell/mpublic.h"

#include "platform/shell_exec.h"

#include <QApplication>
#include <QFileInfo>
#include <QWidget>
#include <QWindow>

namespace mPublic {

int32_t SetTopmost(QWidget* window, int16_t onTop) {
    if (!window) return 0;
    const bool top = onTop == -1;
    // A window inside another (an MDI child) has no place among the desktop's windows: it is only raised.
    if (window->isWindow() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != top) {
        const Qt::WindowFlags flags = window->windowFlags().setFlag(Qt::WindowStaysOnTopHint, top);
        if (QWindow* native = window->windowHandle()) {
            // setWindowFlags would re-create the window: hidden, moved, and a running modal exec() ended.
            // Telling the existing native window keeps its place, size and visibility.
            window->overrideWindowFlags(flags);
            native->setFlags(flags);
        } else {
            window->setWindowFlags(flags); // not created yet: nothing to lose
        }
    }
    if (!top) return 0;
    window->raise();
    window->activateWindow();
    return 1;
}

QString FindAssociatedExecutable(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists() || shell_exec::IsExecutableFile(file)) return QString();
    QString result = shell_exec::AssociatedProgram(file);
    const qsizetype nul = result.indexOf(QChar(0));
    if (nul >= 0) result.truncate(nul);
    result = result.trimmed();
    const QString upper = result.toUpper();
    if (upper == file.toUpper() || upper == info.absoluteFilePath().toUpper()) return QString();
    return result;
}

void NormalPointer() {
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace mPublic
