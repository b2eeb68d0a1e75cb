#include "shell/program_start.h"

#include "platform/qt_dialogs.h"
#include "platform/text_box_drops.h"
#include "platform/text_box_keys.h"
#include "shell/pictures.h"

#include <QApplication>
#include <QStyle>

namespace program_start {

void Prepare(const QList<InstalledFile>& installTable, int argc, char** argv) {
    // Fusion and its own palette everywhere: the strips' pictures were drawn against its button colour.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(QApplication::style()->standardPalette());
    QApplication::setWindowIcon(pictures::ApplicationIcon());
    text_box_drops::Install();
    text_box_keys::Install();
    qt_dialogs::Install();

    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    startup::SetCommandLine(startup::CommandLineOf(arguments));
    startup::SetInstallTable(installTable);
    // Ending before the event loop runs is seen by startup::ProgramEnded(); ending inside it leaves the loop.
    startup::SetEndProgramHandler([] { QCoreApplication::exit(0); });
}

} // namespace program_start
