// Finding a construction by key and a phrase in the fields of a construction file.
#include "construction_files.h"
#include "constructions/construction_lookup.h"
#include "test_support.h"

#include <QtTest>

using construction_files::Record;

// Checks the key lookup and the phrase search over one file of five records that holds padded
// fields, a record with an empty key and a repeated key.
class tst_construction_lookup : public QObject {
    Q_OBJECT

    TempProgramFolder prog;
    QString path() const { return prog.filePath(QStringLiteral("htCon0001.htf")); }

private slots:
    void init() {
        // The trailing numbers are record numbers, counted from 1; record 2 has an empty key and
        // counts as deleted, and records 3 and 4 share the key aabb.
        QVERIFY(prog.writeFile(QStringLiteral("htCon0001.htf"),
                               Record("Bold", "  <b>x</b>  ", "aa", " aaaa ", "Strong", "Ärger im Büro") + // 1
                                   Record("Gone", "gone", "aa", "") +                                      // 2
                                   Record("Twice", "first", "aa", "aabb") +                                // 3
                                   Record("Twice", "second", "aa", "aabb") +                               // 4
                                   Record("Last", "<hr>", "aabb", "aabbaa", "Caption here", "end")));      // 5
    }

    void findByKey_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<qint64>("record"); // 0: none
        QTest::addColumn<QString>("source");
        // Stored fields are trimmed: the key " aaaa " is found as "aaaa", and its source comes
        // back without the padding.
        QTest::newRow("trimmed fields") << "aaaa" << qint64(1) << "<b>x</b>";
        // A repeated key yields its first record.
        QTest::newRow("the first of a key") << "aabb" << qint64(3) << "first";
        QTest::newRow("case-sensitive") << "AABB" << qint64(0) << "";
        QTest::newRow("root") << "aa" << qint64(0) << "";
        QTest::newRow("empty key finds no deleted record") << "" << qint64(0) << "";
        // The key given is trimmed as well, so " aabbaa " finds record 5.
        QTest::newRow("last record") << " aabbaa " << qint64(5) << "<hr>";
    }
    void findByKey() {
        QFETCH(QString, key);
        QFETCH(qint64, record);
        QFETCH(QString, source);
        const std::optional<constructions::Construction> c = constructions::FindConstruction(path(), key);
        // No result counts as record 0, so the rows without a match need no separate branch.
        QCOMPARE(c ? c->RecordNumber : 0, record);
        if (c) QCOMPARE(c->Source, source);
    }

    void findByKeyInAMissingFile() {
        QVERIFY(!constructions::FindConstruction(prog.filePath(QStringLiteral("none.htf")), QStringLiteral("aaaa")));
    }

    void findPhrase_data() {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("hit"); // 0: none
        // Unlike the key lookup, the phrase is matched against the fields as stored, blanks
        // included, so "  <b>" and "Bold  " both hit record 1.
        QTest::newRow("source as stored, blanks included") << "  <b>" << true << qint64(1) << qint64(1);
        QTest::newRow("into the padding") << "Bold  " << true << qint64(1) << qint64(1);
        // Each field is searched on its own; a phrase running from the end of one field into the
        // next does not match.
        QTest::newRow("across two fields") << "BoldStrong" << false << qint64(1) << qint64(0);
        // With matchCase off, case folding covers letters outside ASCII; with it on, "ärger"
        // misses "Ärger".
        QTest::newRow("letters outside ASCII, any case") << "ärger IM bÜRO" << false << qint64(1) << qint64(1);
        QTest::newRow("letters outside ASCII, match case") << "ärger" << true << qint64(1) << qint64(0);
        QTest::newRow("deleted records are passed over") << "gone" << false << qint64(1) << qint64(0);
        // from is the record number the search starts at: from 4 skips record 3 and finds the
        // second Twice.
        QTest::newRow("from a later record") << "twice" << false << qint64(4) << qint64(4);
        QTest::newRow("a caption") << "caption HERE" << false << qint64(1) << qint64(5);
        // An empty phrase matches the first record from 'from' onwards that has a key, so record
        // 2, whose key is empty, is skipped and record 3 is the hit.
        QTest::newRow("empty matches a record with a key") << "" << false << qint64(2) << qint64(3);
        QTest::newRow("past the end") << "" << false << qint64(6) << qint64(0);
        // A character the file cannot hold can match nothing.
        QTest::newRow("a character the file cannot hold")
            << QString::fromUtf8("\u4e2d") << false << qint64(1) << qint64(0);
    }
    void findPhrase() {
        QFETCH(QString, phrase);
        QFETCH(bool, matchCase);
        QFETCH(qint64, from);
        QFETCH(qint64, hit);
        constructions::PhraseSearch s;
        s.phrase = phrase;
        s.matchCase = matchCase;
        s.from = from;
        const std::optional<constructions::PhraseHit> h = constructions::FindPhrase(path(), s);
        QCOMPARE(h ? h->RecordNumber : 0, hit);
        if (hit == 5) {
            QCOMPARE(h->NodeKey, QStringLiteral("aabbaa"));
            QCOMPARE(h->ParentKey, QStringLiteral("aabb"));
        }
    }

    // The search lets its caller run events between blocks of records, and stops when told.
    void betweenStopsTheSearch() {
        QByteArray many;
        // 601 records make the search run in at least two blocks, so the between callback is
        // called more than once.
        for (int i = 0; i < 600; ++i)
            many += Record("Filler", "<p>", "aa", QStringLiteral("aa%1").arg(i));
        many += Record("Needle", "<p>", "aa", "needle");
        QVERIFY(prog.writeFile(QStringLiteral("htCon0001.htf"), many));
        int calls = 0;
        constructions::PhraseSearch s;
        s.phrase = QStringLiteral("needle");
        // between returns false on its second call, which must stop the search with no hit even
        // though the needle is in the file.
        s.between = [&] { return ++calls < 2; };
        QVERIFY(!constructions::FindPhrase(path(), s));
        QCOMPARE(calls, 2);
        s.between = [&] { return true; };
        // With a callback that always goes on, the needle is found as record 601.
        QCOMPARE(constructions::FindPhrase(path(), s)->RecordNumber, qint64(601));
    }
};

QTEST_MAIN(tst_construction_lookup)
#include "tst_construction_lookup.moc"
