// The data files the build installs next to the executable, and the generator's refusal of bad sources.
#include "constructions/construction_record.h"
#include "platform/record_file.h"
#include "shell/install_table.h"
#include "shell/pixel_pictures.h"
#include "shell/preferences.h"
#include "test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QtTest>

namespace {

// Names resolve against the build directory compiled in as GW_BUILD_DIR, so a name with a folder
// part, such as "help/index.htm", lands in that subfolder.
QString buildFile(const QString& name) {
    return QDir(QStringLiteral(GW_BUILD_DIR)).filePath(name);
}
QByteArray readBuildFile(const QString& name) {
    return test_support::ReadFile(buildFile(name));
}

// Cuts the bytes into consecutive PointRecord::kLength-byte records from offset 0. A tail shorter
// than one record is never decoded, so callers that need whole records check size % kLength
// themselves.
QList<PointRecord> pointsOf(const QByteArray& bytes) {
    QList<PointRecord> points;
    for (qsizetype at = 0; at + PointRecord::kLength <= bytes.size(); at += PointRecord::kLength)
        points.append(PointRecord::decode(bytes.mid(at, PointRecord::kLength)));
    return points;
}

// Splitting on LF leaves each line's CR at its end. A file ending in CR LF yields one empty piece
// after the last LF, and dropping it leaves exactly one entry per line of sc.dat.
QList<QByteArray> scLines() {
    QList<QByteArray> lines = readBuildFile(QStringLiteral("sc.dat")).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Copies every file below from into the same relative place below to, creating folders as needed,
// and gives up at the first failure. Folders without files are not recreated, and QFile::copy
// refuses to overwrite, so to is expected to be a fresh folder.
bool copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = QDir(to).filePath(QDir(from).relativeFilePath(src));
        if (!QDir().mkpath(QFileInfo(dst).absolutePath()) || !QFile::copy(src, dst)) return false;
    }
    return true;
}

} // namespace

// Each slot ending in _data supplies the rows for the slot of the same name without it, and QtTest
// runs that slot once per row.
class tst_datagen : public QObject {
    Q_OBJECT

private slots:
    void installTablesMatchTheFilesOnDisk();
    void specialCharacterLinesHaveThePickersLayout();
    void specialCharacterCells_data();
    void specialCharacterCells();
    void pixelPicturesStayInsideTheirPictures_data();
    void pixelPicturesStayInsideTheirPictures();
    void preferencesAreTheInstalledDefaults();
    void standardConstructionsAreAWellFormedTree();
    void noImageBitmapIs24Bit();
    void generatorRefusesBadSources_data();
    void generatorRefusesBadSources();
    void generatorBuildsWithoutTheIconTheme();
};

// Checks the generated install table against the build folder three ways. Every listed file exists
// under exactly its listed name and size, a fixed set of names is listed, and the startup table
// names nine files in a fixed order with their sizes on disk.
void tst_datagen::installTablesMatchTheFilesOnDisk() {
    QSet<QString> names;
    for (const InstalledFile& f : install_table::GeneratedFiles()) {
        // Listed by the folder that holds it, to compare the exact letter case.
        const QFileInfo expected(buildFile(f.name));
        const QStringList onDisk = expected.dir().entryList(QDir::Files);
        QVERIFY2(onDisk.contains(expected.fileName()), qPrintable(f.name));
        // The length the table records must be the file's real size, so a table generated from
        // stale files fails here.
        QCOMPARE(QFileInfo(buildFile(f.name)).size(), f.length);
        names.insert(f.name);
    }
    // This list is a floor, not the whole table: the table may name more files, but each of these
    // must be among them.
    for (const char* n :
         {"File0001.dat", "File0002.dat", "File0003.dat", "File0004.dat", "File0005.dat", "File0006.dat",
          "File0007.dat", "File0009.dat", "preferences.dat", "sc.dat", "NoImage.bmp", "htCon0001.htf",
          "help/index.htm"})
        QVERIFY2(names.contains(QString::fromLatin1(n)), n);

    // Order matters here, not only membership: entry i of the startup table must carry name i of
    // this list.
    const QStringList startupOrder = {"File0001.dat", "File0002.dat", "File0003.dat",    "File0004.dat", "File0005.dat",
                                      "File0006.dat", "File0007.dat", "preferences.dat", "sc.dat"};
    const auto& startup = install_table::StartupTestTable();
    QCOMPARE(startup.size(), startupOrder.size());
    for (int i = 0; i < startup.size(); ++i) {
        QCOMPARE(startup[i].name, startupOrder[i]);
        QCOMPARE(startup[i].length, QFileInfo(buildFile(startup[i].name)).size());
    }
    // Entry 7 is preferences.dat by the order above; its size must equal one PreferencesRecord, so
    // the file holds exactly one record.
    QCOMPARE(startup[7].length, qint64(PreferencesRecord::kLength));
}

// sc.dat must be plain ASCII with CR LF line ends and hold 235 lines, each a named reference
// followed by a numeric one. Two cases of the picker check: in "&lt;&#60;" the first ";" is at 3
// and the search for "&" from index 4 finds 4; in "&nbsp;&#160;" the ";" is at 5 and the search
// skips the "p" at 4 to find 6. In the range check, cell k is lines[k - 1], so cell 13 must end
// "&#161;" (148 + 13) and cell 107 "&#255;".
void tst_datagen::specialCharacterLinesHaveThePickersLayout() {
    const QByteArray bytes = readBuildFile(QStringLiteral("sc.dat"));
    for (const char c : bytes)
        QVERIFY(static_cast<unsigned char>(c) < 0x80);
    QVERIFY(bytes.endsWith("\r\n"));
    // Counting LF and CR LF alike proves every LF is preceded by a CR, so no line ends in a bare
    // LF.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    const QList<QByteArray> lines = scLines();
    QCOMPARE(lines.size(), 235);
    // A named reference of two or more letters or digits, then a decimal one, with nothing before,
    // between or after them; the CR that scLines keeps is chopped before matching.
    static const QRegularExpression layout(QStringLiteral("^&[A-Za-z0-9]{2,};&#[0-9]+;$"));
    // Taken by value because chop changes the line; lines itself keeps the CR for the range check
    // below.
    for (QByteArray line : lines) {
        line.chop(1); // the CR
        QVERIFY2(layout.match(QString::fromLatin1(line)).hasMatch(), line.constData());
        QVERIFY(!line.contains(','));
        // The picker takes the reference from the first "&" at or after the fifth character.
        QCOMPARE(line.indexOf('&', 4), line.indexOf(';') + 1);
    }
    // Cells 13 to 107 run through ISO 8859-1 from 161 to 255.
    for (int k = 13; k <= 107; ++k)
        QVERIFY2(lines[k - 1].endsWith("&#" + QByteArray::number(148 + k) + ";\r"), lines[k - 1].constData());
}

// Each row gives a 1-based cell and the line expected there without its CR. The rows sit at both
// ends of the run from 161 to 255 (cells 13 and 107), on either side of it, and at the last cell,
// 235.
void tst_datagen::specialCharacterCells_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("line");
    QTest::newRow("empty cell") << 1 << "&nbsp;&#160;";
    QTest::newRow("a umlaut") << 2 << "&auml;&#228;";
    QTest::newRow("less than") << 9 << "&lt;&#60;";
    QTest::newRow("double quote") << 12 << "&quot;&#34;";
    QTest::newRow("inverted exclamation") << 13 << "&iexcl;&#161;";
    QTest::newRow("soft hyphen") << 25 << "&shy;&#173;";
    QTest::newRow("y diaeresis") << 107 << "&yuml;&#255;";
    QTest::newRow("Alpha") << 108 << "&Alpha;&#913;";
    QTest::newRow("Omega") << 131 << "&Omega;&#937;";
    QTest::newRow("alpha") << 132 << "&alpha;&#945;";
    QTest::newRow("final sigma") << 149 << "&sigmaf;&#962;";
    QTest::newRow("omega") << 156 << "&omega;&#969;";
    QTest::newRow("theta symbol") << 157 << "&thetasym;&#977;";
    QTest::newRow("minus") << 195 << "&minus;&#8722;";
    QTest::newRow("euro") << 235 << "&euro;&#8364;";
}

// trimmed() removes the CR that scLines leaves; the ASCII-only check in the layout test makes
// fromLatin1 a faithful conversion.
void tst_datagen::specialCharacterCells() {
    QFETCH(int, cell);
    QFETCH(QString, line);
    const QList<QByteArray> lines = scLines();
    // Guards lines[cell - 1], so a short file fails here instead of indexing past the list.
    QVERIFY(lines.size() >= cell);
    QCOMPARE(QString::fromLatin1(lines[cell - 1].trimmed()), line);
}

// width and height are the picture's size in pixels; cells is the number of 24-pixel cells a strip
// holds along its longer side.
void tst_datagen::pixelPicturesStayInsideTheirPictures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("cells"); // 0 for a picture that is no strip
    QTest::newRow("text-format strip") << "File0001.dat" << 410 << 25 << 17;
    QTest::newRow("file/edit strip") << "File0002.dat" << 27 << 242 << 10;
    QTest::newRow("help strip") << "File0003.dat" << 27 << 50 << 2;
    QTest::newRow("window strip") << "File0004.dat" << 27 << 122 << 5;
    QTest::newRow("view-options strip") << "File0005.dat" << 194 << 25 << 8;
    QTest::newRow("placeholder") << "File0006.dat" << 53 << 50 << 0;
    QTest::newRow("small arrow") << "File0007.dat" << 13 << 13 << 0;
    QTest::newRow("Java strip") << "File0009.dat" << 27 << 50 << 2;
}

// Every painted point must lie inside the picture, carry a colour with nothing above the low 24
// bits and appear only once. In a strip it must also lie inside the frame of an existing cell.
// Each cell, or the whole picture when cells is 0, needs at least 20 points.
void tst_datagen::pixelPicturesStayInsideTheirPictures() {
    QFETCH(QString, file);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, cells);
    const QByteArray bytes = readBuildFile(file);
    QCOMPARE(bytes.size() % PointRecord::kLength, 0);
    QList<PointRecord> points = pointsOf(bytes);
    // At least one painted point besides the last record, which is removed next.
    QVERIFY(points.size() >= 2);
    points.removeLast(); // never painted
    // The strip runs along its longer side: "text-format strip" at 410 x 25 is horizontal,
    // "file/edit strip" at 27 x 242 vertical.
    const bool horizontal = width > height;
    // A picture with cells 0 still gets one counter, perCell[0], for its whole point count.
    QList<int> perCell(qMax(cells, 1), 0);
    QSet<QPair<int, int>> seen;
    for (const PointRecord& pt : points) {
        const QString where = QStringLiteral("%1, %2").arg(pt.X).arg(pt.Y);
        QVERIFY2(pt.X >= 0 && pt.X < width && pt.Y >= 0 && pt.Y < height, qPrintable(where));
        QVERIFY2((pt.Color & ~0xFFFFFF) == 0, qPrintable(where));
        QVERIFY2(!seen.contains({pt.X, pt.Y}), qPrintable(where));
        seen.insert({pt.X, pt.Y});
        if (cells == 0) {
            ++perCell[0];
            continue;
        }
        // Inside the 23 x 23 pixels within the frame of its cell: the flat repaint of the frames would
        // wipe out anything on them.
        const int along = horizontal ? pt.X : pt.Y, across = horizontal ? pt.Y : pt.X;
        // Frame lines sit at along 1, 25, 49 and so on, where inFrame is 0. Along 2 gives cell 0
        // at inFrame 1, along 24 gives cell 0 at 23, and along 25 gives cell 1 at 0, which is
        // refused. Along 0 gives (0 - 1) / 24 = 0 with remainder -1, which passes the inFrame
        // test, so along >= 2 is what turns it away. For the 17-cell strip, along 409 gives cell
        // 17 and fails cell < cells.
        const int cell = (along - 1) / 24, inFrame = (along - 1) % 24;
        QVERIFY2(along >= 2 && inFrame != 0 && cell < cells, qPrintable(where));
        // Across the strip, 0 and 24 are the frame, so only 1 to 23 lie inside it.
        QVERIFY2(across >= 1 && across <= 23, qPrintable(where));
        ++perCell[cell];
        // The highlight switches mark a switched-on cell with a box one pixel inside the frame,
        // and remove it again in the background colour: the picture must keep clear of it.
        if (file == QLatin1String("File0005.dat") && cell < 3) {
            // The box lies at 1 and 22 on both axes of the cell's 23 x 23 inside, and only the
            // first three cells of File0005.dat are checked against it. For example, x 1, y 5 and
            // x 5, y 22 are on the box; x 23, y 22 is not.
            const int x = inFrame, y = across;
            const bool onMark = ((x == 1 || x == 22) && y <= 22) || ((y == 1 || y == 22) && x <= 22);
            QVERIFY2(!onMark, qPrintable(where));
        }
    }
    // Each cell must hold at least 20 points, so a drawing that came out almost blank fails with
    // its 1-based cell number.
    for (int i = 0; i < perCell.size(); ++i)
        QVERIFY2(perCell[i] >= 20, qPrintable(QStringLiteral("cell %1 is nearly empty").arg(i + 1)));
}

// The file must be one PreferencesRecord whose only field that depends on the machine is the
// compiler path.
void tst_datagen::preferencesAreTheInstalledDefaults() {
    const QByteArray bytes = readBuildFile(QStringLiteral("preferences.dat"));
    QCOMPARE(bytes.size(), PreferencesRecord::kLength);
    // The compiler's path is the javac on PATH with its links resolved (the alternatives link of a
    // Debian JDK leads to the JDK's own file), blank without one; every other field is the default.
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("javac"));
    // The field's blanks are trimmed before it is compared with the path found on PATH.
    const QString javac = TrimBlanks(PreferencesRecord::decode(bytes).JavacPath);
    if (onPath.isEmpty()) {
        QVERIFY(javac.isEmpty());
    } else {
        // canonicalFilePath resolves every link on the way, so the stored path names the file
        // itself, which the next two checks confirm.
        QCOMPARE(javac, QFileInfo(onPath).canonicalFilePath());
        QVERIFY(!QFileInfo(javac).isSymLink());
        QVERIFY(QFileInfo(javac).isExecutable());
    }
    // Encoding the defaults with the found path and comparing the bytes covers every field in one
    // step. The field checks after it name the settings that must stand at their standard values.
    PreferencesRecord expected = preferences::InstalledDefaults();
    expected.JavacPath = javac;
    QCOMPARE(bytes, expected.encode());
    // Standard editor settings, standard folders, standard image settings.
    const PreferencesRecord r = PreferencesRecord::decode(bytes);
    QCOMPARE(r.UseStandardEditorSettings, vbTrue);
    QCOMPARE(TrimBlanks(r.EditorFontName), kStandardEditorFontName);
    QCOMPARE(r.EditorFontSize, kStandardEditorFontSize);
    QCOMPARE(r.TabulatorCount, kStandardTabulatorCount);
    QCOMPARE(r.UseStandardDataPath, vbTrue);
    QCOMPARE(r.UseOtherDataPath, vbFalse);
    QCOMPARE(r.UseStandardTempPath, vbTrue);
    QCOMPARE(r.UseStandardImageSettings, vbTrue);
    QCOMPARE(r.UseFileBinding, vbFalse);
}

// htCon0001.htf must hold whole ConstructionRecords, at least 30 of them, forming a tree whose
// keys spell the path from the root "aa". Every record needs a header, a caption and a
// description, and sources use CR LF lines. The file must hold both records with an empty source
// and records with one.
void tst_datagen::standardConstructionsAreAWellFormedTree() {
    const QByteArray bytes = readBuildFile(QStringLiteral("htCon0001.htf"));
    QCOMPARE(bytes.size() % ConstructionRecord::kLength, 0);
    const int count = int(bytes.size() / ConstructionRecord::kLength);
    QVERIFY(count >= 30);
    // "aa" followed by one or more pairs of a repeated letter; the backreference makes "aabbcc"
    // match and "aabc" fail.
    static const QRegularExpression keyForm(QStringLiteral("^aa(?:([a-z])\\1)+$"));
    // Maps every key met so far, plus the root "aa" that no record carries, to the number of
    // children it has been given. A record's parent must already be here, so parents precede their
    // children.
    QMap<QString, int> childrenOf{{QStringLiteral("aa"), 0}};
    int sections = 0;
    for (int n = 0; n < count; ++n) {
        const ConstructionRecord r = ConstructionRecord::decode(
            bytes.mid(qsizetype(n) * ConstructionRecord::kLength, ConstructionRecord::kLength));
        const QString key = TrimBlanks(r.NodeKey), parent = TrimBlanks(r.ParentKey);
        const QString where = QStringLiteral("record %1 (%2)").arg(n + 1).arg(key);
        QVERIFY2(keyForm.match(key).hasMatch() && key.size() <= constructions::kMaxKeyLength, qPrintable(where));
        // The parent is the key without its last pair: "aabbcc" has parent "aabb".
        QCOMPARE(parent, key.left(key.size() - 2));
        // Parents come first, and each parent's children take the letter pairs in turn.
        QVERIFY2(childrenOf.contains(parent), qPrintable(where));
        QVERIFY2(!childrenOf.contains(key), qPrintable(where));
        // The post-increment hands out 0 for the first child, 1 for the second, and so on.
        const int index = childrenOf[parent]++;
        QVERIFY2(index < constructions::kMaxChildren, qPrintable(where));
        // Child number 0 takes "aa" and child 1 takes "bb", so the third child of "aabb" must be
        // "aabbcc".
        QCOMPARE(key.right(2), QString(2, QChar(u'a' + index)));
        childrenOf.insert(key, 0);
        QVERIFY2(!TrimBlanks(r.Header).isEmpty() && !TrimBlanks(r.Caption).isEmpty(), qPrintable(where));
        QVERIFY2(!TrimBlanks(r.Description).isEmpty(), qPrintable(where));
        const QString source = TrimBlanks(r.Source);
        // Records with an empty source are counted; the check after the loop needs at least one
        // such record and at least one with a source.
        if (source.isEmpty()) ++sections;
        QVERIFY2(source.count(u'\n') == source.count(QStringLiteral("\r\n")), qPrintable(where)); // CR LF lines
    }
    QVERIFY(sections > 0 && sections < count);
}

// NoImage.bmp must be a BMP with 24 bits per pixel that QImage can read, at least 32 pixels on
// each side.
void tst_datagen::noImageBitmapIs24Bit() {
    const QByteArray bytes = readBuildFile(QStringLiteral("NoImage.bmp"));
    QVERIFY(bytes.startsWith("BM"));
    QVERIFY(bytes.size() > 30);
    // The bits-per-pixel field of the bitmap's info header sits at offset 28 as two little-endian
    // bytes, so 24 is 0x18 then 0x00.
    QCOMPARE(int(bytes[28]) | (int(bytes[29]) << 8), 24);
    QImage image;
    QVERIFY(image.loadFromData(bytes, "BMP"));
    QVERIFY(image.width() >= 32 && image.height() >= 32);
}

// Each row damages one copied source: find is replaced at its first occurrence, or replacement is
// appended when find is empty. The generator's error output must then hold message.
void tst_datagen::generatorRefusesBadSources_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("find"); // empty: append the replacement
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("message");

    // The find keeps the LF on both sides of the line and the replacement leaves one, so the
    // neighbours stay on their own lines and 235 lines become 234.
    QTest::newRow("special characters: one missing") << "special_characters.txt"
                                                     << "\nyuml \u00ff\n"
                                                     << "\n"
                                                     << "lists 234 characters";
    // One line appended to the 235 makes 236.
    QTest::newRow("special characters: one cell too many") << "special_characters.txt"
                                                           << ""
                                                           << "euro \u20ac\n"
                                                           << "lists 236 characters";
    // A one-letter name falls below the two characters the layout of sc.dat needs.
    QTest::newRow("special characters: name too short") << "special_characters.txt"
                                                        << "nbsp U+00A0"
                                                        << "n U+00A0"
                                                        << "expected <entity name>";

    // Each refusal names the construction at fault.
    QString tooLong = QStringLiteral("\n= Long one\nsource: ") + QString(1501, u'x') + u'\n';
    // 1501 is one over the 1500 the message gives for the source field; the help and caption rows
    // below use 751 over 750 and 101 over 100 the same way.
    QTest::newRow("construction source too long")
        << "constructions.txt"
        << "" << tooLong << "\"Long one\": the source is 1501 characters long; its field holds 1500";
    QTest::newRow("construction help too long")
        << "constructions.txt"
        << "" << QStringLiteral("\n= Long help\nhelp: ") + QString(751, u'y') + u'\n'
        << "\"Long help\": the help text is 751 characters long; its field holds 750";
    QTest::newRow("construction caption too long")
        << "constructions.txt"
        << "" << QStringLiteral("\n= Long caption\ncaption: ") + QString(101, u'c') + u'\n'
        << "\"Long caption\": the caption is 101 characters long; its field holds 100";
    // A header line with nothing else; the message is matched without a construction name.
    QTest::newRow("construction header too long")
        << "constructions.txt"
        << "" << QStringLiteral("\n= ") + QString(101, u'h') + u'\n' << "the header is 101 characters long";
    // A line end in the source takes two bytes (CR LF): 749 + 2 + 750 passes the field by one.
    QTest::newRow("construction source too long by its line end")
        << "constructions.txt"
        << ""
        << QStringLiteral("\n= Two lines\nsource:\n    ") + QString(749, u'a') + QStringLiteral("\n    ") +
               QString(750, u'b') + u'\n'
        << "\"Two lines\": the source is 1501 characters long";
    // U+2192 has no Windows-1252 code, so the help text cannot be stored.
    QTest::newRow("construction outside the code page")
        << "constructions.txt"
        << ""
        << "\n= Arrow\nhelp: \u2192 points right\n"
        << "\"Arrow\": the help text holds a character outside Windows-1252";
    // One section with 27 children. Letter pairs "aa" to "zz" cover the first 26, so the 27th has
    // none.
    QString crowded = QStringLiteral("\n= Crowded\n");
    for (int i = 1; i <= 27; ++i)
        crowded += QStringLiteral("== Child %1\nsource: <p>%1</p>\n").arg(i);
    QTest::newRow("construction with 27 children")
        << "constructions.txt"
        << "" << crowded << "\"Child 27\" would be child 27 of its parent; a parent holds at most 26";
    // Added to the sections the copied source already holds, 26 more root sections take the root
    // past 26 children.
    QString crowdedRoot;
    for (int i = 1; i <= 26; ++i)
        crowdedRoot += QStringLiteral("\n= Section %1\n").arg(i);
    QTest::newRow("root with more than 26 sections") << "constructions.txt"
                                                     << "" << crowdedRoot << "a parent holds at most 26";
    // Each heading nests one level deeper and adds one pair to the key. Level 49 has "aa" plus 49
    // pairs, 100 characters, and level 50 has 102.
    QString deep;
    for (int level = 1; level <= 50; ++level)
        deep += QString(level, u'=') + QStringLiteral(" Level %1\n").arg(level);
    QTest::newRow("construction key over 100 characters") << "constructions.txt"
                                                          << "" << deep << "longer than 100 characters";
    // Level 3 straight after level 1 has no parent one level up.
    QTest::newRow("construction level skipped") << "constructions.txt"
                                                << ""
                                                << "\n= Top\n=== Too deep\n"
                                                << "cannot follow";

    // The find must match the table's spacing exactly, because a text that is not found fails the
    // row before the generator runs. Dropping "| draw:bold" leaves the theme icon with no drawing.
    QTest::newRow("pixel table: theme icon without stand-in") << "pixel_pictures.txt"
                                                              << "tango:actions/format-text-bold          | draw:bold"
                                                              << "tango:actions/format-text-bold"
                                                              << "needs a drawing";
    // The reference is renamed to a drawing name the generator does not have.
    QTest::newRow("pixel table: unknown drawing") << "pixel_pictures.txt"
                                                  << "draw:meta-tags"
                                                  << "draw:no-such-drawing"
                                                  << "no drawing is called";
    // Deleting the row of cell 17 leaves the 17-cell strip one row short.
    QTest::newRow("pixel table: a cell missing") << "pixel_pictures.txt"
                                                 << "17 | Insert Meta Tags       | draw:meta-tags"
                                                 << ""
                                                 << "has 17 cells";
}

// Works on a copy of the data folder in a temporary folder, so the damage never reaches the source
// tree. The generator must exit with code 1, name both the fault and the file on standard error,
// and leave no install table behind.
void tst_datagen::generatorRefusesBadSources() {
    QFETCH(QString, file);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QString, message);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString data = tmp.filePath(QStringLiteral("data")), out = tmp.filePath(QStringLiteral("out"));
    QVERIFY(copyTree(QStringLiteral(GW_SOURCE_DIR "/data"), data));
    const QString path = QDir(data).filePath(file);
    QString text = QString::fromUtf8(test_support::ReadFile(path));
    if (find.isEmpty()) {
        text += replacement;
    } else {
        QVERIFY2(text.contains(find), qPrintable(find));
        // Only the first occurrence is replaced, by position; QString::replace(find, replacement)
        // would replace all of them.
        text.replace(text.indexOf(find), find.size(), replacement);
    }
    QVERIFY(test_support::WriteFile(path, text.toUtf8()));

    QProcess datagen;
    const QString table = QDir(out).filePath(QStringLiteral("install_table.cpp"));
    // The arguments are the source folder, the output folder and the path of the install table to
    // write.
    datagen.start(QStringLiteral(GW_BUILD_DIR "/datagen"), {data, out, table});
    // Gives the generator up to 60 seconds; a start that fails or a run that takes longer fails
    // here.
    QVERIFY(datagen.waitForFinished(60000));
    const QString err = QString::fromUtf8(datagen.readAllStandardError());
    QCOMPARE(datagen.exitCode(), 1);
    QVERIFY2(err.contains(message), qPrintable(err));
    QVERIFY2(err.contains(file), qPrintable(err)); // names the source at fault
    // With no table written, a build cannot compile in a table for data that failed.
    QVERIFY(!QFile::exists(table));
}

// Points GW_TANGO_DIR at a folder that is never created, so no theme icon can be found. The
// generator must still succeed, report on standard error what it drew instead, write a complete
// install table and fill every cell of the file/edit strip.
void tst_datagen::generatorBuildsWithoutTheIconTheme() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString out = tmp.filePath(QStringLiteral("out"));
    const QString table = QDir(out).filePath(QStringLiteral("install_table.cpp"));
    QProcess datagen;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("GW_TANGO_DIR"), tmp.filePath(QStringLiteral("no-theme")));
    datagen.setProcessEnvironment(env);
    datagen.start(QStringLiteral(GW_BUILD_DIR "/datagen"), {QStringLiteral(GW_SOURCE_DIR "/data"), out, table});
    QVERIFY(datagen.waitForFinished(60000));
    QCOMPARE(datagen.exitCode(), 0);
    QVERIFY(QString::fromUtf8(datagen.readAllStandardError()).contains(QStringLiteral("drawn as")));

    // The cells that take a theme icon still get a picture: our own drawing.
    const QByteArray generated = test_support::ReadFile(table);
    QVERIFY(generated.contains("StartupTestTable"));
    const QList<PointRecord> points =
        pointsOf(test_support::ReadFile(QDir(out).filePath(QStringLiteral("File0002.dat"))));
    // File0002.dat is the 27 x 242 strip with 10 cells along Y, so cell = (Y - 1) / 24, bounded to
    // 0 to 9. The loop stops one short of the end, skipping the last record as the other pixel
    // test does.
    QList<int> perCell(10, 0);
    for (int i = 0; i + 1 < points.size(); ++i)
        ++perCell[qBound(0, (points[i].Y - 1) / 24, 9)];
    for (int i = 0; i < perCell.size(); ++i)
        QVERIFY2(perCell[i] >= 20, qPrintable(QString::number(i + 1)));
    // Every name in the install table built into this test must also appear, quoted, in the table
    // just generated.
    for (const InstalledFile& f : install_table::GeneratedFiles())
        QVERIFY2(generated.contains(QStringLiteral("\"%1\"").arg(f.name).toLatin1()), qPrintable(f.name));
}

QTEST_GUILESS_MAIN(tst_datagen)
#include "tst_datagen.moc"
