#pragma once
// The icons and type names every list of files shows (a file dialog's, a file field's completions), told
// from a file's name and its status alone. Qt's own provider asks the MIME database, which reads a file's first bytes when its name
// does not tell its type: on the window's thread, where a file whose reads block (/proc/kmsg, a hung
// network or FUSE file) stops the program for good.
#include <QFileIconProvider>

class NameOnlyFileIcons : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

    // The one provider every file list of the program lists with.
    static NameOnlyFileIcons* Shared();
};
