// Construction files of 10,000 records: reading and indexing, lookups by key, a new key, compaction;
// each against the plainest way Qt offers for the same work, timed in the same run, so that the figures
// are ratios that do not move with the machine's speed.
// Limits: about 1.5 to 2 x the medians of full runs (--repeat 3) at rest, below 3 x the lowest of them, so that a
// threefold slowdown fails. The medians move between the passes of one run (new key 0.21 to 0.36, read and index
// 0.29 to 0.42) with what the cases before them left in the process.
#include "bench.h"
#include "bench_fixtures.h"

#include "constructions/construction_store.h"
#include "platform/folders.h"
#include "platform/record_file.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>

namespace {

constexpr int kRecords = 10000;

// A self-built file in its own program folder: 26 children of the root, 26 under each of those, and the
// rest one level further down, breadth first, so that every parent comes before its children; every
// hundredth record deleted, and 100 quickbar keys, one of which names no record.
struct Fixture {
    QTemporaryDir dir;
    QStringList keys; // of the records that are not deleted
    QList<QByteArray> records;
    QList<QByteArray> quickbar;

    Fixture() {
        if (!dir.isValid()) qFatal("no temporary folder");
        const QString saved = folders::ProgramFolder();
        bench_fixtures::UseProgramFolder(dir.path());
        folders::SetProgramFolder(saved);

        for (const bench_fixtures::TreePlace& place : bench_fixtures::BreadthFirstTree(kRecords)) {
            ConstructionRecord r = bench_fixtures::SampleConstruction(place);
            if (records.size() % 100 == 99)
                r = ConstructionRecord{}; // deleted
            else
                keys << r.NodeKey;
            records.append(r.encode());
        }
        for (int i = 0; i < 100; ++i)
            quickbar.append(QuickbarKeyRecord{keys.at((i * 97) % keys.size())}.encode());
        quickbar[10] = QuickbarKeyRecord{QStringLiteral("aazzzzzz")}.encode(); // names no record
        writeFiles();
    }

    QString path(const char* name) const { return folders::Join(dir.path(), QString::fromLatin1(name)); }

    void writeFiles() const {
        if (!RecordFile::writeAllAtomic(path("htCon0002.htf"), records, ConstructionRecord::kLength) ||
            !RecordFile::writeAllAtomic(path("htCon0003.htf"), quickbar, QuickbarKeyRecord::kLength))
            qFatal("cannot write the construction files");
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// Points the program at the fixture's folder for the duration of one measurement.
class InFixtureFolder {
public:
    InFixtureFolder() : saved_(folders::ProgramFolder()) { folders::SetProgramFolder(fixture().dir.path()); }
    ~InFixtureFolder() { folders::SetProgramFolder(saved_); }

private:
    QString saved_;
};

double ms(const QElapsedTimer& t) {
    return t.nsecsElapsed() / 1e6;
}

// ---- the plain ways

// Each record of the file in turn, read through one buffer of a QFile.
void eachRecord(const QString& path, int length, const std::function<void(const char*)>& record) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    QByteArray buffer(length, Qt::Uninitialized);
    while (f.read(buffer.data(), length) == length)
        record(buffer.constData());
}

// A field of a record as text, its blanks trimmed before it is decoded.
QString field(const char* record, construction_fields::Field f) {
    return QString::fromLatin1(QByteArrayView(record + f.offset, f.width).trimmed());
}

// Each record's six fields made text, its key into a QHash and under its parent's.
double plainIndexMs(const QString& path) {
    QElapsedTimer t;
    t.start();
    using namespace construction_fields;
    QList<QStringList> records;
    QHash<QString, qint64> byKey;
    QHash<QString, QList<qint64>> children;
    eachRecord(path, ConstructionRecord::kLength, [&](const char* r) {
        QStringList fields;
        for (const Field f : {kHeader, kSource, kCaption, kDescription, kParentKey, kNodeKey})
            fields << field(r, f);
        const qint64 n = records.size() + 1;
        if (!fields.last().isEmpty()) {
            byKey.insert(fields.last(), n);
            children[fields[4]].append(n);
        }
        records.append(std::move(fields));
    });
    const double took = ms(t);
    if (records.size() != kRecords || byKey.size() != fixture().keys.size()) qFatal("plain index not built");
    return took;
}

double loadIndex() {
    const QString path = fixture().path("htCon0002.htf");
    const double ours = bench::SteadyMs([&path] {
        constructions::ConstructionIndex index;
        QElapsedTimer t;
        t.start();
        const bool ok = index.load(path);
        const double took = ms(t);
        if (!ok || index.count() != kRecords || index.children(QStringLiteral("aa")).size() != 26)
            qFatal("index not built");
        return took;
    });
    return ours / bench::SteadyMs([&path] { return plainIndexMs(path); });
}

// The keys looked up in the program's index and in a plain QHash of the same keys.
double lookups() {
    static constructions::ConstructionIndex index;
    if (index.count() == 0 && !index.load(fixture().path("htCon0002.htf"))) qFatal("index not built");
    const QStringList& keys = fixture().keys;
    static const QHash<QString, qint64> plain = [&keys] {
        QHash<QString, qint64> h;
        for (const QString& key : keys)
            h.insert(key, h.size() + 1);
        return h;
    }();
    // Every key looked up once, steadily timed; a missing key stops the bench.
    const auto timedLookups = [&keys](const auto& recordOf) {
        return bench::SteadyMs([&keys, &recordOf] {
            QElapsedTimer t;
            t.start();
            qint64 sum = 0;
            for (const QString& key : keys)
                sum += recordOf(key);
            const double took = ms(t);
            if (sum <= 0) qFatal("a key was not found");
            return took;
        });
    };
    const double ours = timedLookups([](const QString& key) -> qint64 {
        const constructions::Construction* c = index.find(key);
        return c ? c->RecordNumber : -1'000'000;
    });
    const double base = timedLookups([](const QString& key) -> qint64 {
        const auto it = plain.constFind(key);
        return it == plain.cend() ? -1'000'000 : it.value();
    });
    return ours / base;
}

// Each record's key made text, those under the parent gathered in a QSet.
double plainNewKeyMs() {
    QElapsedTimer t;
    t.start();
    const QString parent = QStringLiteral("aabb");
    QSet<QString> taken;
    eachRecord(fixture().path("htCon0002.htf"), ConstructionRecord::kLength, [&](const char* r) {
        const QString key = field(r, construction_fields::kNodeKey);
        if (key.size() == parent.size() + 2 && key.startsWith(parent)) taken.insert(key);
    });
    const double took = ms(t);
    if (taken.size() != 26) qFatal("the plain way found %d children", int(taken.size()));
    return took;
}

double newKey() {
    InFixtureFolder in;
    const double ours = bench::SteadyMs([] {
        QElapsedTimer t;
        t.start();
        const constructions::NodeKeyResult r = constructions::NewNodeKey(QStringLiteral("aabb"));
        const double took = ms(t);
        if (r.status != constructions::NodeKeyResult::Status::Full) qFatal("aabb should have 26 children");
        return took;
    });
    return ours / bench::SteadyMs(plainNewKeyMs);
}

// Each file's records read in turn, those kept written to a QSaveFile that syncs it and renames it over
// the file: the construction file without its deleted records, the quickbar file without the key that
// names none.
double plainCompactionMs() {
    Fixture& f = fixture();
    QElapsedTimer t;
    t.start();
    const auto rewrite = [](const QString& path, int length, const std::function<bool(const char*)>& keep) {
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
        qsizetype kept = 0;
        eachRecord(path, length, [&](const char* r) {
            if (!keep(r)) return;
            out.write(r, length);
            ++kept;
        });
        if (!out.commit()) qFatal("cannot write %s", qPrintable(path));
        return kept;
    };
    QSet<QString> keys;
    const qsizetype records = rewrite(f.path("htCon0002.htf"), ConstructionRecord::kLength, [&keys](const char* r) {
        const QString key = field(r, construction_fields::kNodeKey);
        if (key.size() < 2) return false;
        keys.insert(key);
        return true;
    });
    const qsizetype quickbar = rewrite(f.path("htCon0003.htf"), QuickbarKeyRecord::kLength, [&keys](const char* r) {
        return keys.contains(QString::fromLatin1(QByteArrayView(r, QuickbarKeyRecord::kLength).trimmed()));
    });
    const double took = ms(t);
    if (records != f.keys.size() || quickbar != 99) qFatal("the plain compaction kept the wrong records");
    f.writeFiles();
    return took;
}

double compaction() {
    InFixtureFolder in;
    const double ours = bench::SteadyMs([] {
        QElapsedTimer t;
        t.start();
        QString error;
        const bool ok = constructions::CompactSelfBuiltConstructions(&error);
        const double took = ms(t);
        if (!ok) qFatal("compaction failed: %s", qPrintable(error));
        fixture().writeFiles(); // uncompacted again for the next run and for the other cases when they run again
        return took;
    });
    return ours / bench::SteadyMs(plainCompactionMs);
}

} // namespace

GW_BENCH_UNIT(QStringLiteral("constructions: read and index 10,000 records, ratio to a plain read into a QHash"), 0.7,
              "x", loadIndex);
GW_BENCH_UNIT(QStringLiteral("constructions: 9,900 lookups by key, ratio to a plain QHash lookup"), 4.5, "x", lookups);
GW_BENCH_UNIT(QStringLiteral("constructions: new key among 10,000 records, ratio to a plain read of the keys"), 0.55,
              "x", newKey);
GW_BENCH_UNIT(QStringLiteral("constructions: compact 10,000 records, 100 quickbar keys, ratio to a plain rewrite "
                             "through QSaveFile"),
              1.3, "x", compaction);
