#include "platform/qt_dialogs.h"

#include "platform/file_icons.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>

namespace {

class DialogFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // Polished before it is shown; Show again, for a box polished early.
        if (e->type() != QEvent::Polish && e->type() != QEvent::Show) return false;
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            if (box->textFormat() != Qt::PlainText) box->setTextFormat(Qt::PlainText);
        } else if (auto* dialog = qobject_cast<QFileDialog*>(watched)) {
            // Before the dialog's event loop hands it the listing of its folder.
            qt_dialogs::ListByNameAndStatus(dialog);
        }
        return false;
    }
};

} // namespace

namespace qt_dialogs {

void ListByNameAndStatus(QFileDialog* dialog) {
    if (dialog && dialog->iconProvider() != NameOnlyFileIcons::Shared())
        dialog->setIconProvider(NameOnlyFileIcons::Shared());
}

void Install() {
    static QPointer<DialogFilter> installed;
    if (installed || !qApp) return;
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
    installed = new DialogFilter(qApp);
    qApp->installEventFilter(installed);
}

} // namespace qt_dialogs
