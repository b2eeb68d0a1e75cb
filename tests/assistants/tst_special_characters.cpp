// The special-characters table and grid: the cell under a point (the grid's edges and outside it), the
// two codes of a line, reading a cell's line from sc.dat, and the installed sc.dat decoding cell by cell
// to the character the picture shows.
#include "assistants/special_characters.h"
#include "fifo_watchdog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace sc = special_characters;

namespace {

// The characters the picture shows, cell 1 to 235, written out independently of sc.dat.
QList<char32_t> PicturedCharacters() {
    QList<char32_t> out;
    out << 0xA0; // cell 1: the empty cell
    for (char32_t c : {U'ä', U'Ä', U'ö', U'Ö', U'ü', U'Ü', U'ß', U'<', U'>', U'&', U'"'})
        out << c;
    for (char32_t c = 161; c <= 255; ++c)
        out << c;
    for (char32_t c = 0x391; c <= 0x3A9; ++c)
        if (c != 0x3A2) out << c; // no capital final sigma
    for (char32_t c = 0x3B1; c <= 0x3C9; ++c)
        out << c;
    const std::u32string rest = U"ϑϒϖ•…′‾⁄♠♣♥♦℘ℑℜ™ℵ←↑→↓↔↵⇐⇑⇒⇓⇔∀∂∃∅∇∈∉∋∏∑−∗√∝∞∠∧∨∩∪∫∴∼≅≈≠≡≤≥⊂⊄⊆⊇⊕⊗⊥⋅–—‘’‚“”„†‡‰‹›€";
    for (char32_t c : rest)
        out << c;
    return out;
}

QString InstalledTable() {
    return QStringLiteral(GW_BUILD_DIR "/sc.dat");
}

} // namespace

class tst_special_characters : public QObject {
    Q_OBJECT

private slots:
    void cellAt_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("cell");
        QTest::newRow("top left") << 0.0 << 0.0 << 1;
        QTest::newRow("last pixel of cell 1") << 35.0 << 31.0 << 1;
        QTest::newRow("first pixel of cell 2") << 36.0 << 0.0 << 2;
        QTest::newRow("fraction dropped") << 71.9 << 31.9 << 2;
        QTest::newRow("end of row 0") << 539.0 << 0.0 << 15;
        QTest::newRow("start of row 1") << 0.0 << 32.0 << 16;
        QTest::newRow("cell 235 first pixel") << 324.0 << 480.0 << 235;
        QTest::newRow("cell 235 last pixel") << 359.0 << 511.0 << 235;
        QTest::newRow("row 15, column 10") << 360.0 << 480.0 << 0;
        QTest::newRow("row 15, column 14") << 539.0 << 511.0 << 0;
        QTest::newRow("right of the grid") << 540.0 << 0.0 << 0;
        QTest::newRow("far right on row 0") << 600.0 << 0.0 << 0;
        QTest::newRow("below the grid") << 0.0 << 512.0 << 0;
        QTest::newRow("left of the grid") << -1.0 << 5.0 << 0;
        QTest::newRow("above the grid") << 5.0 << -0.5 << 0;
    }
    void cellAt() {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, cell);
        QCOMPARE(sc::CellAt(x, y), cell);
        if (cell) {
            QVERIFY(x >= sc::CellLeft(cell) && x < sc::CellLeft(cell) + sc::kCellWidth);
            QVERIFY(y >= sc::CellTop(cell) && y < sc::CellTop(cell) + sc::kCellHeight);
        }
    }

    void zeroSizedCellsHitNothing() {
        QCOMPARE(sc::CellAt(10, 10, 0, 32), 0);
        QCOMPARE(sc::CellAt(10, 10, 36, 0), 0);
        QCOMPARE(sc::CellAt(10, 10, -36, 32), 0);
    }

    void parseLine_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reference");
        QTest::newRow("lt") << "&lt;&#60;"
                            << "&lt;"
                            << "&#60;";
        QTest::newRow("long name") << "&thetasym;&#977;"
                                   << "&thetasym;"
                                   << "&#977;";
        QTest::newRow("name only") << "&amp;"
                                   << "&amp;"
                                   << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        QTest::newRow("no semicolon") << "garbage"
                                      << ""
                                      << "";
    }
    void parseLine() {
        QFETCH(QString, line);
        QFETCH(QString, name);
        QFETCH(QString, reference);
        const sc::CellCodes c = sc::ParseCodesLine(line);
        QCOMPARE(c.entityName, name);
        QCOMPARE(c.numericReference, reference);
    }

    void readsTheCellsLine() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sc.dat"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("&nbsp;&#160;\r\n&auml;&#228;\r\n&lt;&#60;\r\n");
        f.close();
        QCOMPARE(sc::ReadCellCodes(path, 2).entityName, QStringLiteral("&auml;"));
        QCOMPARE(sc::ReadCellCodes(path, 3).numericReference, QStringLiteral("&#60;"));
        // A file shorter than the cell number leaves its last line's codes.
        QCOMPARE(sc::ReadCellCodes(path, 200).entityName, QStringLiteral("&lt;"));
        QCOMPARE(sc::ReadCellCodes(dir.filePath(QStringLiteral("missing.dat")), 2).entityName, QString());
    }

    // What is no table is refused at once with a reason, and gives empty codes: a named pipe (which
    // would keep the open waiting for a writer), a folder, and a file far larger than 235 short lines
    // can need, even when it begins like the table.
    void refusesWhatIsNoTable_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "pipe";
        QTest::newRow("folder") << "folder";
        QTest::newRow("far too large") << "large";
    }
    void refusesWhatIsNoTable() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sc.dat"));
        std::unique_ptr<FifoWatchdog> fifo;
        if (kind == "pipe") {
            fifo = std::make_unique<FifoWatchdog>(path);
            QVERIFY(fifo->made());
        } else if (kind == "folder") {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sc.dat")));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("&lt;&#60;\r\n").repeated(7000));
        }
        QElapsedTimer clock;
        clock.start();
        QStringList lines{QStringLiteral("old")};
        QString error;
        QVERIFY(!sc::ReadTable(path, 0, lines, &error));
        QVERIFY(lines.isEmpty());
        QVERIFY(!error.isEmpty());
        QCOMPARE(sc::ReadCellCodes(path, 1).entityName, QString());
        error.clear();
        QCOMPARE(sc::DrawCharacterPicture(path, &error).size(), QSize(540, 512));
        QVERIFY(!error.isEmpty());
        QVERIFY2(clock.elapsed() < FifoWatchdog::kReleaseAfterMs / 2, "waited for a writer");
    }

    void decodeReference() {
        QCOMPARE(sc::DecodeReference(QStringLiteral("&#60;")), QStringLiteral("<"));
        QCOMPARE(sc::DecodeReference(QStringLiteral("&#x20AC;")), QStringLiteral("€"));
        QCOMPARE(sc::DecodeReference(QStringLiteral("&lt;")), QString());
        QCOMPARE(sc::DecodeReference(QStringLiteral("&#55296;")), QString()); // a lone surrogate
    }

    // Every line of the installed table: a name of at least four characters with its "&" and ";",
    // followed by the reference of exactly the character the picture shows in that cell.
    void installedTableMatchesThePicture() {
        const QList<char32_t> pictured = PicturedCharacters();
        QCOMPARE(pictured.size(), sc::kCellCount);
        QFile f(InstalledTable());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        QCOMPARE(lines.size(), sc::kCellCount + 1);
        QVERIFY(lines.last().isEmpty());
        for (int cell = 1; cell <= sc::kCellCount; ++cell) {
            const QString line = QString::fromLatin1(lines[cell - 1]).chopped(1);
            const sc::CellCodes c = sc::ReadCellCodes(InstalledTable(), cell);
            QVERIFY2(c.entityName.size() >= 4 && c.entityName.startsWith(u'&'), qPrintable(line));
            QCOMPARE(c.entityName + c.numericReference, line);
            const QString ch = sc::DecodeReference(c.numericReference);
            QCOMPARE(ch.toUcs4().value(0), uint(pictured[cell - 1]));
        }
    }

    void pictureShowsEachCell() {
        const QImage img = sc::DrawCharacterPicture(InstalledTable());
        QCOMPARE(img.size(), QSize(540, 512));
        const auto darkPixels = [&img](int cell) {
            int n = 0;
            for (int y = sc::CellTop(cell) + 1; y < sc::CellTop(cell) + sc::kCellHeight; ++y)
                for (int x = sc::CellLeft(cell) + 1; x < sc::CellLeft(cell) + sc::kCellWidth; ++x)
                    if (qGray(img.pixel(x, y)) < 128) ++n;
            return n;
        };
        QCOMPARE(darkPixels(1), 0);  // no-break space
        QCOMPARE(darkPixels(25), 0); // soft hyphen
        for (int cell : {2, 9, 13, 107, 108, 156, 157, 235})
            QVERIFY2(darkPixels(cell) > 0, qPrintable(QString::number(cell)));
        // A missing table gives an empty grid rather than a failure.
        const QImage blank = sc::DrawCharacterPicture(QStringLiteral("/nonexistent/sc.dat"));
        QCOMPARE(blank.size(), QSize(540, 512));
    }
};

QTEST_MAIN(tst_special_characters)
#include "tst_special_characters.moc"
