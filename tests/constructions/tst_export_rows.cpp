// The rows that the export appends for one construction record, and the files it refuses to write into.
#include "constructions/construction_record.h"
#include "constructions/export_rows.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace constructions;

// Both types are registered so they can be columns of the data-driven tests and read back with
// QFETCH.
Q_DECLARE_METATYPE(ExportSeparator)
Q_DECLARE_METATYPE(ExportColumns)

namespace {

// The keys are fixed because the rows below use only Header, Source, Caption and Description.
QByteArray record(const QString& header, const QString& source, const QString& caption, const QString& description) {
    ConstructionRecord r;
    r.Header = header;
    r.Source = source;
    r.Caption = caption;
    r.Description = description;
    r.ParentKey = QStringLiteral("aa");
    r.NodeKey = QStringLiteral("aabb");
    return r.encode();
}

// Pads with blanks to the given width, e.g. "Bold" to 100 gives 4 letters and 96 blanks, the width
// a Header keeps in an exported row.
QByteArray padded(const QByteArray& text, int width) {
    return text + QByteArray(width - text.size(), ' ');
}

} // namespace

class tst_export_rows : public QObject {
    Q_OBJECT
private slots:
    void separatorBytes_data() {
        QTest::addColumn<ExportSeparator>("choice");
        QTest::addColumn<QByteArray>("own");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("comma and tab") << ExportSeparator::CommaAndTab << QByteArray("x") << QByteArray(",\t");
        QTest::newRow("tab") << ExportSeparator::Tab << QByteArray("x") << QByteArray("\t");
        QTest::newRow("next line") << ExportSeparator::NextLine << QByteArray("x") << QByteArray("\r\n");
        QTest::newRow("own, as typed") << ExportSeparator::Own << QByteArray(" ;\xA7 ") << QByteArray(" ;\xA7 ");
        // The own separator is ignored for the fixed choices ("x" never appears), and for Own it
        // is returned byte for byte, even when empty.
        QTest::newRow("own, empty") << ExportSeparator::Own << QByteArray() << QByteArray();
    }
    void separatorBytes() {
        QFETCH(ExportSeparator, choice);
        QFETCH(QByteArray, own);
        QFETCH(QByteArray, expected);
        QCOMPARE(ExportSeparatorBytes(choice, own), expected);
    }

    // Every column choice with every separator: the chosen columns in their fixed order, each followed by
    // the separator, then CR LF and an empty line.
    void rows_data() {
        QTest::addColumn<ExportColumns>("columns");
        QTest::addColumn<QByteArray>("separator");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray header = padded("Bold", 100);
        const QByteArray separators[] = {",\t", "\t", "\r\n", "##", ""};
        const char* separatorNames[] = {"comma+tab", "tab", "next line", "own", "own empty"};
        // Bits 1, 2, 4 and 8 pick Header, Source, Caption and Description, so masks 1 to 15 cover
        // every choice with at least one column; mask 5, for example, gives the padded Header, the
        // separator, "Bold type", the separator, then CR LF twice.
        for (int mask = 1; mask < 16; ++mask) {
            const ExportColumns columns{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0};
            for (int s = 0; s < 5; ++s) {
                const QByteArray& sep = separators[s];
                QByteArray row;
                if (columns.Header) row += header + sep;
                // The Source keeps its inner CR LF; only the blanks around it are dropped.
                if (columns.Source) row += QByteArray("<b>\r\n</b>") + sep;
                if (columns.Caption) row += QByteArray("Bold type") + sep;
                if (columns.Description) row += QByteArray("Makes text bold.") + sep;
                QTest::addRow("columns %d%d%d%d, %s", int(columns.Header), int(columns.Source), int(columns.Caption),
                              int(columns.Description), separatorNames[s])
                    << columns << sep << row + "\r\n\r\n";
            }
        }
    }
    void rows() {
        QFETCH(ExportColumns, columns);
        QFETCH(QByteArray, separator);
        QFETCH(QByteArray, expected);
        // Blanks around the fields: the Header keeps its padding, the other fields are trimmed.
        const QByteArray r = record(QStringLiteral("Bold"), QStringLiteral("  <b>\r\n</b>  "),
                                    QStringLiteral(" Bold type "), QStringLiteral("Makes text bold.   "));
        QCOMPARE(ExportRow(r, columns, separator), expected);
    }

    void emptyAndShortRecords_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("expected");
        // A blanked (deleted) record is written like any other: 100 blanks for the Header, empty columns.
        ConstructionRecord blank;
        blank.Caption = QStringLiteral("kept caption");
        QTest::newRow("blanked record") << blank.encode() << padded("", 100) + "\t\tkept caption\t\t\r\n\r\n";
        // A record cut short by the end of the file counts as padded with blanks.
        QTest::newRow("cut short") << QByteArray("Head") + QByteArray(96, ' ') + "<p>"
                                   << padded("Head", 100) + "\t<p>\t\t\t\r\n\r\n";
        // Windows-1252 bytes pass through unchanged.
        QTest::newRow("code page bytes") << record(QStringLiteral("\u20AC"), QStringLiteral("\u00E4"), QString(),
                                                   QString())
                                         << padded("\x80", 100) + "\t\xE4\t\t\t\r\n\r\n";
    }
    void emptyAndShortRecords() {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, expected);
        // A default ExportColumns writes all four columns, as the expected rows show: four fields,
        // each followed by a tab.
        QCOMPARE(ExportRow(stored, ExportColumns{}, QByteArray("\t")), expected);
    }

    // Names match whole and in any case: a known name with an extra suffix, or with a prefix, is
    // not refused.
    void programDataFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::newRow("standard constructions") << "htCon0001.htf" << true;
        QTest::newRow("self-built constructions") << "htCon0002.htf" << true;
        QTest::newRow("quickbar") << "htCon0003.htf" << true;
        QTest::newRow("work file") << "htCon.htf" << true;
        QTest::newRow("other case") << "HTCON0002.HTF" << true;
        QTest::newRow("preferences") << "preferences.dat" << true;
        QTest::newRow("special characters") << "sc.dat" << true;
        QTest::newRow("text file") << "export.txt" << false;
        QTest::newRow("similar name") << "htCon0002.htf.txt" << false;
        QTest::newRow("other dat") << "mysc.dat" << false;
    }
    void programDataFiles() {
        QFETCH(QString, name);
        QFETCH(bool, refused);
        QTemporaryDir dir;
        // The file is not made here, so only its path decides.
        QCOMPARE(IsProgramDataFile(dir.filePath(name)), refused);
    }

    // A link named export.txt that points to preferences.dat is refused, so the check follows the
    // link to its target and does not judge by the link's own name.
    void linkToDataFileRefused() {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("preferences.dat")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(QFile::link(f.fileName(), dir.filePath(QStringLiteral("export.txt"))));
        QVERIFY(IsProgramDataFile(dir.filePath(QStringLiteral("export.txt"))));
    }
};

// No widgets are needed here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_export_rows)
#include "tst_export_rows.moc"
