// Keys, compaction, record writers and the index of the construction files.
#include "constructions/construction_lookup.h"
#include "constructions/construction_store.h"
#include "constructions/construction_trees.h"
#include "constructions/quickbar_entries.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/record_file.h"
#include "shell/preferences.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

#include <csignal>
#include <memory>
#include <sys/resource.h>

using namespace constructions;
using Status = NodeKeyResult::Status;

// Registered so that QFETCH can carry these enum types in data rows.
Q_DECLARE_METATYPE(Status)
Q_DECLARE_METATYPE(QuickbarAddResult)

namespace {

// Header, caption and description are made from the trimmed key, while the key itself keeps its
// blanks: con(" aacc") gives the header "H aacc" and the key " aacc".
QByteArray con(const QString& nodeKey, const QString& parentKey = QStringLiteral("aa"), const QString& source = {}) {
    ConstructionRecord r;
    r.Header = QStringLiteral("H ") + TrimBlanks(nodeKey);
    r.Source = source;
    r.Caption = QStringLiteral("C ") + TrimBlanks(nodeKey);
    r.Description = QStringLiteral("D ") + TrimBlanks(nodeKey);
    r.ParentKey = parentKey;
    r.NodeKey = nodeKey;
    return r.encode();
}

// A record as the builder's delete leaves it: everything blank but the caption.
QByteArray blanked(const QString& caption) {
    ConstructionRecord r;
    r.Caption = caption;
    return r.encode();
}

QByteArray qb(const QString& key) {
    return QuickbarKeyRecord{key}.encode();
}

// An empty string stands for a deleted record, blanked with the caption "gone"; every other string
// becomes a record under the root aa.
QList<QByteArray> cons(const QStringList& keys) {
    QList<QByteArray> out;
    for (const QString& k : keys)
        out.append(k.isEmpty() ? blanked(QStringLiteral("gone")) : con(k));
    return out;
}

QList<QByteArray> qbs(const QStringList& keys) {
    QList<QByteArray> out;
    for (const QString& k : keys)
        out.append(qb(k));
    return out;
}

// A failed check here marks the test as failed but returns only from this helper.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(f.write(bytes), bytes.size());
}

void writeRecords(const QString& path, const QList<QByteArray>& records) {
    writeFile(path, records.join());
}

// An unreadable file yields a marker text, so that comparing it with expected bytes fails instead
// of matching an empty result.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Keys come back trimmed, one for each record that RecordFile::readAll returns, in file order.
QStringList constructionKeys(const QString& path) {
    QStringList keys;
    for (const QByteArray& r : RecordFile::readAll(path, ConstructionRecord::kLength))
        keys << TrimBlanks(ConstructionRecord::decode(r).NodeKey);
    return keys;
}

QStringList quickbarKeys(const QString& path) {
    QStringList keys;
    for (const QByteArray& r : RecordFile::readAll(path, QuickbarKeyRecord::kLength))
        keys << TrimBlanks(QuickbarKeyRecord::decode(r).NodeKey);
    return keys;
}

// Lowers the largest file this process may write, so that a rewrite fails part way as on a full disk;
// works for every user, the superuser included.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // SIGXFSZ is ignored first; otherwise going over the limit would end the process instead
        // of making the write fail with an error.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lowered = old_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Puts back the old limit and the old signal disposition, in the reverse order of setting
    // them.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    // Not copyable, since two owners would restore the same saved state twice.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

} // namespace

// Each test runs in a new temporary folder that becomes the program folder, with default
// preferences written there so that the data folder resolves to that same folder.
class tst_construction_store : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;

    QString folder() const { return dir_->path(); }
    QString path(const char* name) const { return folders::Join(folder(), QString::fromLatin1(name)); }
    // The self-built construction file, which the store writes.
    QString selfBuilt() const { return path("htCon0002.htf"); }
    // The quickbar key file, which the store also writes.
    QString quickbar() const { return path("htCon0003.htf"); }

private slots:
    void init() {
        // A program folder whose name holds "%1": the messages name its files exactly all the same.
        dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/x%1y%2%3-XXXXXX"));
        QVERIFY(dir_->isValid());
        folders::SetProgramFolder(folder());
        preferences::ResetForTests();
        // The installed defaults are written into the folder; the next check confirms that the
        // data folder, and so the store's files, resolve to it.
        Prefs = preferences::InstalledDefaults();
        QVERIFY(preferences::WritePreferences());
        QCOMPARE(preferences::DataFolder(), folder());
    }
    void cleanup() {
        // Owner rights are given back first, because failedRewriteLeavesFilesWhole makes the
        // folder read-only, and the folder could not be removed without them.
        QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        dir_.reset();
    }

    void newNodeKey_data() {
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<Status>("status");
        QTest::addColumn<QString>("key");

        // A parent of 98 characters leaves room for one more pair within a 100-character key; a
        // parent of 100 characters leaves none.
        const QString full98 = QStringLiteral("aa").repeated(49);
        const QString full100 = QStringLiteral("aa").repeated(50);
        QStringList all26, first25;
        // all26 takes every pair from aaaa to aazz under the root; first25 leaves only aazz free.
        for (char c = 'a'; c <= 'z'; ++c)
            all26 << QStringLiteral("aa") + QChar(c) + QChar(c);
        first25 = all26.mid(0, 25);

        // A new key is the parent followed by the first free doubled letter, starting at aa, so
        // the root aa gets aaaa first.
        QTest::newRow("missing file") << false << QStringList{} << "aa" << Status::Ok << "aaaa";
        QTest::newRow("file of no records") << true << QStringList{} << "aa" << Status::Ok << "aaaa";
        // The lowest free pair wins, so the gap at aabb is used before aadd.
        QTest::newRow("gap reused") << true << QStringList{"aaaa", "aacc"} << "aa" << Status::Ok << "aabb";
        // Only direct children of aabb count: aabbaa takes aa, so aabbbb comes next, while deeper
        // keys and children of other parents are ignored.
        QTest::newRow("other levels and parents do not count")
            << true << QStringList{"aabb", "aabbaabb", "aaccbb", "aabbaa"} << "aabb" << Status::Ok << "aabbbb";
        // Keys are compared case-sensitively, so a stored aaAA does not take aaaa.
        QTest::newRow("case differs: candidate free") << true << QStringList{"aaAA"} << "aa" << Status::Ok << "aaaa";
        QTest::newRow("stored with blanks still taken")
            << true << QStringList{"  aaaa", "aabb  "} << "aa" << Status::Ok << "aacc";
        QTest::newRow("parent key trimmed") << true << QStringList{"aabbaa"} << "  aabb " << Status::Ok << "aabbbb";
        QTest::newRow("last pair free") << true << first25 << "aa" << Status::Ok << "aazz";
        // With all 26 pairs taken the status is Full, and the key holds the text "<.NOKEY.>".
        QTest::newRow("26 children") << true << all26 << "aa" << Status::Full << "<.NOKEY.>";
        QTest::newRow("key of 100 characters fits") << true << QStringList{} << full98 << Status::Ok << full98 + "aa";
        QTest::newRow("key over 100 characters refused") << true << QStringList{} << full100 << Status::TooLong << "";
    }
    void newNodeKey() {
        QFETCH(bool, fileExists);
        QFETCH(QStringList, stored);
        QFETCH(QString, parent);
        QFETCH(Status, status);
        QFETCH(QString, key);
        // The standard file in the same folder holds keys too; only the self-built file counts.
        writeRecords(path("htCon0001.htf"), cons({"aaaa", "aabb", "aacc"}));
        if (fileExists) writeRecords(selfBuilt(), cons(stored));

        const NodeKeyResult r = NewNodeKey(parent);
        QCOMPARE(r.status, status);
        QCOMPARE(r.key, key);
        // Only Failed and TooLong come with an error message.
        QCOMPARE(r.error.isEmpty(), status == Status::Ok || status == Status::Full);
    }

    void newNodeKey_unreadableFileFails() {
        // A folder bearing the file's name cannot be read as a file, so the read fails.
        QVERIFY(QDir(folder()).mkdir(QStringLiteral("htCon0002.htf")));
        const NodeKeyResult r = NewNodeKey(QStringLiteral("aa"));
        QCOMPARE(r.status, Status::Failed);
        QVERIFY(r.key.isEmpty());
        QVERIFY(!r.error.isEmpty());
    }

    void compaction_data() {
        QTest::addColumn<bool>("filesExist");
        QTest::addColumn<QStringList>("constructions"); // "" is a blanked record
        QTest::addColumn<QStringList>("quickbarKeys");
        QTest::addColumn<QStringList>("keptConstructions");
        QTest::addColumn<QStringList>("keptQuickbar");

        // The blanked record is dropped from the self-built file, and the records kept stay in
        // their order.
        QTest::newRow("blanked record removed, order kept")
            << true << QStringList{"aaaa", "", "aabb"} << QStringList{} << QStringList{"aaaa", "aabb"} << QStringList{};
        QTest::newRow("single-character key removed") << true << QStringList{"aaaa", "a", "aabb"} << QStringList{}
                                                      << QStringList{"aaaa", "aabb"} << QStringList{};
        // Quickbar keys are checked case-sensitively against the construction keys kept: aabb
        // (deleted), AAAA and the root aa are dropped, and aacc and aaaa stay in their order.
        QTest::newRow("stale quickbar keys dropped, order kept")
            << true << QStringList{"aaaa", "", "aacc"} << QStringList{"aacc", "aabb", "AAAA", "aa", "aaaa"}
            << QStringList{"aaaa", "aacc"} << QStringList{"aacc", "aaaa"};
        // Both copies of aaaa survive, so compaction drops stale quickbar keys but does not merge
        // repeated ones.
        QTest::newRow("keys compared trimmed") << true << QStringList{"  aaaa"} << QStringList{"aaaa  ", " aaaa"}
                                               << QStringList{"aaaa"} << QStringList{"aaaa", "aaaa"};
        QTest::newRow("everything deleted")
            << true << QStringList{"", ""} << QStringList{"aaaa"} << QStringList{} << QStringList{};
        QTest::newRow("empty files stay empty")
            << true << QStringList{} << QStringList{} << QStringList{} << QStringList{};
        // Missing files must exist afterwards as empty files, since readFile would otherwise
        // return its unreadable marker.
        QTest::newRow("missing files end up empty")
            << false << QStringList{} << QStringList{} << QStringList{} << QStringList{};
    }
    void compaction() {
        QFETCH(bool, filesExist);
        QFETCH(QStringList, constructions);
        QFETCH(QStringList, quickbarKeys);
        QFETCH(QStringList, keptConstructions);
        QFETCH(QStringList, keptQuickbar);
        const QList<QByteArray> before = cons(constructions);
        const QList<QByteArray> quickbarBefore = qbs(quickbarKeys);
        if (filesExist) {
            writeRecords(selfBuilt(), before);
            writeRecords(quickbar(), quickbarBefore);
        }

        QString error;
        QVERIFY2(CompactSelfBuiltConstructions(&error), qPrintable(error));

        QCOMPARE(constructionKeys(selfBuilt()), keptConstructions);
        QCOMPARE(::quickbarKeys(quickbar()), keptQuickbar);
        // Kept records are copied as they were, padding and all, and nothing else is in the files.
        QByteArray expected;
        for (const QByteArray& r : before)
            if (keptConstructions.contains(TrimBlanks(ConstructionRecord::decode(r).NodeKey))) expected += r;
        QCOMPARE(readFile(selfBuilt()), expected);
        expected.clear();
        for (const QByteArray& r : quickbarBefore)
            if (keptQuickbar.contains(TrimBlanks(QuickbarKeyRecord::decode(r).NodeKey))) expected += r;
        QCOMPARE(readFile(quickbar()), expected);
    }

    // Neither result may contain anything from the stale htCon.htf.
    void compaction_staleWorkFileDoesNotLeak() {
        // What an interrupted rewrite might have left: longer than either result, of both record kinds.
        writeRecords(path("htCon.htf"), cons({"aazz", "aayy", "aaxx", "aaww"}) + qbs({"aazz"}));
        writeRecords(selfBuilt(), cons({"aaaa", "", "aabb"}));
        writeRecords(quickbar(), qbs({"aabb", "aacc"}));

        QVERIFY(CompactSelfBuiltConstructions());

        // The blanked middle record is gone, and the quickbar key aacc goes with it since no
        // construction has that key.
        QCOMPARE(readFile(selfBuilt()), cons({"aaaa", "aabb"}).join());
        QCOMPARE(readFile(quickbar()), qb("aabb"));
    }

    void compaction_unreadableConstructionsKeepQuickbar() {
        // Taking an unreadable file for an empty one would throw away every quickbar key.
        QVERIFY(QDir(folder()).mkdir(QStringLiteral("htCon0002.htf")));
        writeRecords(quickbar(), qbs({"aaaa", "aabb"}));
        QString error;
        QVERIFY(!CompactSelfBuiltConstructions(&error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readFile(quickbar()), qbs({"aaaa", "aabb"}).join());
    }

    // A call is queued before compaction; if it has run by the time compaction returns, compaction
    // processed events while it worked.
    void compaction_letsEventsRun() {
        writeRecords(selfBuilt(), cons({"aaaa", ""}));
        bool handled = false;
        QMetaObject::invokeMethod(
            this, [&] { handled = true; }, Qt::QueuedConnection);
        QVERIFY(CompactSelfBuiltConstructions());
        QVERIFY(handled);
    }

    void failedRewriteLeavesFilesWhole_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("readOnlyFolder"); // else the file size limit
        // Each writing operation runs under both kinds of failure: a read-only folder, in which no
        // new file can be made, and a 64-byte file size limit, at which a write stops part way.
        for (const char* op : {"compact", "append", "overwrite", "blank", "add quickbar key", "delete quickbar record",
                               "delete quickbar key"}) {
            // The append writes into the file itself, which a read-only folder does not stop.
            if (QByteArray(op) != "append")
                QTest::addRow("%s, read-only folder", op) << QString::fromLatin1(op) << true;
            QTest::addRow("%s, write cut short", op) << QString::fromLatin1(op) << false;
        }
    }
    void failedRewriteLeavesFilesWhole() {
        QFETCH(QString, operation);
        QFETCH(bool, readOnlyFolder);
        writeRecords(selfBuilt(), cons({"aaaa", "", "aabb"}));
        writeRecords(quickbar(), qbs({"aaaa", "aabb", "aacc"}));
        const QByteArray constructionsBefore = readFile(selfBuilt());
        const QByteArray quickbarBefore = readFile(quickbar());
        // The listing includes hidden files, so a leftover temporary file of any name shows up in
        // it.
        const QStringList listingBefore = QDir(folder()).entryList(QDir::Files | QDir::Hidden);

        std::unique_ptr<FileSizeLimit> limit;
        if (readOnlyFolder) {
            // Write rights are taken from the folder; cleanup gives them back.
            QVERIFY(QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner));
            // A user who can still create the probe, such as the superuser, ignores the folder's
            // rights, so the read-only case cannot be tested for them.
            QFile probe(path("probe"));
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QSKIP("this user may write into a read-only folder");
            }
        }

        QString error;
        bool ok = true;
        {
            // The limit is in force only around the operation, so reading the files back
            // afterwards is not affected.
            if (!readOnlyFolder) limit = std::make_unique<FileSizeLimit>(64);
            if (operation == "compact")
                ok = CompactSelfBuiltConstructions(&error);
            else if (operation == "append")
                ok = AppendSelfBuiltConstruction(ConstructionRecord::decode(con("aacc")), &error);
            else if (operation == "overwrite")
                ok = OverwriteSelfBuiltConstruction(1, ConstructionRecord::decode(con("aazz")), &error);
            else if (operation == "blank")
                ok = BlankSelfBuiltConstructions({1}, &error);
            else if (operation == "add quickbar key")
                ok = AddQuickbarKey("aadd", &error) == QuickbarAddResult::Added;
            else if (operation == "delete quickbar record")
                ok = DeleteQuickbarRecord(1, &error);
            else if (operation == "delete quickbar key")
                ok = DeleteQuickbarKey("aabb", &error);
            else
                QFAIL("unknown operation");
            // Lifted here explicitly; the unique_ptr would also lift it if a check or QFAIL left
            // the function early.
            limit.reset();
        }

        QVERIFY(!ok);
        QVERIFY(!error.isEmpty());
        // Both files keep their exact bytes, whichever operation failed.
        QCOMPARE(readFile(selfBuilt()), constructionsBefore);
        QCOMPARE(readFile(quickbar()), quickbarBefore);
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), listingBefore); // no temporary file left
    }

    // The new record goes after the last whole record, in place: the records before it keep their bytes,
    // and a record cut short by a crash (which reads as absent) is replaced.
    void appendSelfBuilt_data() {
        QTest::addColumn<int>("tail"); // bytes of a record cut short after the two whole ones
        QTest::newRow("whole records") << 0;
        QTest::newRow("cut short, less than half a record") << 1000;
        QTest::newRow("cut short, more than half a record") << 2000;
        QTest::newRow("cut short inside the key") << 2553;
        // kLength - 1 is the longest tail that is still not a whole record.
        QTest::newRow("cut short by one byte") << ConstructionRecord::kLength - 1;
    }
    void appendSelfBuilt() {
        QFETCH(int, tail);
        const ConstructionRecord first = ConstructionRecord::decode(con("aaaa"));
        QVERIFY(AppendSelfBuiltConstruction(first)); // a missing file is created
        QCOMPARE(readFile(selfBuilt()), first.encode());

        const QByteArray whole = con("aaaa") + con("aabb");
        // Two whole records followed by the first tail bytes of a third, as a crash during a write
        // could leave them.
        writeFile(selfBuilt(), whole + con("aabbcc", "aabb").left(tail));
        QVERIFY(AppendSelfBuiltConstruction(ConstructionRecord::decode(con("aacc"))));
        // No byte of the cut record remains: the new record starts right after the second whole
        // one.
        QCOMPARE(readFile(selfBuilt()), whole + con("aacc"));
    }

    // The file takes records up to 50,000, the most any reader takes: the append of the 50,000th (also in
    // place of a record cut short) goes in, and the file still reads; one more is refused and the file stays.
    void appendStopsAtTheMostRecordsRead_data() {
        QTest::addColumn<qint64>("records"); // whole records before the append (sparse: nothing is stored)
        QTest::addColumn<int>("tail");       // bytes of a record cut short after them
        QTest::addColumn<bool>("appended");
        QTest::newRow("49,999 records") << qint64(49999) << 0 << true;
        QTest::newRow("49,999 records and one cut short") << qint64(49999) << 2000 << true;
        QTest::newRow("50,000 records") << qint64(50000) << 0 << false;
    }
    void appendStopsAtTheMostRecordsRead() {
        QFETCH(qint64, records);
        QFETCH(int, tail);
        QFETCH(bool, appended);
        const qint64 length = ConstructionRecord::kLength;
        writeFile(selfBuilt(), con("aaaa"));
        QFile f(selfBuilt());
        // Growing the file with resize makes a file of 50,000 records in no time, without writing
        // them.
        QVERIFY(f.resize(records * length + tail));
        f.close();
        // The file counts as full only with 50,000 whole records; a cut-short tail after 49,999
        // does not make it full.
        QCOMPARE(SelfBuiltConstructionsFull(), !appended);

        QString error;
        qint64 number = 0;
        QCOMPARE(AppendSelfBuiltConstruction(ConstructionRecord::decode(con("aabb")), &error, &number), appended);
        if (!appended) {
            // The refusal names the file and the limit of 50000.
            QVERIFY2(error.contains(selfBuilt()) && error.contains(QStringLiteral("50000")), qPrintable(error));
            QCOMPARE(QFileInfo(selfBuilt()).size(), records * length + tail);
            return;
        }
        // number receives the new record's number, which is 50,000 in both accepted rows because
        // the cut-short tail is overwritten.
        QCOMPARE(number, qint64(50000));
        // The file ends exactly at 50,000 records, so no tail bytes remain.
        QCOMPARE(QFileInfo(selfBuilt()).size(), 50000 * length);
        QVERIFY(SelfBuiltConstructionsFull());
        ConstructionIndex index;
        // Loading shows that the file at its full length still reads.
        QVERIFY2(index.load(selfBuilt()), qPrintable(index.errorString()));
        QCOMPARE(index.record(50000).NodeKey, QStringLiteral("aabb"));
    }

    // A write that fails part way (a full disk) leaves the file as long as it was, its records whole.
    void failedAppendKeepsTheFile() {
        const QByteArray before = con("aaaa") + con("aabb");
        writeFile(selfBuilt(), before);
        QString error;
        {
            // Only 100 more bytes are allowed, less than one record, so the append stops part way.
            FileSizeLimit limit(before.size() + 100);
            QVERIFY(!AppendSelfBuiltConstruction(ConstructionRecord::decode(con("aacc")), &error));
        }
        QVERIFY2(error.contains(selfBuilt()), qPrintable(error));
        // No partial bytes are left behind; the file is back to its two records.
        QCOMPARE(readFile(selfBuilt()), before);
    }

    // The record that a crash cut short at the end of the file reads as absent everywhere: no key of it is
    // found or taken, a rewrite keeps no part of it and compaction removes it.
    void cutShortRecordReadsAsAbsent_data() {
        QTest::addColumn<int>("tail");
        QTest::newRow("less than half a record") << 1000;
        QTest::newRow("more than half a record") << 2000;
        QTest::newRow("inside the key") << 2553; // the key aaaabb would read as aaa
        QTest::newRow("one byte short") << ConstructionRecord::kLength - 1;
    }
    void cutShortRecordReadsAsAbsent() {
        QFETCH(int, tail);
        // The cut record is a child of aaaa that has a source, so any part of it that was read
        // would show up as a child, a key or a source.
        const QByteArray cut = con("aaaaaa", "aaaa", QStringLiteral("<cut>")).left(tail);
        writeFile(selfBuilt(), con("aaaa") + cut);

        ConstructionIndex index;
        QVERIFY(index.load(selfBuilt()));
        // The count includes the partial record, as RecordCount gives it for that file size; the
        // next loop requires it to read as deleted and empty.
        QCOMPARE(index.count(), RecordCount(ConstructionRecord::kLength + tail, ConstructionRecord::kLength));
        for (const Construction& c : index.records())
            QVERIFY2(c.RecordNumber == 1 || (c.IsDeleted() && c.Source.isEmpty()), qPrintable(c.NodeKey));
        QVERIFY(index.children(QStringLiteral("aaaa")).isEmpty());
        QVERIFY(!FindConstruction(selfBuilt(), QStringLiteral("aaaaaa")));
        QVERIFY(!FindConstruction(selfBuilt(), QStringLiteral("aaa")));
        // The cut record's key is not taken, so the first new key under aaaa is still aaaaaa.
        QCOMPARE(NewNodeKey(QStringLiteral("aaaa")).key, QStringLiteral("aaaaaa"));

        // Rewriting record 1 must not carry any part of the cut record along with it.
        QVERIFY(OverwriteSelfBuiltConstruction(1, ConstructionRecord::decode(con("aaaa", "aa", "new"))));
        QStringList keys = constructionKeys(selfBuilt());
        // Empty keys, from records that read as deleted, are left out of this comparison.
        keys.removeAll(QString());
        QCOMPARE(keys, QStringList{"aaaa"});

        QVERIFY(CompactSelfBuiltConstructions());
        // After compaction only the rewritten record remains, byte for byte.
        QCOMPARE(readFile(selfBuilt()), con("aaaa", "aa", "new"));
    }

    // A file far longer than its format can need is refused unread, as quickly as an empty one: the
    // construction file beyond 50,000 records, the quickbar file beyond 1000 keys (it holds at most 100).
    void farTooLongFilesAreRefused_data() {
        QTest::addColumn<bool>("quickbarFile");
        QTest::newRow("htCon0002.htf") << false;
        QTest::newRow("htCon0003.htf") << true;
    }
    void farTooLongFilesAreRefused() {
        QFETCH(bool, quickbarFile);
        writeRecords(selfBuilt(), cons({"aaaa"}));
        writeRecords(quickbar(), qbs({"aaaa"}));
        const QString big = quickbarFile ? quickbar() : selfBuilt();
        const int length = quickbarFile ? QuickbarKeyRecord::kLength : ConstructionRecord::kLength;
        QFile f(big);
        QVERIFY(f.resize(MaxFileBytes(length) + length)); // sparse: nothing is stored
        f.close();
        // MaxFileBytes is the record limit times the record length: 1000 quickbar records or
        // 50,000 construction records.
        QCOMPARE(MaxFileBytes(length), (quickbarFile ? 1000 : 50000) * qint64(length));

        // The elapsed check below passes only if the file is refused without being read.
        QElapsedTimer t;
        t.start();
        QString error;
        QList<QByteArray> records;
        QVERIFY(!ReadRecordFile(big, length, records, &error));
        QVERIFY2(error.contains(big) && error.contains(QStringLiteral("too large")), qPrintable(error));
        QVERIFY(records.isEmpty());
        if (quickbarFile) {
            // The quickbar windows list nothing and say why, once.
            msgbox_seam::BeginScript();
            ResetUnusableConstructionFileReports();
            // Reading twice must report the file only once.
            QVERIFY(ReadQuickbarEntries().isEmpty());
            QVERIFY(ReadQuickbarEntries().isEmpty());
            QCOMPARE(msgbox_seam::History().size(), 1);
            QVERIFY2(msgbox_seam::History().first().prompt.contains(big),
                     qPrintable(msgbox_seam::History().first().prompt));
            msgbox_seam::EndScript();
            // Every other quickbar operation fails as well, and compaction refuses to run while
            // the quickbar file is unusable.
            QCOMPARE(QuickbarRecordCount(), 0);
            QCOMPARE(AddQuickbarKey(QStringLiteral("aabb"), &error), QuickbarAddResult::Failed);
            QVERIFY(!DeleteQuickbarKey(QStringLiteral("aaaa")));
            QVERIFY(!CompactSelfBuiltConstructions());
        } else {
            // Key creation, index loading, lookup and compaction all refuse the oversized
            // construction file.
            QCOMPARE(NewNodeKey(QStringLiteral("aa")).status, Status::Failed);
            ConstructionIndex index;
            QVERIFY(!index.load(big));
            QVERIFY(!FindConstruction(big, QStringLiteral("aaaa")));
            QVERIFY(!CompactSelfBuiltConstructions());
        }
        QVERIFY2(t.elapsed() < 1000, "the file was read");
        // The refused file is neither cut nor rewritten.
        QCOMPARE(QFileInfo(big).size(), MaxFileBytes(length) + length); // and left as it was
    }

    void overwriteSelfBuilt() {
        writeRecords(selfBuilt(), cons({"aaaa", "aabb", "aacc"}));
        const QByteArray replacement = con("aabb", "aa", "<p>new</p>");
        // Record numbers start at 1, and only the bytes of record 2 change.
        QVERIFY(OverwriteSelfBuiltConstruction(2, ConstructionRecord::decode(replacement)));
        QCOMPARE(readFile(selfBuilt()), con("aaaa") + replacement + con("aacc"));

        const QByteArray before = readFile(selfBuilt());
        // Both 0 and one past the last record lie outside the file; the message names the file,
        // the number and the record count.
        for (const qint64 n : {0, 4}) {
            QString error;
            QVERIFY(!OverwriteSelfBuiltConstruction(n, ConstructionRecord::decode(replacement), &error));
            QCOMPARE(error, selfBuilt() + QStringLiteral(": record %1 does not exist (the file holds 3)").arg(n));
        }
        QCOMPARE(readFile(selfBuilt()), before);
    }

    void blankSelfBuilt() {
        writeRecords(selfBuilt(), cons({"aaaa", "aabb", "aabbaa", "aacc"}));
        // Blanking keeps only each record's caption and leaves the record where it was, so record
        // numbers do not shift.
        QVERIFY(BlankSelfBuiltConstructions({2, 3}));
        QCOMPARE(readFile(selfBuilt()), con("aaaa") + blanked("C aabb") + blanked("C aabbaa") + con("aacc"));

        // One number outside the file refuses the whole set.
        const QByteArray before = readFile(selfBuilt());
        QString error;
        // Record 5 is past the end, so record 1 is not blanked either.
        QVERIFY(!BlankSelfBuiltConstructions({1, 5}, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readFile(selfBuilt()), before);
    }

    void addQuickbarKey_data() {
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QuickbarAddResult>("result");
        QTest::addColumn<QStringList>("after");

        QStringList keys99;
        // k0 to k98 fill 99 of the 100 places.
        for (int i = 0; i < 99; ++i)
            keys99 << QStringLiteral("k%1").arg(i);
        const QStringList keys100 = keys99 + QStringList{"aaaa"};

        QTest::newRow("missing file") << false << QStringList{} << "aabb" << QuickbarAddResult::Added
                                      << QStringList{"aabb"};
        // The key is stored trimmed and added after the keys already there.
        QTest::newRow("appended last") << true << QStringList{"aacc", "aaaa"} << " aabb " << QuickbarAddResult::Added
                                       << QStringList{"aacc", "aaaa", "aabb"};
        QTest::newRow("already present") << true << QStringList{"aaaa", "aabb"} << "aabb"
                                         << QuickbarAddResult::AlreadyPresent << QStringList{"aaaa", "aabb"};
        QTest::newRow("stored with blanks")
            << true << QStringList{"  aabb"} << "aabb" << QuickbarAddResult::AlreadyPresent << QStringList{"aabb"};
        QTest::newRow("case counts") << true << QStringList{"aabb"} << "AABB" << QuickbarAddResult::Added
                                     << QStringList{"aabb", "AABB"};
        QTest::newRow("99 keys: the 100th fits") << true << keys99 << "aaaa" << QuickbarAddResult::Added << keys100;
        // With 100 keys stored, Full is reported even though the key is already present.
        QTest::newRow("100 keys: full, even for a stored key")
            << true << keys100 << "aaaa" << QuickbarAddResult::Full << keys100;
    }
    void addQuickbarKey() {
        QFETCH(bool, fileExists);
        QFETCH(QStringList, stored);
        QFETCH(QString, key);
        QFETCH(QuickbarAddResult, result);
        QFETCH(QStringList, after);
        if (fileExists) writeRecords(quickbar(), qbs(stored));
        QCOMPARE(AddQuickbarKey(key), result);
        QCOMPARE(quickbarKeys(quickbar()), after);
    }

    void deleteQuickbarRecord() {
        writeRecords(quickbar(), qbs({"aaaa", "aabb", "aacc"}));
        // Record 2 is removed and the later records move up, so record 3 no longer exists
        // afterwards.
        QVERIFY(DeleteQuickbarRecord(2));
        QCOMPARE(readFile(quickbar()), qb("aaaa") + qb("aacc"));
        QString error;
        QVERIFY(!DeleteQuickbarRecord(3, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readFile(quickbar()), qb("aaaa") + qb("aacc"));
    }

    void deleteQuickbarKey() {
        // Every record of the key goes, however it is padded; the rest keep their order and bytes.
        writeRecords(quickbar(), qbs({"aaaa", "aabb", "aacc", "  aabb", "AABB"}));
        // The given key is trimmed as well, and matching is case-sensitive, so AABB stays.
        QVERIFY(DeleteQuickbarKey(QStringLiteral("aabb ")));
        QCOMPARE(readFile(quickbar()), qb("aaaa") + qb("aacc") + qb("AABB"));
    }

    void index_find_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<qint64>("recordNumber"); // 0: none
        QTest::newRow("first level") << "aaaa" << qint64(1);
        QTest::newRow("second level") << "aaaabb" << qint64(5);
        // aabb occurs at records 4 and 6; find returns the first of them.
        QTest::newRow("first of a repeated key") << "aabb" << qint64(4);
        QTest::newRow("key trimmed") << " aabb  " << qint64(4);
        QTest::newRow("case-sensitive") << "AABB" << qint64(0);
        QTest::newRow("root names no record") << "aa" << qint64(0);
        QTest::newRow("deleted record has no key") << "" << qint64(0);
        // Keys are indexed from the whole file, so a record is found even when its parent comes
        // later in the file.
        QTest::newRow("record before its parent") << "aaccaa" << qint64(7);
    }
    void index_find() {
        QFETCH(QString, key);
        QFETCH(qint64, recordNumber);
        ConstructionIndex index;
        QVERIFY(index.load(writeIndexFixture()));
        const Construction* c = index.find(key);
        QCOMPARE(c ? c->RecordNumber : 0, recordNumber);
        // find returns a pointer into the index itself, the same object that record gives for that
        // number.
        if (c) QCOMPARE(c, &index.record(recordNumber));
    }

    void index_children_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<qint64>>("children");
        // Children are listed by record number in file order; the repeated aabb appears at both of
        // its positions.
        QTest::newRow("root, file order, repeated key listed") << "aa" << QList<qint64>{1, 4, 6, 8};
        QTest::newRow("section") << "aaaa" << QList<qint64>{2, 5};
        QTest::newRow("parent later in the file") << "aacc" << QList<qint64>{7};
        QTest::newRow("key trimmed") << "aaaa " << QList<qint64>{2, 5};
        QTest::newRow("leaf") << "aaaaaa" << QList<qint64>{};
        // The deleted record's parent key is empty, and an empty key lists no children at all.
        QTest::newRow("deleted records belong nowhere") << "" << QList<qint64>{};
    }
    void index_children() {
        QFETCH(QString, key);
        QFETCH(QList<qint64>, children);
        ConstructionIndex index;
        QVERIFY(index.load(writeIndexFixture()));
        QCOMPARE(index.children(key), children);
    }

    void index_records() {
        ConstructionIndex index;
        QVERIFY(index.load(writeIndexFixture()));
        QVERIFY(index.errorString().isEmpty());
        // Eight records, the deleted one included.
        QCOMPARE(index.count(), 8);
        const QList<QByteArray> raw = RecordFile::readAll(path("index.htf"), ConstructionRecord::kLength);
        for (qint64 n = 1; n <= index.count(); ++n) {
            // Every field as the record type itself reads it, trimmed.
            const Construction& c = index.record(n);
            const ConstructionRecord r = ConstructionRecord::decode(raw[n - 1]);
            QCOMPARE(c.RecordNumber, n);
            // Only outer blanks are trimmed; the inner blanks of record 8's header and description
            // remain.
            QCOMPARE(c.Header, TrimBlanks(r.Header));
            QCOMPARE(c.Source, TrimBlanks(r.Source));
            QCOMPARE(c.Caption, TrimBlanks(r.Caption));
            QCOMPARE(c.Description, TrimBlanks(r.Description));
            QCOMPARE(c.ParentKey, TrimBlanks(r.ParentKey));
            QCOMPARE(c.NodeKey, TrimBlanks(r.NodeKey));
        }
        const Construction& entry = index.record(2);
        QCOMPARE(entry.Header, QStringLiteral("H aaaaaa"));
        QCOMPARE(entry.Source, QStringLiteral("<b>x</b>"));
        QCOMPARE(entry.ParentKey, QStringLiteral("aaaa"));
        QVERIFY(!entry.IsSection());
        QVERIFY(index.record(1).IsSection());
        QVERIFY(index.record(3).IsDeleted());
        // A deleted record still keeps its caption.
        QCOMPARE(index.record(3).Caption, QStringLiteral("old caption"));
        QVERIFY(!index.record(4).IsDeleted());
    }

    void index_damagedFile_data() {
        QTest::addColumn<int>("kind"); // 0 bytes given, 1 missing, 2 a folder, 3 a FIFO
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("headers");
        const QByteArray one = con("aaaa");
        ConstructionRecord cut;
        cut.Header = QStringLiteral("Cut short");
        cut.Source = QStringLiteral("lost");
        const QByteArray second = cut.encode();
        QTest::newRow("empty") << 0 << QByteArray() << true << QStringList{};
        QTest::newRow("less than half a record") << 0 << one.left(1000) << true << QStringList{};
        // A partial last record is dropped at two fifths of a record, but at one half it is
        // counted and read as blank.
        QTest::newRow("one and two fifths records") << 0 << one + second.left(1060) << true << QStringList{"H aaaa"};
        QTest::newRow("one and a half records, the last read as blank")
            << 0 << one + second.left(1325) << true << QStringList{"H aaaa", ""};
        QTest::newRow("missing") << 1 << QByteArray() << false << QStringList{};
        QTest::newRow("a folder") << 2 << QByteArray() << false << QStringList{};
        // Opening a FIFO for reading can block until a writer appears; load must refuse it instead
        // of waiting.
        QTest::newRow("a FIFO: refused, not waited on") << 3 << QByteArray() << false << QStringList{};
    }
    void index_damagedFile() {
        QFETCH(int, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        QFETCH(QStringList, headers);
        ConstructionIndex index;
        QVERIFY(index.load(writeIndexFixture())); // a reload replaces everything that was there

        const QString damaged = path("damaged.htf");
        if (kind == 0) writeFile(damaged, bytes);
        if (kind == 2) QVERIFY(QDir(folder()).mkdir(QStringLiteral("damaged.htf")));
        // Creates a named pipe that only the owner may read and write.
        if (kind == 3) QVERIFY(::mkfifo(QFile::encodeName(damaged).constData(), 0600) == 0);
        QCOMPARE(index.load(damaged), ok);
        QCOMPARE(index.errorString().isEmpty(), ok);
        QStringList got;
        for (const Construction& c : index.records())
            got << c.Header;
        QCOMPARE(got, headers);
        // Nothing from the fixture loaded before survives a reload, whether that reload succeeds
        // or fails.
        QVERIFY(!index.find(QStringLiteral("aabb")));
        // Only the first record can be a child of the root; the blank one has no parent.
        QCOMPARE(index.children(QStringLiteral("aa")), headers.isEmpty() ? QList<qint64>{} : QList<qint64>{1});
        if (headers.size() == 2) {
            QVERIFY(index.record(2).IsDeleted()); // a crash cut it short: nothing of it is read
            QCOMPARE(index.record(2).Source, QString());
        }
    }

private:
    // 1 section aaaa, 2 entry aaaaaa, 3 deleted, 4 aabb, 5 aaaabb, 6 aabb again, 7 aaccaa before its parent,
    // 8 aacc with blanks inside its fields.
    QString writeIndexFixture() {
        ConstructionRecord deleted;
        deleted.Caption = QStringLiteral("old caption");
        // The key keeps its leading blank, so find and children must trim stored keys to list
        // record 8 under the root.
        ConstructionRecord spaced = ConstructionRecord::decode(con(" aacc", "aa"));
        spaced.Header = QStringLiteral("x") + QString(98, u' ') + QStringLiteral("y"); // fills its field
        spaced.Description = QStringLiteral("  a") + QString(20, u' ') + QStringLiteral("b ");
        const QString p = path("index.htf");
        // Record 5 has a padded parent key, and record 7 names a parent that is stored after it.
        writeRecords(p, {con("aaaa"), con("aaaaaa", "aaaa", "  <b>x</b>  "), deleted.encode(), con("aabb", "aa", "s"),
                         con("aaaabb", "  aaaa", "s"), con("aabb", "aa", "again"), con("aaccaa", "aacc", "s"),
                         spaced.encode()});
        return p;
    }
};

QTEST_MAIN(tst_construction_store)
#include "tst_construction_store.moc"
