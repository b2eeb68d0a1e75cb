#pragma once
// The folder the generator writes the installed files into, and the list of what it wrote.
#include "shell/install_table.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class OutputFolder {
public:
    explicit OutputFolder(const QString& path);

    // Writes the whole file through a temporary file and a rename; throws DatagenError on failure.
    void write(const QString& name, const QByteArray& bytes);
    const QList<InstalledFile>& written() const { return written_; }
    qint64 lengthOf(const QString& name) const; // -1 when not written

    // The C++ source that defines install_table's two functions: the start-up table in the given
    // order and every written file. Left untouched when it already holds this text, so that an
    // unchanged table rebuilds nothing.
    void writeInstallTable(const QString& sourcePath, const QStringList& startupOrder) const;

private:
    QString path_;
    QList<InstalledFile> written_;
};
