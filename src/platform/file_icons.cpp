#include "platform/file_icons.h"

#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>

namespace {

// By the name's extension only; a device, a pipe or a socket is told by its status.
QMimeType mimeTypeByName(const QFileInfo& info) {
    return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
}

} // namespace

QIcon NameOnlyFileIcons::icon(const QFileInfo& info) const {
    if (info.isRoot()) return icon(Drive);
    if (info.isDir()) return icon(Folder);
    const QMimeType mime = mimeTypeByName(info);
    QIcon themed = QIcon::fromTheme(mime.iconName());
    if (themed.isNull()) themed = QIcon::fromTheme(mime.genericIconName());
    return themed.isNull() ? icon(File) : themed;
}

QString NameOnlyFileIcons::type(const QFileInfo& info) const {
    if (!info.isFile() || info.isRoot()) return QFileIconProvider::type(info); // reads nothing but a folder or a link
    const QMimeType mime = mimeTypeByName(info);
    return mime.comment().isEmpty() ? mime.name() : mime.comment();
}

NameOnlyFileIcons* NameOnlyFileIcons::Shared() {
    static NameOnlyFileIcons provider;
    return &provider;
}
