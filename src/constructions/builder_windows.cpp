/*
 * Opens and closes the self-construction builder and the export window through their form holders.
 * ShowSelfConstructionBuilder is the shared path, and OpenSelfConstructionBuilderFromStrip wraps
 * it with the busy pointer, the quickbar's unload and a switch of the constructions pane.
 */
#include "constructions/builder_windows.h"

#include "constructions/constructions_windows.h"
#include "constructions/frmExport.h"
#include "constructions/frmSelfConstructionBuilder.h"
#include "platform/form.h"
#include "shell/main_window.h"
#include "shell/mpublic.h"

#include <QApplication>
#include <QPointer>

namespace constructions {

void ShowSelfConstructionBuilder() {
    FormHolder<frmSelfConstructionBuilder>& holder = Forms<frmSelfConstructionBuilder>::holder();
    // The QPointer turns null when the form is destroyed during its load, so the test never
    // touches a deleted window.
    const QPointer<frmSelfConstructionBuilder> builder = holder.get();
    // The load may have been cut short by a close while its fill let events run.
    if (builder && !builder->HasLeft()) builder->exec();
    // Unloading runs whether or not the builder was shown, so a load that was cut short leaves no
    // form behind.
    holder.Unload();
    mPublic::NormalPointer();
}

void OpenSelfConstructionBuilderFromStrip() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    UnloadQuickBar();
    ShowSelfConstructionBuilder();
    mdiMain& m = MainWindow();
    // Once the builder has returned, the pane shows tab 2 and the self-built tree in place of the
    // standard one.
    m.DrawConstructionsTabs(2);
    m.trwConstructions->hide();
    m.trwSelfBuildedConstructions->show();
}

void UnloadSelfConstructionBuilder() {
    FormHolder<frmSelfConstructionBuilder>& holder = Forms<frmSelfConstructionBuilder>::holder();
    // close() runs the builder's own close handling before the holder unloads it.
    if (frmSelfConstructionBuilder* w = holder.ifLoaded()) w->close();
    holder.Unload();
}

void ShowExportWindow() {
    ShowModalAndUnload<frmExport>(nullptr);
}

} // namespace constructions
