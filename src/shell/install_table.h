#pragma once
// The installed data files' names and exact lengths, written by the data generator at build time.
#include <QList>
#include <QString>

struct InstalledFile {
    QString name;
    qint64 length = 0;
};

namespace install_table {

// The nine files the start-up test checks, in the order it checks them.
const QList<InstalledFile>& StartupTestTable();
// Every file the generator installs next to the executable.
const QList<InstalledFile>& GeneratedFiles();

} // namespace install_table
