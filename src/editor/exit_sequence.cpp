// Leaving the program: File > Quit and the close of the main window ask the same question, close the
// secondary windows in a fixed order and then every editor window in slot order.
#include "assistants/assistants.h"
#include "assistants/insertion_assistants.h"
#include "constructions/builder_windows.h"
#include "constructions/constructions_windows.h"
#include "constructions/frmDatabaseIsLoading.h"
#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "editor/frmNewEditorWindow.h"
#include "editor/frmSearch.h"
#include "imagebrowser/imagebrowser.h"
#include "platform/folders.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/shell_exec.h"
#include "shell/frmInfo.h"
#include "shell/frmMemoPad.h"
#include "shell/frmPathSelect.h"
#include "shell/frmPreferences.h"
#include "shell/frmStart.h"
#include "shell/main_window.h"
#include "shell/startup_program.h"
#include "tools/tools.h"

#include <QFile>

namespace {

constexpr int16_t kTrue = -1;

bool AskExit() {
    return MsgBox(QStringLiteral("Do you want to exit?"), vb::vbYesNo,
                  QStringLiteral("halvecrest laboratories glyphweaver - v1.100")) == vb::vbYes;
}

enum class Door { Quit, MainWindowClose };

// The secondary windows in their closing order; false when one refused to close (the memo pad's
// question answered No). Windows that are not open are left alone. The quickbar and the
// compiler-message window belong to the main-window close only: after Quit the program ends at once.
bool CloseSecondaryWindows(Door door) {
    if (StartWindowLoaded()) UnloadStartWindow();
    constructions::UnloadSelfConstructionBuilder();
    UnloadSearchWindow();
    // The folder chooser is only ever open above the preferences dialog.
    Forms<frmPathSelect>::holder().Unload();
    Forms<frmPreferences>::holder().Unload();
    assistants::UnloadMetaTags();
    if (!UnloadMemoPad(vbFormCode)) return false;
    assistants::UnloadInsertTable();
    assistants::UnloadInsertList();
    assistants::UnloadInsertLink();
    UnloadAboutWindow();
    imagebrowser::UnloadImageBrowser();
    assistants::UnloadFontColors();
    constructions::UnloadConstructionsBrowser(); // with its search window
    assistants::UnloadColorWindow();
    UnloadNewEditorWindow();
    Forms<frmDatabaseIsLoading>::holder().Unload();
    if (door == Door::MainWindowClose) {
        constructions::UnloadQuickBar();
        tools::UnloadCompilerMessageWindow();
    }
    return true;
}

// Every open editor in slot order, its in-use flag cleared before its own close runs. An editor whose
// save question is cancelled (or whose save fails) stays open and in use, and ends the run: the
// documents after it are not touched.
bool CloseEditors() {
    for (int slot = 1; slot <= kEditorSlotCount; ++slot) {
        if (EditorSlotFlags[1][slot] != 1) continue;
        EditorSlotFlags[1][slot] = 0;
        frmHTMLChild* w = EditorWindows(slot);
        if (w && !w->Unload(vbFormCode)) {
            EditorSlotFlags[1][slot] = 1;
            return false;
        }
    }
    return true;
}

// The run after a Yes; on a refusal the user stays in the program with nothing more closed.
bool RunExitSequence(Door door) {
    ExitConfirmed = kTrue;
    if (CloseSecondaryWindows(door) && CloseEditors()) {
        // The program ends: a compiler still running for it (after Quit its message window is not even
        // closed) ends with it, and so does all it started.
        shell_exec::StopAllWatched();
        return true;
    }
    ExitConfirmed = 0;
    return false;
}

void DeleteCompilerOutput() {
    const QString output = tools::CompilerOutputPath();
    if (!output.isEmpty()) QFile::remove(output);
}

} // namespace

void mdiMain::mnuFileQuit_Click() {
    if (!AskExit()) return;
    if (!RunExitSequence(Door::Quit)) return;
    startup::EndProgram();
}

bool mdiMain::MDIForm_QueryUnload(int unloadMode) {
    if (ExitConfirmed) {
        startup::EndProgram();
        return true;
    }
    const bool yes = AskExit();
    ExitConfirmed = 0;
    if (!yes) return false;
    if (!RunExitSequence(Door::MainWindowClose)) return false;
    DeleteCompilerOutput();
    // A close by the task manager ends the program; any other close lets the main window close, and
    // with it the program.
    if (unloadMode == vbAppTaskManager) startup::EndProgram();
    return true;
}
