#include "platform/qt_dialogs.h"

#include "platform/application_filter.h"
#include "platform/file_icons.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>

namespace {

class DialogFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MetaCall:
        case QEvent::Timer:
            // A file model learns what its folders hold from queued signals of its background reader, and
            // looks at each file it is told of as it takes them in: the provider is in place before the
            // first one arrives. Qt makes such models inside its own dialogs (the printer dialog's
            // output-file field lists the home folder as soon as the dialog is made).
            if (auto* model = qobject_cast<QFileSystemModel*>(watched)) qt_dialogs::ListByNameAndStatus(model);
            break;
        case QEvent::Polish:
        case QEvent::Show: // again, for a box polished early
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                if (box->textFormat() != Qt::PlainText) box->setTextFormat(Qt::PlainText);
            } else if (auto* dialog = qobject_cast<QFileDialog*>(watched)) {
                qt_dialogs::ListByNameAndStatus(dialog);
            }
            break;
        default:
            break;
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

void ListByNameAndStatus(QFileSystemModel* model) {
    if (model && model->iconProvider() != NameOnlyFileIcons::Shared())
        model->setIconProvider(NameOnlyFileIcons::Shared());
}

void Install() {
    InstallApplicationFilter<DialogFilter>("qt_dialogs::Install");
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
}

} // namespace qt_dialogs
