// The commands of the window, Java and help strips of the left bar, and the two commands of the
// Options and Info menus that open the preferences and the help manual. The tag toolbar's release and
// its font-colour box hand over to the assistants.
#include "assistants/assistants.h"
#include "constructions/builder_windows.h"
#include "constructions/constructions_windows.h"
#include "imagebrowser/imagebrowser.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/picture_box.h"
#include "platform/record_file.h"
#include "platform/shell_exec.h"
#include "shell/frmPreferences.h"
#include "shell/main_window.h"
#include "shell/mpublic.h"
#include "shell/toolbar_strips.h"
#include "tools/tools.h"

#include <cmath>

namespace {
// The cell under a release at height y of a vertical strip of 24-pixel cells; the fraction is
// dropped toward zero, so a release just above the strip still counts as cell 1.
int stripCell(double y) {
    return static_cast<int>(std::trunc(y / 24.0)) + 1;
}
} // namespace

void mdiMain::picRight_MouseUp(int, int, double, double y) {
    switch (stripCell(y)) {
    case 1:
        constructions::OpenSelfConstructionBuilderFromStrip();
        break;
    case 2:
        ShowPreferences(this);
        break;
    case 3:
        mnuViewImageBrowsingWindow_Click();
        break;
    case 4:
        mnuViewMemoPad_Click();
        break;
    case 5:
        constructions::OpenConstructionsBrowserFromStrip();
        break;
    default:
        break;
    }
}

void mdiMain::picJava_MouseUp(int, int, double, double y) {
    // Only a release below the strip's top two pixels counts.
    if (y <= 2) return;
    switch (stripCell(y)) {
    case 1:
        mnuJavaCompile_Click();
        break;
    case 2:
        mnuJavaAppletViewer_Click();
        break;
    default:
        break;
    }
}

void mdiMain::picBottom_MouseUp(int, int, double, double y) {
    switch (stripCell(y)) {
    case 1:
        mnuInfoHelpManual_Click();
        break;
    case 2:
        mnuInfoAbout_Click();
        break;
    default:
        break;
    }
}

void mdiMain::mnuOptionsPreferences_Click() {
    ShowPreferences(this);
}

void mdiMain::mnuInfoHelpManual_Click() {
    tools::OpenHelpManual();
}

void mdiMain::mnuFileShowPreview_Click() {
    tools::ShowPreview();
}

void mdiMain::mnuJavaCompile_Click() {
    tools::CompileActiveDocument();
}

void mdiMain::mnuJavaAppletViewer_Click() {
    tools::StartAppletViewer();
}

// ---- the tag toolbar and its font-colour box

void mdiMain::picButtons_MouseUp(int, int, double x, double) {
    assistants::TagToolbar_MouseUp(x);
}

void mdiMain::picColor_Click() {
    assistants::ShowFontColors();
}

void mdiMain::picColor_MouseMove(int, int, double, double) {
    mPublic::ResetToolbarButtons();
}

void mdiMain::picFontColor_DropDown() {
    if (!isEnabled()) return;
    assistants::ShowFontColors();
    picButtons->setFocus();
}
