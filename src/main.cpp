#include "platform/folders.h"
#include "shell/frmStart.h"
#include "shell/install_table.h"
#include "shell/program_start.h"
#include "shell/startup_program.h"

#include <QApplication>

int main(int argc, char** argv) {
    folders::KeepRuntimeFolderOffTheRoot();
    QApplication app(argc, argv);
    program_start::Prepare(install_table::StartupTestTable(), argc, argv);

    // The splash is the program's start: its load decides whether the program goes on.
    frmStart& splash = StartWindow();
    if (startup::ProgramEnded()) {
        UnloadStartWindow();
        return 0;
    }
    splash.show();
    const int rc = QApplication::exec();
    startup::ReleaseInstanceLock();
    return rc;
}
