#pragma once
// Storage of the construction files: the key of a new self-built construction, compaction of the
// self-built and quickbar files, the builder's and quickbar editor's record writers, and an
// in-memory index of one construction file.
//
// Every writer but the append of a new construction replaces its whole file through a temporary file
// beside it (RecordFile::writeAllAtomic): a failure leaves the old file as it was and is reported with an
// error text. The append writes the one new record in place and syncs it (AppendSelfBuiltConstruction). The fixed work
// file htCon.htf is not used: it is never read, written or removed here, so whatever an earlier run left in it cannot
// find its way into a rewritten file.
#include "constructions/construction_record.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>

namespace constructions {

// ---- Reading ------------------------------------------------------------------------------------

// Hands the records of a construction or quickbar file to visit(n, record) in file order, n from 1, until
// visit returns false; the record's bytes are valid during the call only. count gets the file's record
// count. A record cut short by the file's end reads as blank (a crash while it was appended). A missing
// file holds no records; a file that is not a regular file, is far longer than its format can need
// (OpenRecordsForReading) or cannot be read is a failure: false, with the reason in error.
bool VisitRecords(const QString& path, int length, qint64* count, QString* error,
                  const std::function<bool(qint64, const QByteArray&)>& visit);
// Every record of the file, as VisitRecords reads them; empty on failure.
bool ReadRecordFile(const QString& path, int length, QList<QByteArray>& records, QString* error = nullptr);

// ---- Keys ---------------------------------------------------------------------------------------

struct NodeKeyResult {
    enum class Status {
        Ok,      // key holds the new key
        Full,    // the parent has all 26 children; key holds "<.NOKEY.>"
        TooLong, // the new key would not fit the 100-character NodeKey field; nothing handed out
        Failed,  // htCon0002.htf exists but could not be read; error says why
    };
    Status status = Status::Failed;
    QString key;
    QString error;
};

// The first free key under the parent: the trimmed parent key followed by aa, bb, ... zz, the first
// that no record of DataFolder/htCon0002.htf has as its trimmed NodeKey (case-sensitive). A missing
// htCon0002.htf holds no records.
NodeKeyResult NewNodeKey(const QString& parentKey);

// ---- Compaction ---------------------------------------------------------------------------------

// Removes from htCon0002.htf the deleted records (trimmed NodeKey shorter than 2 characters) and then
// from htCon0003.htf the keys that name no remaining construction; both keep their order and the
// kept records are copied byte for byte. Missing files end up existing and empty. Stops at the first
// failure: a file that cannot be read or rewritten stays whole, and the quickbar file is not touched
// when the construction file could not be compacted. Lets pending events run while it works.
bool CompactSelfBuiltConstructions(QString* error = nullptr);

// ---- Writers of htCon0002.htf (DataFolder) --------------------------------------------------------

// True when htCon0002.htf holds kMaxConstructionRecords whole records: one more would make it a file
// every reader refuses (OpenRecordsForReading), so nothing more is appended.
bool SelfBuiltConstructionsFull();
// Writes the record after the last whole record, in place, and syncs it before it returns: a record cut
// short by a crash there reads as absent (and the next append takes its place). A missing file is created;
// a full one (SelfBuiltConstructionsFull) is refused. On failure the file keeps its old length. number gets
// the new record's number.
bool AppendSelfBuiltConstruction(const ConstructionRecord& record, QString* error = nullptr, qint64* number = nullptr);
// Replaces record n (1-based) as it is given.
bool OverwriteSelfBuiltConstruction(qint64 n, const ConstructionRecord& record, QString* error = nullptr);
// Blanks the records with these numbers: every field but Caption, so that they count as deleted.
// Refused as a whole when a number names no record.
bool BlankSelfBuiltConstructions(const QSet<qint64>& numbers, QString* error = nullptr);

// ---- Writers of htCon0003.htf (DataFolder) --------------------------------------------------------

constexpr int kMaxQuickbarKeys = 100;

enum class QuickbarAddResult {
    Added,
    Full,           // the file already holds 100 (or more) keys; checked first
    AlreadyPresent, // a stored key equals the key (both trimmed, case-sensitive)
    Failed,         // the file could not be read or rewritten; error says why
};
// Appends the key after the last record; a missing file holds no keys and is created.
QuickbarAddResult AddQuickbarKey(const QString& key, QString* error = nullptr);
// Removes record n (1-based); the others keep their order.
bool DeleteQuickbarRecord(qint64 n, QString* error = nullptr);
// Removes every record whose trimmed key equals the trimmed key; the others keep their order.
bool DeleteQuickbarKey(const QString& key, QString* error = nullptr);

// ---- Index of one construction file ---------------------------------------------------------------

// One record with its fields trimmed.
struct Construction {
    qint64 RecordNumber = 0; // from 1, in file order
    QString Header;
    QString Source;
    QString Caption;
    QString Description;
    QString ParentKey;
    QString NodeKey;

    bool IsDeleted() const { return NodeKey.isEmpty(); }
    bool IsSection() const { return Source.isEmpty(); }
};

// The construction in one whole record's bytes (ConstructionRecord::kLength of them), every field
// trimmed; recordNumber is its place in the file.
Construction ConstructionFromRecord(qint64 recordNumber, const char* record);

// A construction file read once: every record in file order (deleted ones included), a key -> record
// lookup and the children of each key. Keys are compared trimmed and case-sensitive.
class ConstructionIndex {
public:
    // Replaces the contents with the records of the file. A file cut short gives the records that are
    // there, the last one completed with blanks. A file that cannot be read (missing included) gives
    // no records, false and an error text.
    bool load(const QString& path);

    qint64 count() const { return records_.size(); }
    const QList<Construction>& records() const { return records_; }
    // Record n, 1..count().
    const Construction& record(qint64 n) const { return records_.at(n - 1); }

    // The first record, in file order, whose NodeKey is the key; nullptr when none (deleted records
    // have no key).
    const Construction* find(const QString& key) const;
    // Record numbers of the records that are not deleted and whose ParentKey is the key, in file order.
    // These are the records as stored: one that comes before its parent or repeats a key is listed too.
    QList<qint64> children(const QString& parentKey) const;

    QString errorString() const { return error_; }

private:
    QList<Construction> records_;
    QHash<QString, qint64> byKey_;             // key -> record number
    QHash<QString, QList<qint64>> childrenOf_; // parent key -> record numbers
    QString error_;
};

} // namespace constructions
