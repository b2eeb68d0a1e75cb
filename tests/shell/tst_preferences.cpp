// The preferences record on disk, the writer's normalisations, reading and writing preferences.dat.
#include "platform/folders.h"
#include "platform/record_file.h"
#include "shell/preferences.h"
#include "test_support.h"

#include <QRandomGenerator>
#include <QtTest>
#include <functional>

// Registers the record with Qt's meta-type system so that normalise_data can put whole records
// into QTest data columns and normalise can fetch them back with QFETCH.
Q_DECLARE_METATYPE(PreferencesRecord)

namespace {

// Pads with blanks up to `width` and never shortens, so these texts compare equal to what decode
// returns for a full-width field.
QString padded(const char* text, int width) {
    return QString::fromLatin1(text).leftJustified(width, u' ');
}

// Every field holds a value no other field holds, texts as a read gives them (padded to their widths).
PreferencesRecord distinctRecord() {
    // Each value carries its field's number in a high byte and a marker in a low byte. For
    // example, field 3 is 0x0A0B0C03 and field 7 is 0x07A0. A field that is written or read at a
    // wrong offset or width therefore picks up a neighbour's bytes and no longer compares equal.
    PreferencesRecord r;
    r.UseStandardImageSettings = 0x01A0;
    r.UseOwnImageSettings = 0x02A0;
    r.ThumbnailHeightIndex = 0x0A0B0C03;
    r.ThumbnailWidthIndex = 0x0A0B0C04;
    r.ShowThumbnailNames = 0xB5;
    r.ShowThumbnailFrames = 0xB6;
    r.UseStandardBrowser = 0x07A0;
    r.UseOtherPreviewer = 0x08A0;
    r.OtherPreviewerPath = padded("T9", 500);
    r.SelectionFrameColor = 0xBA;
    r.UseStandardAppFont = 0x0BA0;
    r.UseCustomListFontSize = 0x0CA0;
    r.UseStandardDataPath = 0x0DA0;
    r.UseOtherDataPath = 0x0EA0;
    r.OtherDataPath = padded("T15", 500);
    r.ListFontSizeIndex = 0x0A0B0C10;
    r.ShowStartWindow = 0x11A0;
    r.ReservedFlag = 0x12A0;
    r.LockTreeRedraw = 0x13A0;
    r.UseStandardEditorSettings = 0x14A0;
    r.EditorFontName = padded("T21", 500);
    r.EditorFontSize = 0x16A0;
    r.TabulatorCount = 0x17A0;
    r.UseStandardTempPath = 0x18A0;
    r.OtherTempPath = padded("T25", 500);
    r.UseFileBinding = 0x1AA0;
    r.FileBindingExtension = padded("T27", 10);
    r.FileBindingApplication = padded("T28", 500);
    r.JavacPath = padded("T29", 500);
    r.AppletViewerPath = padded("T30", 500);
    return r;
}

// The byte form of `padded`: the expected contents of a text field on disk, blank-padded to its
// fixed width.
QByteArray text(const char* t, int width) {
    return QByteArray(t).leftJustified(width, ' ');
}

} // namespace

// A record as reading gives it back: values the dialog does not offer read as its defaults.
PreferencesRecord readBack(PreferencesRecord r) {
    // Callers compare ReadPreferences results with this, because reading applies the same
    // fallbacks and so does not return a record such as distinctRecord unchanged.
    preferences::FallBackToOffered(r);
    return r;
}

class tst_preferences : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test, so the global Prefs and other shared state never carry over from one
    // test to the next.
    void init() {
        test_support::ScriptAllSeams();
        test_support::ResetSharedState();
    }

    void fieldOffsets_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("expected");
        // Each row gives a field's start offset and its stored bytes. Integers are little-endian,
        // so 0x01A0 is stored as a0 01 and 0x0A0B0C03 as 03 0c 0b 0a. The offsets also show the
        // layout is packed, with one-byte fields followed directly by the next field: 12, 13, 14
        // and 518, 519.
        const auto hex = [](const char* h) { return QByteArray::fromHex(h); };
        QTest::newRow("UseStandardImageSettings") << 0 << hex("a001");
        QTest::newRow("UseOwnImageSettings") << 2 << hex("a002");
        QTest::newRow("ThumbnailHeightIndex") << 4 << hex("030c0b0a");
        QTest::newRow("ThumbnailWidthIndex") << 8 << hex("040c0b0a");
        QTest::newRow("ShowThumbnailNames") << 12 << hex("b5");
        QTest::newRow("ShowThumbnailFrames") << 13 << hex("b6");
        QTest::newRow("UseStandardBrowser") << 14 << hex("a007");
        QTest::newRow("UseOtherPreviewer") << 16 << hex("a008");
        QTest::newRow("OtherPreviewerPath") << 18 << text("T9", 500);
        QTest::newRow("SelectionFrameColor") << 518 << hex("ba");
        QTest::newRow("UseStandardAppFont") << 519 << hex("a00b");
        QTest::newRow("UseCustomListFontSize") << 521 << hex("a00c");
        QTest::newRow("UseStandardDataPath") << 523 << hex("a00d");
        QTest::newRow("UseOtherDataPath") << 525 << hex("a00e");
        QTest::newRow("OtherDataPath") << 527 << text("T15", 500);
        QTest::newRow("ListFontSizeIndex") << 1027 << hex("100c0b0a");
        QTest::newRow("ShowStartWindow") << 1031 << hex("a011");
        QTest::newRow("ReservedFlag") << 1033 << hex("a012");
        QTest::newRow("LockTreeRedraw") << 1035 << hex("a013");
        QTest::newRow("UseStandardEditorSettings") << 1037 << hex("a014");
        QTest::newRow("EditorFontName") << 1039 << text("T21", 500);
        QTest::newRow("EditorFontSize") << 1539 << hex("a016");
        QTest::newRow("TabulatorCount") << 1541 << hex("a017");
        QTest::newRow("UseStandardTempPath") << 1543 << hex("a018");
        QTest::newRow("OtherTempPath") << 1545 << text("T25", 500);
        QTest::newRow("UseFileBinding") << 2045 << hex("a01a");
        QTest::newRow("FileBindingExtension") << 2047 << text("T27", 10);
        QTest::newRow("FileBindingApplication") << 2057 << text("T28", 500);
        QTest::newRow("JavacPath") << 2557 << text("T29", 500);
        QTest::newRow("AppletViewerPath") << 3057 << text("T30", 500);
    }
    void fieldOffsets() {
        QFETCH(int, offset);
        QFETCH(QByteArray, expected);
        // The 30 widths add up to 3557: five 500-byte texts, for example, take 2500 of them, and
        // the extension takes 10.
        const QByteArray bytes = distinctRecord().encode();
        QCOMPARE(bytes.size(), 3557);
        QCOMPARE(bytes.mid(offset, expected.size()), expected);
    }

    // Each field is read from where it is written: with every value distinct, a field read from the
    // wrong place or with the wrong width would not come back.
    void decodeOfEncodeGivesTheRecordBack() {
        const PreferencesRecord r = distinctRecord();
        // This relies on PreferencesRecord's operator== comparing every field.
        QVERIFY(PreferencesRecord::decode(r.encode()) == r);
    }

    // The 30 fields cover the record without gaps: any 3557 bytes survive a decode and an encode.
    void encodeOfDecodeKeepsEveryByte() {
        // The seed is fixed, so the same bytes come up on every run. Random values in the flag,
        // index and text fields must all come back unchanged. This shows that decode by itself
        // applies no fallbacks or trimming and that text bytes of any value are kept.
        QByteArray bytes(PreferencesRecord::kLength, Qt::Uninitialized);
        QRandomGenerator rng(1109);
        for (char& c : bytes)
            c = static_cast<char>(rng.bounded(256));
        QCOMPARE(PreferencesRecord::decode(bytes).encode(), bytes);
    }

    void storedForms_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("expected");
        const auto hex = [](const char* h) { return QByteArray::fromHex(h); };
        // vbTrue is stored as ffff, which is the 16-bit -1, while the one-byte flags store 1 and 0
        // as given.
        QTest::newRow("True is FF FF") << 0 << hex("ffff");
        QTest::newRow("False is 00 00") << 2 << hex("0000");
        QTest::newRow("byte flag set is 01") << 12 << hex("01");
        QTest::newRow("byte flag clear is 00") << 13 << hex("00");
        // These four bytes cover SelectionFrameColor (03), UseStandardAppFont (ff ff) and the
        // first byte of UseCustomListFontSize (00). They confirm that no padding is placed after a
        // one-byte field.
        QTest::newRow("518 followed directly by 519") << 518 << hex("03ffff00");
        // These rows read back what InstalledDefaults sets for the editor: Courier New, 10 points
        // and 4 tabs.
        QTest::newRow("standard font name") << 1039 << text("Courier New", 500);
        QTest::newRow("standard font size") << 1539 << hex("0a00");
        QTest::newRow("standard tab count") << 1541 << hex("0400");
        // The 12-letter extension keeps its first 10 letters, and "app" starts right after them at
        // 2057, padded with a blank. The cut therefore never runs into the next field.
        QTest::newRow("long extension cut to 10") << 2047 << QByteArray("abcdefghijapp ");
        // The 600-character path keeps 500 'j's, and the next field, which holds "a", begins at
        // 3057.
        QTest::newRow("over-long text cut to its width") << 2557 << (QByteArray(500, 'j') + "a");
    }
    void storedForms() {
        QFETCH(int, offset);
        QFETCH(QByteArray, expected);
        // Starting from the installed defaults fills every field with a value that can be stored,
        // so only the edits below vary.
        PreferencesRecord r = preferences::InstalledDefaults();
        r.UseStandardImageSettings = vbTrue;
        r.UseOwnImageSettings = vbFalse;
        r.ShowThumbnailNames = 1;
        r.ShowThumbnailFrames = 0;
        r.SelectionFrameColor = 3;
        r.UseStandardAppFont = vbTrue;
        r.UseCustomListFontSize = vbFalse;
        r.FileBindingExtension = QStringLiteral("abcdefghijkl");
        r.FileBindingApplication = QStringLiteral("app");
        r.JavacPath = QString(600, u'j');
        r.AppletViewerPath = QStringLiteral("a");
        QCOMPARE(r.encode().mid(offset, expected.size()), expected);
    }

    void longExtensionReadsBackCut() {
        // A default-constructed record is enough here, because only the extension's width is being
        // tested.
        PreferencesRecord r;
        r.FileBindingExtension = QStringLiteral("abcdefghijkl");
        // Ten letters fill the field exactly, so the decoded text has no trailing blanks.
        QCOMPARE(PreferencesRecord::decode(r.encode()).FileBindingExtension, QStringLiteral("abcdefghij"));
    }

    void normalise_data() {
        QTest::addColumn<PreferencesRecord>("input");
        QTest::addColumn<PreferencesRecord>("expected");
        using Edit = std::function<void(PreferencesRecord&)>;
        // Both sides start from InstalledDefaults, so each row only lists the fields an edit
        // touches. An empty `out` means Normalise must give the installed defaults back byte for
        // byte.
        const auto row = [](const char* name, const Edit& in, const Edit& out) {
            PreferencesRecord a = preferences::InstalledDefaults();
            in(a);
            PreferencesRecord b = preferences::InstalledDefaults();
            out(b);
            QTest::newRow(name) << a << b;
        };
        row(
            "installed defaults stay as they are", [](auto&) {}, [](auto&) {});
        row(
            "blank data path with the other folder chosen stores the standard folder",
            [](auto& r) {
                // A blank other path with the other folder chosen switches both flags back to the
                // standard folder.
                r.UseStandardDataPath = vbFalse;
                r.UseOtherDataPath = vbTrue;
                r.OtherDataPath = QStringLiteral("   ");
            },
            [](auto& r) {
                r.UseStandardDataPath = vbTrue;
                r.UseOtherDataPath = vbFalse;
            });
        row(
            "a data path keeps the other folder",
            [](auto& r) {
                r.UseStandardDataPath = vbFalse;
                r.UseOtherDataPath = vbTrue;
                // Here the path is not blank, so the flags stay and the path only loses its outer
                // blanks.
                r.OtherDataPath = QStringLiteral(" /home/u/data ");
            },
            [](auto& r) {
                r.UseStandardDataPath = vbFalse;
                r.UseOtherDataPath = vbTrue;
                r.OtherDataPath = QStringLiteral("/home/u/data");
            });
        row(
            "blank temporary path stores the standard temporary folder",
            [](auto& r) {
                r.UseStandardTempPath = vbFalse;
                r.OtherTempPath = QStringLiteral("  ");
            },
            [](auto& r) { r.UseStandardTempPath = vbTrue; });
        row(
            "a temporary path keeps the other temporary folder",
            [](auto& r) {
                r.UseStandardTempPath = vbFalse;
                r.OtherTempPath = QStringLiteral("/tmp/x");
            },
            [](auto& r) {
                r.UseStandardTempPath = vbFalse;
                r.OtherTempPath = QStringLiteral("/tmp/x");
            });
        row(
            "without a file binding its texts are blank",
            [](auto& r) {
                // With the binding off, the extension and application texts must encode the same
                // as in the installed defaults, not as "php".
                r.UseFileBinding = vbFalse;
                r.FileBindingExtension = QStringLiteral("php");
                r.FileBindingApplication = QStringLiteral("/usr/bin/php");
            },
            [](auto&) {});
        row(
            "a file binding keeps its texts",
            [](auto& r) {
                r.UseFileBinding = vbTrue;
                r.FileBindingExtension = QStringLiteral(" php ");
                r.FileBindingApplication = QStringLiteral("/usr/bin/php");
            },
            [](auto& r) {
                r.UseFileBinding = vbTrue;
                r.FileBindingExtension = QStringLiteral("php");
                r.FileBindingApplication = QStringLiteral("/usr/bin/php");
            });
        row(
            "standard editor settings store Courier New, 10 and 4",
            [](auto& r) {
                // Standard editor settings overwrite any own font name, size and tab count with
                // the installed ones.
                r.UseStandardEditorSettings = vbTrue;
                r.EditorFontName = QStringLiteral("Arial");
                r.EditorFontSize = 14;
                r.TabulatorCount = 8;
            },
            [](auto&) {});
        row(
            "own editor settings are kept",
            [](auto& r) {
                r.UseStandardEditorSettings = vbFalse;
                r.EditorFontName = QStringLiteral("Arial");
                r.EditorFontSize = 14;
                r.TabulatorCount = 8;
            },
            [](auto& r) {
                r.UseStandardEditorSettings = vbFalse;
                r.EditorFontName = QStringLiteral("Arial");
                r.EditorFontSize = 14;
                r.TabulatorCount = 8;
            });
        row(
            "standard image settings clear the two image flags",
            [](auto& r) {
                // The expected side is the installed defaults, so with standard image settings on,
                // both thumbnail flags must encode as they do there.
                r.UseStandardImageSettings = vbTrue;
                r.ShowThumbnailNames = 1;
                r.ShowThumbnailFrames = 1;
            },
            [](auto&) {});
        row(
            "own image settings keep the two image flags",
            [](auto& r) {
                r.UseStandardImageSettings = vbFalse;
                r.UseOwnImageSettings = vbTrue;
                r.ShowThumbnailNames = 1;
                r.ShowThumbnailFrames = 1;
            },
            [](auto& r) {
                r.UseStandardImageSettings = vbFalse;
                r.UseOwnImageSettings = vbTrue;
                r.ShowThumbnailNames = 1;
                r.ShowThumbnailFrames = 1;
            });
        row(
            "texts lose their outer blanks and the reserved flag is 0",
            [](auto& r) {
                r.JavacPath = QStringLiteral("  /opt/jdk/bin/javac  ");
                r.OtherPreviewerPath = QStringLiteral(" /usr/bin/lynx");
                // Any ReservedFlag value is written as the installed one, even when nothing else
                // in the record changes.
                r.ReservedFlag = 7;
            },
            [](auto& r) {
                r.JavacPath = QStringLiteral("/opt/jdk/bin/javac");
                r.OtherPreviewerPath = QStringLiteral("/usr/bin/lynx");
            });
    }
    void normalise() {
        QFETCH(PreferencesRecord, input);
        QFETCH(PreferencesRecord, expected);
        preferences::Normalise(input);
        // The comparison is made on encoded bytes because encode pads texts. As a result, "x" and
        // "x  " would compare equal here.
        QCOMPARE(input.encode(), expected.encode());
        // This checks the trim on the field itself, since the byte comparison above cannot see
        // trailing blanks.
        QCOMPARE(input.JavacPath, TrimBlanks(input.JavacPath));
    }

    void writeThenReadGivesEveryValueBack_data() {
        QTest::addColumn<QByteArray>("oldFile");
        // An empty array means no file is written first, so the program folder's installed
        // preferences.dat stays in place.
        QTest::newRow("over the installed file") << QByteArray();
        // The size check below shows that writing replaces the old file entirely. A 5000-byte file
        // does not keep its tail past 3557.
        QTest::newRow("over a damaged longer file") << QByteArray(5000, 'x');
        QTest::newRow("over a damaged shorter file") << QByteArray(10, 'x');
    }
    void writeThenReadGivesEveryValueBack() {
        QFETCH(QByteArray, oldFile);
        TempProgramFolder prog;
        if (!oldFile.isEmpty()) QVERIFY(prog.writeFile(QStringLiteral("preferences.dat"), oldFile));
        Prefs = distinctRecord();
        QString error;
        QVERIFY2(preferences::WritePreferences(&error), qPrintable(error));
        QCOMPARE(QFileInfo(preferences::FilePath()).size(), qint64(3557));
        // The file holds exactly the encoding of Prefs as set, with its texts padded to their
        // widths.
        QCOMPARE(prog.readFile(QStringLiteral("preferences.dat")), distinctRecord().encode());
        // Prefs is cleared first, so every value compared below must come from the file.
        Prefs = PreferencesRecord{};
        QVERIFY(preferences::ReadPreferences(&error));
        QVERIFY(Prefs == readBack(distinctRecord()));
    }

    void failedWriteKeepsTheOldFile() {
        TempProgramFolder prog;
        const QByteArray before = prog.readFile(QStringLiteral("preferences.dat"));
        // The test folder starts with an installed file of exactly one record.
        QCOMPARE(before.size(), 3557);
        Prefs = distinctRecord();
        QString error;
        {
            // The blocker only lasts for this scope, so the file can be read again once the write
            // has failed.
            test_support::WriteBlocker blocked(prog.path());
            QVERIFY(!preferences::WritePreferences(&error));
        }
        QVERIFY(!error.isEmpty());
        QCOMPARE(prog.readFile(QStringLiteral("preferences.dat")), before);
        const QStringList left = QDir(prog.path()).entryList(QDir::Files);
        // The folder must still hold only preferences.dat, with no half-written or temporary file
        // left beside it.
        QCOMPARE(left, QStringList{QStringLiteral("preferences.dat")});
    }

    // A text field with a character Windows-1252 lacks is never written with "?" for it (a folder
    // "/tmp/data-?mega" is another folder): nothing is written and the error names the characters.
    void unstorableTextIsNotWritten_data() {
        QTest::addColumn<int>("field");
        // The eight indexes match the eight entries of `texts` below, one for each text field of
        // the record.
        for (int field = 0; field < 8; ++field)
            QTest::addRow("text field %d", field) << field;
    }
    void unstorableTextIsNotWritten() {
        QFETCH(int, field);
        TempProgramFolder prog;
        const QByteArray before = prog.readFile(QStringLiteral("preferences.dat"));
        Prefs = preferences::InstalledDefaults();
        // Pointers into the global Prefs let one row put the same text into whichever field it
        // names.
        QString* texts[] = {&Prefs.OtherPreviewerPath, &Prefs.OtherDataPath,        &Prefs.EditorFontName,
                            &Prefs.OtherTempPath,      &Prefs.FileBindingExtension, &Prefs.FileBindingApplication,
                            &Prefs.JavacPath,          &Prefs.AppletViewerPath};
        *texts[field] = QStringLiteral("/d-\u03a9mega"); // within the narrowest field
        // U+03A9 has no Windows-1252 form. The path is 8 characters long, so it also fits the
        // 10-character extension field.
        QCOMPARE(preferences::UnstorableCharacters(Prefs), QStringLiteral("\u03a9"));
        QString error;
        QVERIFY(!preferences::WritePreferences(&error));
        // The error must quote the unstorable characters, here as "Ω".
        QVERIFY2(error.contains(QStringLiteral("\"\u03a9\"")), qPrintable(error));
        QCOMPARE(prog.readFile(QStringLiteral("preferences.dat")), before);
    }

    // Values the Properties dialog does not offer read as its defaults.
    void wildValuesReadAsTheDialogsDefaults_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("wild");
        QTest::addColumn<QByteArray>("read"); // the field as read back, encoded
        // These lambdas copy the value's bytes in host order. On a little-endian host, that
        // matches the file's layout shown in fieldOffsets_data.
        const auto i16 = [](int16_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
        const auto i32 = [](int32_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
        // The font size falls back to 10 when it is too large or zero, while 24 is kept.
        QTest::newRow("editor font of 32767 points") << 1539 << i16(32767) << i16(10);
        QTest::newRow("editor font of 0 points") << 1539 << i16(0) << i16(10);
        QTest::newRow("an offered size stays") << 1539 << i16(24) << i16(24);
        // The tab count falls back to 4 when negative, but a count of 3000 is kept.
        QTest::newRow("negative tab count") << 1541 << i16(-5) << i16(4);
        QTest::newRow("a tab count of 3000 stays") << 1541 << i16(3000) << i16(3000);
        // The thumbnail indexes, frame colour and list size index all fall back to 0 outside their
        // ranges, for example 9, -1, 200 and 70000.
        QTest::newRow("thumbnail height index 9") << 4 << i32(9) << i32(0);
        QTest::newRow("thumbnail width index -1") << 8 << i32(-1) << i32(0);
        QTest::newRow("frame colour 200") << 518 << QByteArray(1, char(200)) << QByteArray(1, '\0');
        QTest::newRow("list size index 70000") << 1027 << i32(70000) << i32(0);
    }
    void wildValuesReadAsTheDialogsDefaults() {
        QFETCH(int, offset);
        QFETCH(QByteArray, wild);
        QFETCH(QByteArray, read);
        TempProgramFolder prog;
        QByteArray bytes = preferences::InstalledDefaults().encode();
        // The file is valid except for one field, so any change seen after reading comes from that
        // field alone.
        bytes.replace(offset, wild.size(), wild);
        QVERIFY(prog.writeFile(QStringLiteral("preferences.dat"), bytes));
        QVERIFY(preferences::ReadPreferences());
        // Prefs is encoded again and only that field's bytes are compared, so the check does not
        // depend on how the other fields are read.
        QCOMPARE(Prefs.encode().mid(offset, read.size()), read);
    }

    void readOfAFileThatIsNotOneRecord_data() {
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("readable");
        QTest::newRow("missing") << false << 0 << false;
        QTest::newRow("empty") << true << 0 << false;
        QTest::newRow("one byte short") << true << 3556 << false;
        QTest::newRow("longer than one record") << true << 4000 << true;
    }
    void readOfAFileThatIsNotOneRecord() {
        QFETCH(bool, present);
        QFETCH(int, length);
        QFETCH(bool, readable);
        TempProgramFolder prog;
        // Removing the file covers the missing case. Present rows write their own file next.
        QFile::remove(preferences::FilePath());
        if (present) {
            // Passing true to leftJustified cuts the record to `length`, or pads it with 'z' bytes
            // up to `length`. For example, 3556 drops the last byte, and 4000 adds 443 'z' bytes
            // after a full record.
            QByteArray bytes = distinctRecord().encode().leftJustified(length, 'z', true);
            QVERIFY(prog.writeFile(QStringLiteral("preferences.dat"), bytes));
        }
        // Prefs is given known contents first, so that a failed read can be shown to leave them
        // untouched.
        Prefs = preferences::InstalledDefaults();
        const QByteArray before = Prefs.encode();
        QString error;
        QCOMPARE(preferences::ReadPreferences(&error), readable);
        if (readable) {
            // In a longer file, the bytes after the first 3557 are ignored.
            QVERIFY(Prefs == readBack(distinctRecord()));
        } else {
            QVERIFY(!error.isEmpty());
            // A failed read must set the error text and leave Prefs byte for byte as before.
            QCOMPARE(Prefs.encode(), before);
        }
    }

    void dataFolder_data() {
        QTest::addColumn<int>("useOther");
        QTest::addColumn<QString>("otherPath");
        QTest::addColumn<bool>("expectOther");
        // Only -1 selects the other folder, and its path is returned without its outer blanks. A
        // value of 1 or a blank path falls back to the program folder.
        QTest::newRow("other folder chosen") << -1 << QStringLiteral("  /srv/gw data  ") << true;
        QTest::newRow("standard folder chosen") << 0 << QStringLiteral("/srv/gw data") << false;
        QTest::newRow("a true value other than -1") << 1 << QStringLiteral("/srv/gw data") << false;
        QTest::newRow("other folder chosen but blank") << -1 << QStringLiteral("   ") << false;
    }
    void dataFolder() {
        QFETCH(int, useOther);
        QFETCH(QString, otherPath);
        QFETCH(bool, expectOther);
        TempProgramFolder prog;
        PreferencesRecord r = preferences::InstalledDefaults();
        r.UseOtherDataPath = static_cast<int16_t>(useOther);
        r.OtherDataPath = otherPath;
        QVERIFY(prog.writeFile(QStringLiteral("preferences.dat"), r.encode()));
        // Clearing Prefs shows that DataFolder reads the file itself.
        Prefs = PreferencesRecord{}; // the folder comes from the file, not from memory
        QCOMPARE(preferences::DataFolder(), expectOther ? QStringLiteral("/srv/gw data") : prog.path());
        // After DataFolder returns, Prefs holds the flag exactly as the file stored it, 1
        // included.
        QCOMPARE(Prefs.UseOtherDataPath, static_cast<int16_t>(useOther));
    }
};

// This macro supplies main and creates the application object the tests need before running each
// slot.
QTEST_MAIN(tst_preferences)
#include "tst_preferences.moc"
