/*
 * Writes generated data files under one folder and records each file's name and byte length in the
 * order written. It then turns that record into a C++ source for install_table. Every write must
 * come before writeInstallTable, which lists only the files written so far and fails when a
 * start-up name was never written. Each failure is raised as a DatagenError.
 */
#include "output_folder.h"

#include "datagen_error.h"

#include "platform/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Turns a false return from atomic_file::Replace into a DatagenError that carries the message
// Replace filled in.
void saveWhole(const QString& path, const QByteArray& bytes) {
    QString error;
    if (!atomic_file::Replace(path, bytes, &error))
        throw DatagenError(QStringLiteral("cannot write %1").arg(error));
}

// Escapes only double quotes and backslashes, so the name a"b comes out as a\"b inside the
// generated string literal.
QString cppString(const QString& s) {
    QString out;
    for (const QChar c : s) {
        if (c == u'"' || c == u'\\') out += u'\\';
        out += c;
    }
    return out;
}

// Produces one initializer line per file, in list order; a 12-byte x.dat gives
// {QStringLiteral("x.dat"), 12},.
QString tableBody(const QList<InstalledFile>& files) {
    QString body;
    for (const InstalledFile& f : files)
        body += QStringLiteral("        {QStringLiteral(\"%1\"), %2},\n").arg(cppString(f.name)).arg(f.length);
    return body;
}

} // namespace

OutputFolder::OutputFolder(const QString& path) : path_(path) {
    if (!QDir().mkpath(path)) throw DatagenError(QStringLiteral("cannot create the output folder %1").arg(path));
}

void OutputFolder::write(const QString& name, const QByteArray& bytes) {
    // A name already recorded counts as written twice, even when its length is 0, and the check
    // runs before anything touches the disk.
    if (lengthOf(name) >= 0) throw DatagenError(QStringLiteral("%1 is written twice").arg(name));
    const QString target = QDir(path_).filePath(name);
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        throw DatagenError(QStringLiteral("cannot create the folder of %1").arg(target));
    saveWhole(target, bytes);
    // Recorded only after the save succeeded, so a failed write leaves the list unchanged.
    written_.append({name, bytes.size()});
}

qint64 OutputFolder::lengthOf(const QString& name) const {
    for (const InstalledFile& f : written_)
        if (f.name == name) return f.length;
    return -1;
}

void OutputFolder::writeInstallTable(const QString& sourcePath, const QStringList& startupOrder) const {
    QList<InstalledFile> startup;
    for (const QString& name : startupOrder) {
        const qint64 length = lengthOf(name);
        // Each start-up name must already have been written, and its length comes from that
        // record, in the order startupOrder gives.
        if (length < 0) throw DatagenError(QStringLiteral("the start-up file %1 was not generated").arg(name));
        startup.append({name, length});
    }
    // Both bodies are substituted in one arg call, so a %1 or %2 inside a file name is not
    // replaced a second time.
    const QString source =
        QStringLiteral("// Written by datagen at build time: the installed data files and their lengths.\n"
                       "#include \"shell/install_table.h\"\n"
                       "\n"
                       "namespace install_table {\n"
                       "\n"
                       "const QList<InstalledFile>& StartupTestTable() {\n"
                       "    static const QList<InstalledFile> table = {\n"
                       "%1"
                       "    };\n"
                       "    return table;\n"
                       "}\n"
                       "\n"
                       "const QList<InstalledFile>& GeneratedFiles() {\n"
                       "    static const QList<InstalledFile> files = {\n"
                       "%2"
                       "    };\n"
                       "    return files;\n"
                       "}\n"
                       "\n"
                       "} // namespace install_table\n")
            .arg(tableBody(startup), tableBody(written_));
    const QByteArray bytes = source.toUtf8();
    QFile old(sourcePath);
    // When the old file is missing or unreadable, open fails and the code falls through to the
    // write.
    if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes) return;
    // Releases the read handle before the file is replaced.
    old.close();
    const QString folder = QFileInfo(sourcePath).absolutePath();
    if (!QDir().mkpath(folder)) throw DatagenError(QStringLiteral("cannot create the folder %1").arg(folder));
    saveWhole(sourcePath, bytes);
}
