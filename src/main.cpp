#include "shell/frmStart.h"
#include "shell/install_table.h"
#include "shell/pictures.h"
#include "shell/startup_program.h"

#include <QApplication>
#include <QStyle>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Fusion and its own palette everywhere: the strips' pictures were drawn against its button colour.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(QApplication::style()->standardPalette());
    QApplication::setWindowIcon(pictures::ApplicationIcon());

    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty()) args.removeFirst();
    startup::SetCommandLine(args.join(u' '));
    // Ending before the event loop runs is seen below; ending inside it leaves the loop.
    startup::SetInstallTable(install_table::StartupTestTable());
    startup::SetEndProgramHandler([] { QCoreApplication::exit(0); });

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
