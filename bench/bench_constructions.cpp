// Construction files of 10,000 records: reading and indexing, lookups by key, a new key, compaction.
// Limits: at most 3 x the median of two full runs (--repeat 3 each) on a quiet 8-core machine.
#include "bench.h"
#include "bench_fixtures.h"

#include "constructions/construction_store.h"
#include "platform/folders.h"
#include "platform/record_file.h"

#include <QElapsedTimer>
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

double loadIndex() {
    const QString path = fixture().path("htCon0002.htf");
    constructions::ConstructionIndex index;
    QElapsedTimer t;
    t.start();
    const bool ok = index.load(path);
    const double ms = t.nsecsElapsed() / 1e6;
    if (!ok || index.count() != kRecords || index.children(QStringLiteral("aa")).size() != 26)
        qFatal("index not built");
    return ms;
}

double lookups() {
    static constructions::ConstructionIndex index;
    if (index.count() == 0 && !index.load(fixture().path("htCon0002.htf"))) qFatal("index not built");
    const QStringList& keys = fixture().keys;
    QElapsedTimer t;
    t.start();
    qint64 sum = 0;
    for (const QString& key : keys) {
        const constructions::Construction* c = index.find(key);
        sum += c ? c->RecordNumber : -1'000'000;
    }
    const double ms = t.nsecsElapsed() / 1e6;
    if (sum <= 0) qFatal("a key was not found");
    return ms;
}

double newKey() {
    InFixtureFolder in;
    QElapsedTimer t;
    t.start();
    const constructions::NodeKeyResult r = constructions::NewNodeKey(QStringLiteral("aabb"));
    const double ms = t.nsecsElapsed() / 1e6;
    if (r.status != constructions::NodeKeyResult::Status::Full) qFatal("aabb should have 26 children");
    return ms;
}

double compaction() {
    InFixtureFolder in;
    QElapsedTimer t;
    t.start();
    QString error;
    const bool ok = constructions::CompactSelfBuiltConstructions(&error);
    const double ms = t.nsecsElapsed() / 1e6;
    if (!ok) qFatal("compaction failed: %s", qPrintable(error));
    fixture().writeFiles(); // uncompacted again for the next run and for the other cases when they run again
    return ms;
}

} // namespace

GW_BENCH(QStringLiteral("constructions: read and index 10,000 records"), 22, loadIndex);
GW_BENCH(QStringLiteral("constructions: 9,900 lookups by key"), 1.2, lookups);
GW_BENCH(QStringLiteral("constructions: new key among 10,000 records"), 3.9, newKey);
GW_BENCH(QStringLiteral("constructions: compact 10,000 records, 100 quickbar keys"), 125, compaction);
