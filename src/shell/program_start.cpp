#include "shell/program_start.h"

#include "platform/text_box_drops.h"
#include "shell/pictures.h"

#include <QApplication>
#include <QStyle>

namespace program_start {

void Prepare(const QList<InstalledFile>& installTable) {
    // Fusion and its own palette everywhere: the strips' pictures were drawn against its button colour.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(QApplication::style()->standardPalette());
    QApplication::setWindowIcon(pictures::ApplicationIcon());
    text_box_drops::Install();

    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty()) args.removeFirst();
    startup::SetCommandLine(args.join(u' '));
    startup::SetInstallTable(installTable);
    // Ending before the event loop runs is seen by startup::ProgramEnded(); ending inside it leaves the loop.
    startup::SetEndProgramHandler([] { QCoreApplication::exit(0); });
}

} // namespace program_start
