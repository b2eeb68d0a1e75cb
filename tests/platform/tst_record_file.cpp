// Fixed-length record files and their field codecs.
#include "platform/record_file.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// n records of length 4: "A000", "B111", ...
QByteArray records(int n) {
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += QByteArray(1, char('A' + i)) + QByteArray(3, char('0' + i));
    return out;
}

} // namespace

class tst_record_file : public QObject {
    Q_OBJECT

private slots:
    // The count rounds length / record length to the nearest whole, a half going to the even
    // neighbour: 5/10 = 0.5 gives 0, 15/10 = 1.5 gives 2, 25/10 = 2.5 gives 2, 35/10 = 3.5 gives
    // 4.
    void recordCount_data() {
        QTest::addColumn<qint64>("length");
        QTest::addColumn<qint64>("count");
        QTest::newRow("empty") << qint64(0) << qint64(0);
        QTest::newRow("0.5 records") << qint64(5) << qint64(0);
        QTest::newRow("0.6 records") << qint64(6) << qint64(1);
        QTest::newRow("exactly 1") << qint64(10) << qint64(1);
        QTest::newRow("1.4 records") << qint64(14) << qint64(1);
        QTest::newRow("1.5 records") << qint64(15) << qint64(2);
        QTest::newRow("2.5 records") << qint64(25) << qint64(2);
        QTest::newRow("3.5 records") << qint64(35) << qint64(4);
        // 40,000,005 bytes are 4,000,000.5 records: the half again goes to the even count,
        // 4,000,000.
        QTest::newRow("large file") << qint64(10) * 4000000 + 5 << qint64(4000000);
    }
    void recordCount() {
        QFETCH(qint64, length);
        QFETCH(qint64, count);
        QCOMPARE(RecordCount(length, 10), count);
    }

    // Reading record n of a file of the given bytes (records of 4 bytes).
    void read_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("expected");
        // Records are numbered from 1; record 0 and any past the count fail and leave a message in
        // errorString().
        QTest::newRow("first") << records(3) << 1 << true << QByteArray("A000");
        QTest::newRow("last") << records(3) << 3 << true << QByteArray("C222");
        QTest::newRow("record 0") << records(3) << 0 << false << QByteArray();
        QTest::newRow("past the end") << records(3) << 4 << false << QByteArray();
        // Eleven bytes are 2.75 records, which rounds to 3: record 3 exists and its missing fourth
        // byte reads as a blank.
        QTest::newRow("short last record is blank-padded") << records(2) + "C22" << 3 << true << QByteArray("C22 ");
        // 2.25 and 2.5 records count as 2: the stub of a third is not a record.
        QTest::newRow("quarter record beyond the count") << records(2) + "C" << 3 << false << QByteArray();
        // Ten bytes are 2.5 records, rounded to the even 2, so record 3 does not exist although
        // two of its bytes are there.
        QTest::newRow("half record beyond the count") << records(2) + "C2" << 3 << false << QByteArray();
        QTest::newRow("empty file") << QByteArray() << 1 << false << QByteArray();
    }
    void read() {
        QFETCH(QByteArray, file);
        QFETCH(int, n);
        QFETCH(bool, ok);
        QFETCH(QByteArray, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.dat"));
        QVERIFY(test_support::WriteFile(path, file));
        RecordFile f(path, 4);
        QVERIFY(f.open(RecordFile::Mode::Read));
        QByteArray rec = "untouched";
        QCOMPARE(f.read(n, rec), ok);
        if (ok)
            QCOMPARE(rec, expected);
        else
            QVERIFY(!f.errorString().isEmpty());
    }

    // A run of records in one read: as many as the file holds, the last one cut short padded with blanks.
    void readRun_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("n");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("all") << records(3) << 1 << 3 << records(3);
        QTest::newRow("from the second") << records(3) << 2 << 2 << QByteArray("B111C222");
        // Asking for more records than remain is no failure: the run stops at the file's end, here
        // after records 2 and 3.
        QTest::newRow("more asked than there are") << records(3) << 2 << 10 << QByteArray("B111C222");
        // Unlike read(), which counts 2.5 records as 2, the run takes the half record "C2" at the
        // end and pads it with two blanks to "C2  ".
        QTest::newRow("short last record") << records(2) + "C2" << 1 << 3 << records(2) + "C2  ";
        // A run starting past the end still succeeds, with an empty result that replaces the
        // preset text.
        QTest::newRow("past the end") << records(2) << 3 << 1 << QByteArray();
    }
    void readRun() {
        QFETCH(QByteArray, file);
        QFETCH(int, first);
        QFETCH(int, n);
        QFETCH(QByteArray, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.dat"));
        QVERIFY(test_support::WriteFile(path, file));
        RecordFile f(path, 4);
        QVERIFY(f.open(RecordFile::Mode::Read));
        QByteArray run = "untouched";
        QVERIFY(f.readRun(first, n, run));
        QCOMPARE(run, expected);
    }

    // A FIFO in a record file's place is refused at once instead of blocking the open.
    void fifoIsNoRecordFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.dat"));
        // A FIFO stands where the record file would be; opening one for reading would wait for a
        // writer, so the open must fail at once, with the path in its message.
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        RecordFile f(path, 4);
        QVERIFY(!f.open(RecordFile::Mode::Read));
        QVERIFY(f.errorString().contains(path));
        QString error;
        QVERIFY(RecordFile::readAll(path, 4, &error).isEmpty());
        QVERIFY(!error.isEmpty());
    }

    void writeReplacesAndAppends() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("w.dat"));
        QVERIFY(test_support::WriteFile(path, records(2)));
        RecordFile f(path, 4);
        QVERIFY(f.open(RecordFile::Mode::ReadWrite));
        // Writing record 2 overwrites it in place; writing record count() + 1 appends a new one
        // and raises the count from 2 to 3.
        QVERIFY(f.write(2, "XXXX"));
        QVERIFY(f.write(f.count() + 1, "YYYY"));
        QCOMPARE(f.count(), qint64(3));
        // Record 0 is refused, and so is a record longer than the 4 bytes the file was opened
        // with.
        QVERIFY(!f.write(0, "ZZZZ"));
        QVERIFY(!f.write(1, "TOO LONG"));
        f.close();
        // After close() the bytes on disk are record 1 unchanged, then the overwritten and the
        // appended record.
        QCOMPARE(test_support::ReadFile(path), QByteArray("A000XXXXYYYY"));
    }

    void readWriteOpenCreatesAMissingFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("new.dat"));
        RecordFile f(path, 4);
        // Opening for read and write creates a file that is missing, with no records yet.
        QVERIFY(f.open(RecordFile::Mode::ReadWrite));
        QCOMPARE(f.count(), qint64(0));
        QVERIFY(f.write(1, "ABCD"));
        f.close();
        QCOMPARE(test_support::ReadFile(path), QByteArray("ABCD"));
        RecordFile missing(dir.filePath(QStringLiteral("none.dat")), 4);
        // Opening for reading only does not create it, and fails with a message.
        QVERIFY(!missing.open(RecordFile::Mode::Read));
        QVERIFY(!missing.errorString().isEmpty());
    }

    void readAll_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<QByteArray>>("expected");
        QTest::newRow("whole records") << records(2) << QList<QByteArray>{"A000", "B111"};
        QTest::newRow("empty") << QByteArray() << QList<QByteArray>{};
        // readAll counts records as RecordCount does: 2.5 records give two and drop the half, 2.75
        // give three, the last padded with a blank.
        QTest::newRow("2.5 records: the half is dropped") << records(2) + "C2" << QList<QByteArray>{"A000", "B111"};
        QTest::newRow("2.75 records: the rest is padded")
            << records(2) + "C22" << QList<QByteArray>{"A000", "B111", "C22 "};
    }
    void readAll() {
        QFETCH(QByteArray, file);
        QFETCH(QList<QByteArray>, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.dat"));
        QVERIFY(test_support::WriteFile(path, file));
        QString error;
        QCOMPARE(RecordFile::readAll(path, 4, &error), expected);
        QVERIFY(error.isEmpty());
    }

    void readAllOfAMissingFile() {
        QTemporaryDir dir;
        QString error;
        QVERIFY(RecordFile::readAll(dir.filePath(QStringLiteral("none.dat")), 4, &error).isEmpty());
        QVERIFY(!error.isEmpty());
    }

    void writeAllAtomic() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("all.dat"));
        QVERIFY(test_support::WriteFile(path, records(3)));
        QString error;
        // The new contents replace the old ones whole, here three records by two.
        QVERIFY(RecordFile::writeAllAtomic(path, {"1111", "2222"}, 4, &error));
        QCOMPARE(test_support::ReadFile(path), QByteArray("11112222"));
        // A record of the wrong length is refused before anything is replaced.
        QVERIFY(!RecordFile::writeAllAtomic(path, {"3333", "44"}, 4, &error));
        QCOMPARE(test_support::ReadFile(path), QByteArray("11112222"));
        // Neither the success nor the refusal leaves a second file, such as a temporary one, in
        // the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("all.dat")});
    }

    // The messages name the file exactly, though its folder's name holds "%1" and "%2".
    void messagesNameTheFileExactly() {
        QTemporaryDir dir;
        // QString::arg fills in %1 and %2 markers, so a message that passed the path through a
        // further arg() call would alter it; the exact comparisons below catch that.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("x%1y%2")));
        const QString path = dir.filePath(QStringLiteral("x%1y%2/r.dat"));
        QVERIFY(test_support::WriteFile(path, records(3)));
        RecordFile f(path, 4);
        QVERIFY(f.open(RecordFile::Mode::Read));
        QByteArray rec;
        QVERIFY(!f.read(4, rec));
        QCOMPARE(f.errorString(), path + QStringLiteral(": record 4 does not exist"));
        QString error;
        QVERIFY(!RecordFile::writeAllAtomic(path, {"1111", "22"}, 4, &error));
        // A record of the wrong length is reported with the record length the file expects.
        QCOMPARE(error, path + QStringLiteral(": a record is not 4 bytes long"));
    }

    void failedWriteAllKeepsTheOldFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("all.dat"));
        QVERIFY(test_support::WriteFile(path, records(3)));
        QString error;
        {
            // The blocker is scoped to this block, so the checks after the brace run once it is
            // gone.
            test_support::WriteBlocker blocked(dir.path());
            QVERIFY(!RecordFile::writeAllAtomic(path, {"1111", "2222"}, 4, &error));
        }
        QVERIFY(!error.isEmpty());
        // The failed write leaves the old records and no other file in the folder.
        QCOMPARE(test_support::ReadFile(path), records(3));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("all.dat")});
    }

    void integerFields() {
        RecordWriter w(11);
        w.int16(0, -1);
        w.int16(2, 0x1234);
        w.int32(4, -2);
        w.byte(8, 0xFE);
        // Fields are little-endian: -1 as ff ff, 0x1234 as 34 12, -2 as fe ff ff ff, and bytes 9
        // and 10, never written, hold blanks.
        QCOMPARE(w.bytes(), QByteArray::fromHex("ffff3412feffffff") + "\xfe  ");
        const RecordReader r(w.bytes());
        QCOMPARE(r.int16(0), int16_t(-1));
        QCOMPARE(r.int16(2), int16_t(0x1234));
        QCOMPARE(r.int32(4), int32_t(-2));
        QCOMPARE(r.byte(8), uint8_t(0xFE));
        // Past the record's end a field reads as 0 rather than beyond the buffer.
        QCOMPARE(r.int16(10), int16_t(0));
        QCOMPARE(r.int32(8), int32_t(0));
        QCOMPARE(r.byte(11), uint8_t(0));
    }

    void textField_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("trimmed");
        // text(2, 6, ...) pads the value with blanks to six bytes or cuts it to six; the writer's
        // bytes 0-1 and 8-9 stay blanks.
        QTest::newRow("padded") << "ab" << QByteArray("ab    ") << "ab";
        QTest::newRow("exact") << "abcdef" << QByteArray("abcdef") << "abcdef";
        QTest::newRow("cut") << "abcdefgh" << QByteArray("abcdef") << "abcdef";
        QTest::newRow("empty") << "" << QByteArray("      ") << "";
        // Leading blanks are stored as given, but trimmedText strips them along with the trailing
        // padding.
        QTest::newRow("leading blanks kept when stored") << "  x" << QByteArray("  x   ") << "x";
        // Characters are stored in Windows-1252, one byte each: the euro sign as 0x80, é as 0xe9.
        QTest::newRow("code page") << QStringLiteral("\u20ACé") << QByteArray("\x80\xe9    ")
                                   << QStringLiteral("\u20ACé");
        // Only the blank U+0020 is trimmed; tabs at either end survive.
        QTest::newRow("tab is not a blank") << "\tx\t" << QByteArray("\tx\t   ") << "\tx\t";
    }
    void textField() {
        QFETCH(QString, value);
        QFETCH(QByteArray, stored);
        QFETCH(QString, trimmed);
        RecordWriter w(10);
        w.text(2, 6, value);
        QCOMPARE(w.bytes(), QByteArray("  ") + stored + QByteArray("  "));
        const RecordReader r(w.bytes());
        QCOMPARE(r.trimmedText(2, 6), trimmed);
        QCOMPARE(r.text(2, 6).size(), 6);
    }

    // A text that Windows-1252 cannot hold is never stored with "?" in its place: the writer fails, its
    // record is empty, and neither kind of record file write takes it.
    void unstorableTextFailsTheRecord() {
        RecordWriter w(4);
        QVERIFY(w.text(0, 1, QStringLiteral("o")));
        QVERIFY(w.ok());
        // Omega and the CJK character have no Windows-1252 byte, so the field fails and the writer
        // stays failed.
        QVERIFY(!w.text(1, 3, QStringLiteral("\u03a9\u4e2d\u03a9")));
        QVERIFY(!w.ok());
        // unstorable() names each unstorable character once, in order: the repeated Omega appears
        // once.
        QCOMPARE(w.unstorable(), QStringLiteral("\u03a9\u4e2d"));
        QVERIFY(w.text(0, 1, QStringLiteral("a"))); // a later good field does not mend the record
        QVERIFY(w.bytes().isEmpty());

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rec.dat"));
        QVERIFY(test_support::WriteFile(path, records(2)));
        {
            RecordFile f(path, 4);
            QVERIFY(f.open(RecordFile::Mode::ReadWrite));
            // Both overwriting record 1 and appending record 3 refuse the empty bytes of the
            // failed writer.
            QVERIFY(!f.write(1, w.bytes()));
            QVERIFY(!f.write(3, w.bytes()));
            QVERIFY2(f.errorString().contains(QStringLiteral("cannot be stored")), qPrintable(f.errorString()));
        }
        QString error;
        // The atomic write refuses the whole set for the one failed record, and the file keeps its
        // two old records.
        QVERIFY(!RecordFile::writeAllAtomic(path, {records(1), w.bytes()}, 4, &error));
        QVERIFY2(error.contains(QStringLiteral("cannot be stored")), qPrintable(error));
        QCOMPARE(test_support::ReadFile(path), records(2));
    }

    // A reader may be made from a temporary (a record just read); under the sanitizers a reader that
    // kept a reference to it would read freed memory here.
    void readerOfATemporary() {
        const RecordReader r(QByteArray::fromHex("0100") + QByteArray(4096, 'x'));
        // The bytes 01 00 are little-endian 1; the text field starts right after them.
        QCOMPARE(r.int16(0), int16_t(1));
        QCOMPARE(r.text(2, 3), QStringLiteral("xxx"));
    }

    void trimBlanks_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("both ends") << "  a b  "
                                   << "a b";
        QTest::newRow("only blanks") << "    "
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
        // Only blanks are trimmed: tabs, CR and LF stay, even beside the blank.
        QTest::newRow("tabs and line ends stay") << "\t a \r\n"
                                                 << "\t a \r\n";
        // A non-breaking space is not a blank either: only the trailing U+0020 goes.
        QTest::newRow("non-breaking space stays") << QStringLiteral("\u00A0a ") << QStringLiteral("\u00A0a");
    }
    void trimBlanks() {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(TrimBlanks(in), out);
    }
};

QTEST_MAIN(tst_record_file)
#include "tst_record_file.moc"
