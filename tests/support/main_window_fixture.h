#pragma once
// The start of a test that works through the main window: no real message box, dialog or program from
// here on, Prefs and the editor registry as at program start, and the main window made.
#include "editor_fixture.h"
#include "platform/msgbox.h"
#include "platform/vb_timer.h"
#include "shell/main_window.h"
#include "shell/preferences.h"
#include "test_support.h"

#include <memory>

namespace main_window_fixture {

// The main window with its timer that loads the construction databases stopped: the test loads them
// itself, once it has written the files it wants. Showing the window is left to the test.
inline mdiMain& WithoutDatabaseLoad() {
    test_support::ScriptAllSeams();
    test_support::ResetSharedState();
    mdiMain& m = MainWindow();
    m.timloadConstructions->setEnabled(false);
    return m;
}

// The same, shown and active.
inline mdiMain& ShownWithoutDatabaseLoad() {
    mdiMain& m = WithoutDatabaseLoad();
    editor_fixture::ShowMainWindow();
    return m;
}

// A fresh program folder for the next test case, with the preferences and the message-box history
// as at program start.
inline void FreshProgramFolder(std::unique_ptr<TempProgramFolder>& prog) {
    prog = std::make_unique<TempProgramFolder>();
    preferences::ResetForTests();
    msgbox_seam::Clear();
}

// The main window shown and active.
inline void Shown() {
    test_support::ScriptAllSeams();
    test_support::ResetSharedState();
    editor_fixture::ShowMainWindow();
}

} // namespace main_window_fixture
