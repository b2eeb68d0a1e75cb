// datagen <data-source-dir> <output-dir> <generated-cpp>
// Turns the sources in data/ into the data files installed next to the executable, then writes the
// C++ table of their names and lengths that the start-up test of the installation checks.
#include "datagen_error.h"
#include "drawings.h"
#include "output_folder.h"
#include "pixel_picture_files.h"
#include "special_characters_file.h"
#include "standard_constructions_file.h"

#include "shell/preferences.h"
#include "tools/installed_javac.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>
#include <algorithm>

namespace {

// The start-up test checks these nine files, in this order.
const QStringList kStartupFiles = {
    QStringLiteral("File0001.dat"), QStringLiteral("File0002.dat"),    QStringLiteral("File0003.dat"),
    QStringLiteral("File0004.dat"), QStringLiteral("File0005.dat"),    QStringLiteral("File0006.dat"),
    QStringLiteral("File0007.dat"), QStringLiteral("preferences.dat"), QStringLiteral("sc.dat")};

// Every pixel file the program paints; the Java strip's is not part of the start-up test.
const QStringList kPixelFiles = {QStringLiteral("File0001.dat"), QStringLiteral("File0002.dat"),
                                 QStringLiteral("File0003.dat"), QStringLiteral("File0004.dat"),
                                 QStringLiteral("File0005.dat"), QStringLiteral("File0006.dat"),
                                 QStringLiteral("File0007.dat"), QStringLiteral("File0009.dat")};

constexpr int kThumbnailSize = 96;

QString tangoRoot() {
    const QString fromEnv = qEnvironmentVariable("GW_TANGO_DIR");
    return fromEnv.isEmpty() ? QStringLiteral("/usr/share/icons/Tango") : fromEnv;
}

void writePixelFiles(const QDir& data, OutputFolder& out, QStringList* notes) {
    const auto table = pixel_picture_files::ReadTable(data.filePath(QStringLiteral("pixel_pictures.txt")));
    for (const QString& name : kPixelFiles) {
        const bool listed = std::any_of(table.begin(), table.end(), [&](const auto& p) { return p.fileName == name; });
        if (!listed) throw DatagenError(QStringLiteral("pixel_pictures.txt does not describe %1").arg(name));
    }
    for (const auto& picture : table) {
        const QImage image = pixel_picture_files::Render(picture, tangoRoot(), notes);
        out.write(picture.fileName, pixel_picture_files::PointsOf(image));
    }
}

// The installed defaults, naming the Java compiler this build finds (blank when it finds none).
void writePreferences(OutputFolder& out) {
    PreferencesRecord r = preferences::InstalledDefaults();
    r.JavacPath = installed_javac::Find();
    const QByteArray bytes = r.encode();
    if (bytes.size() != PreferencesRecord::kLength)
        throw DatagenError(QStringLiteral("the preferences record is %1 bytes, not %2")
                               .arg(bytes.size())
                               .arg(PreferencesRecord::kLength));
    out.write(QStringLiteral("preferences.dat"), bytes);
}

void writeNoImageBitmap(OutputFolder& out) {
    // RGB32 is written by Qt's BMP writer as 24 bits per pixel.
    const QImage image =
        drawings::NoImageThumbnail(kThumbnailSize, kThumbnailSize).convertToFormat(QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP")) throw DatagenError(QStringLiteral("cannot encode NoImage.bmp"));
    out.write(QStringLiteral("NoImage.bmp"), bytes);
}

void writeStandardConstructions(const QDir& data, OutputFolder& out) {
    const auto records = standard_constructions_file::Read(data.filePath(QStringLiteral("constructions.txt")));
    QByteArray bytes;
    for (const ConstructionRecord& r : records)
        bytes += r.encode();
    out.write(QStringLiteral("htCon0001.htf"), bytes);
}

// The help manual is installed as it stands, under help/ in the program folder.
void writeHelpManual(const QDir& data, OutputFolder& out) {
    const QDir help(data.filePath(QStringLiteral("help")));
    QDirIterator it(help.path(), QDir::Files, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext()) files << it.next();
    files.sort();
    if (!files.contains(help.filePath(QStringLiteral("index.htm"))))
        throw DatagenError(QStringLiteral("data/help/index.htm is missing"));
    for (const QString& path : files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) throw DatagenError(QStringLiteral("cannot read %1").arg(path));
        out.write(QStringLiteral("help/") + help.relativeFilePath(path), f.readAll());
    }
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv); // the drawings need fonts
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        err << "usage: datagen <data-source-dir> <output-dir> <generated-cpp>\n";
        return 2;
    }
    try {
        const QDir data(args[1]);
        OutputFolder out(args[2]);
        QStringList notes;
        writePixelFiles(data, out, &notes);
        writePreferences(out);
        out.write(QStringLiteral("sc.dat"),
                  special_characters_file::Build(data.filePath(QStringLiteral("special_characters.txt"))));
        writeNoImageBitmap(out);
        writeStandardConstructions(data, out);
        writeHelpManual(data, out);
        // Last, so that the table names only files that are complete on disk.
        out.writeInstallTable(args[3], kStartupFiles);
        for (const QString& n : notes)
            err << "datagen: note: " << n << "\n";
    } catch (const DatagenError& e) {
        err << "datagen: error: " << e.message() << "\n";
        return 1;
    }
    return 0;
}
