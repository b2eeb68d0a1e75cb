// From the splash's hand-over to the main window on screen: constructing it, its whole load (pixel pictures
// painted from the installed files, event processing included) and its first show. The splash's fixed 5 s and
// the 4 s construction-tree timer are not part of it.
#include "bench.h"

#include "platform/folders.h"
#include "platform/vb_timer.h"
#include "shell/main_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

double LoadAndShowMainWindow() {
    // The installed data files lie next to the benchmark program in the build folder.
    folders::SetProgramFolder(QCoreApplication::applicationDirPath());
    UnloadMainWindow();
    QElapsedTimer t;
    t.start();
    mdiMain& m = MainWindow();
    m.show();
    QCoreApplication::processEvents();
    const double ms = t.nsecsElapsed() / 1e6;
    m.timloadConstructions->setEnabled(false);
    UnloadMainWindow();
    return ms;
}

} // namespace

GW_BENCH("startup: main window constructed, loaded and shown", 300, LoadAndShowMainWindow);
