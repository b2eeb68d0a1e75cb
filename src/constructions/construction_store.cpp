#include "constructions/construction_store.h"

#include "platform/cp1252.h"
#include "platform/record_file.h"
#include "platform/vb_events.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <type_traits>

namespace constructions {

namespace {

// Records read from disk at a time, and records handled between two runs of pending events.
constexpr qint64 kBlockRecords = 256;

void letEventsRunEvery(qint64 n) {
    if (n % kBlockRecords == 1) vb::DoEvents();
}

void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

// Hands every record of the file to visit(n, record) in file order, n from 1. The count is that of
// RecordCount; a last record cut short reads as blank (BlankCutShortRecord). The file is read in blocks
// into one buffer, so a large file is neither held twice nor copied record by record. The record handed
// over points into that buffer: a visitor that keeps it must copy it. A file longer than its format
// can need is refused unread (OpenRecordsForReading).
// A missing file holds no records when missingIsEmpty, else it is a failure; a file that exists but
// cannot be read is always one, so that nothing is built or rewritten from a partial picture.
// A visitor may return false to stop the walk (which still counts as read).
template <typename Visit>
bool forEachRecord(const QString& path, int length, bool missingIsEmpty, QString* error, Visit visit,
                   qint64* countOut = nullptr) {
    if (countOut) *countOut = 0;
    const QFileInfo info(path);
    if (!info.exists()) {
        if (missingIsEmpty) return true;
        setError(error, QStringLiteral("%1: no such file").arg(path));
        return false;
    }
    if (info.isDir()) {
        setError(error, QStringLiteral("%1: is a folder, not a file").arg(path));
        return false;
    }
    QFile f(path);
    QString why;
    if (!OpenRecordsForReading(f, length, &why)) {
        setError(error, QStringLiteral("%1: %2").arg(path, why));
        return false;
    }
    const qint64 count = RecordCount(f.size(), length);
    if (countOut) *countOut = count;
    QByteArray block;
    for (qint64 first = 0; first < count; first += kBlockRecords) {
        const qint64 inBlock = std::min(kBlockRecords, count - first);
        block.resize(inBlock * length);
        qint64 got = 0;
        while (got < block.size()) {
            const qint64 n = f.read(block.data() + got, block.size() - got);
            if (n < 0) {
                setError(error, QStringLiteral("%1: %2").arg(path, f.errorString()));
                return false;
            }
            if (n == 0) break; // the end of the file lies inside the last record
            got += n;
        }
        BlankCutShortRecord(block, got, length);
        for (qint64 i = 0; i < inBlock; ++i) {
            const QByteArray record = QByteArray::fromRawData(block.constData() + i * length, length);
            if constexpr (std::is_same_v<decltype(visit(qint64{}, record)), bool>) {
                if (!visit(first + i + 1, record)) return true;
            } else {
                visit(first + i + 1, record);
            }
        }
    }
    return true;
}

} // namespace

bool VisitRecords(const QString& path, int length, qint64* count, QString* error,
                  const std::function<bool(qint64, const QByteArray&)>& visit) {
    return forEachRecord(path, length, true, error, visit, count);
}

// Each record is its own copy.
bool ReadRecordFile(const QString& path, int length, QList<QByteArray>& out, QString* error) {
    out.clear();
    const bool ok = forEachRecord(path, length, true, error, [&](qint64, const QByteArray& record) {
        out.append(QByteArray(record.constData(), record.size()));
    });
    if (!ok) out.clear();
    return ok;
}

namespace {

// Reads the whole file, lets change() edit the records and replaces the file with the result.
// A missing file starts empty; change() may refuse (false, error set) and then nothing is written.
bool rewrite(const QString& path, int length, const std::function<bool(QList<QByteArray>&, QString*)>& change,
             QString* error) {
    QList<QByteArray> records;
    if (!ReadRecordFile(path, length, records, error)) return false;
    if (!change(records, error)) return false;
    return RecordFile::writeAllAtomic(path, records, length, error);
}

bool checkRecordNumber(qint64 n, qsizetype count, const QString& path, QString* error) {
    if (n >= 1 && n <= count) return true;
    setError(error, QStringLiteral("%1: record %2 does not exist (the file holds %3)")
                        .arg(path, QString::number(n), QString::number(count)));
    return false;
}

using namespace construction_fields;

QString trimmedField(const QByteArray& record, Field f) {
    return Trimmed(record.constData(), f);
}

} // namespace

Construction ConstructionFromRecord(qint64 recordNumber, const char* record) {
    return Construction{recordNumber,
                        Trimmed(record, kHeader),
                        Trimmed(record, kSource),
                        Trimmed(record, kCaption),
                        Trimmed(record, kDescription),
                        Trimmed(record, kParentKey),
                        Trimmed(record, kNodeKey)};
}

namespace {

QString trimmedQuickbarKey(const QByteArray& record) {
    return TrimBlanks(QuickbarKeyRecord::decode(record).NodeKey);
}

} // namespace

NodeKeyResult NewNodeKey(const QString& parentKey) {
    NodeKeyResult result;
    const QString parent = TrimBlanks(parentKey);
    if (parent.size() + 2 > kMaxKeyLength) {
        result.status = NodeKeyResult::Status::TooLong;
        result.error = QStringLiteral("A key under \"%1\" would be longer than %2 characters.")
                           .arg(parent, QString::number(kMaxKeyLength));
        return result;
    }

    // The children of the parent that are already there, in one pass instead of one per candidate.
    QSet<QString> taken;
    const bool read = forEachRecord(SelfBuiltFilePath(), ConstructionRecord::kLength, true, &result.error,
                                    [&](qint64, const QByteArray& record) {
                                        const QString key = trimmedField(record, kNodeKey);
                                        if (key.size() == parent.size() + 2 && key.startsWith(parent))
                                            taken.insert(key);
                                    });
    if (!read) {
        result.status = NodeKeyResult::Status::Failed;
        return result;
    }
    for (char16_t letter = u'a'; letter <= u'z'; ++letter) {
        const QString candidate = parent + QChar(letter) + QChar(letter);
        if (!taken.contains(candidate)) {
            result.status = NodeKeyResult::Status::Ok;
            result.key = candidate;
            return result;
        }
    }
    result.status = NodeKeyResult::Status::Full;
    result.key = QString::fromLatin1(kNoKey);
    return result;
}

bool CompactSelfBuiltConstructions(QString* error) {
    const QString constructionsPath = SelfBuiltFilePath();
    const QString quickbarPath = QuickbarFilePath();

    QList<QByteArray> keptConstructions;
    QSet<QString> remainingKeys;
    const bool read = forEachRecord(constructionsPath, ConstructionRecord::kLength, true, error,
                                    [&](qint64 n, const QByteArray& record) {
                                        letEventsRunEvery(n);
                                        const QString key = trimmedField(record, kNodeKey);
                                        if (key.size() < 2) return; // deleted
                                        keptConstructions.append(QByteArray(record.constData(), record.size()));
                                        remainingKeys.insert(key);
                                    });
    if (!read) return false;
    if (!RecordFile::writeAllAtomic(constructionsPath, keptConstructions, ConstructionRecord::kLength, error))
        return false;
    keptConstructions.clear();

    QList<QByteArray> keptQuickbar;
    const bool readQuickbar =
        forEachRecord(quickbarPath, QuickbarKeyRecord::kLength, true, error, [&](qint64 n, const QByteArray& record) {
            letEventsRunEvery(n);
            if (remainingKeys.contains(trimmedQuickbarKey(record)))
                keptQuickbar.append(QByteArray(record.constData(), record.size()));
        });
    if (!readQuickbar) return false;
    return RecordFile::writeAllAtomic(quickbarPath, keptQuickbar, QuickbarKeyRecord::kLength, error);
}

bool SelfBuiltConstructionsFull() {
    // Counted as the append counts: the whole records, the place of the next one.
    const QFileInfo info(SelfBuiltFilePath());
    return info.isFile() && info.size() / ConstructionRecord::kLength >= kMaxConstructionRecords;
}

bool AppendSelfBuiltConstruction(const ConstructionRecord& record, QString* error, qint64* number) {
    // Only the new record is written, so a Generate costs the same among 10 or 10,000 records.
    return RecordFile::appendSynced(SelfBuiltFilePath(), record.encode(), ConstructionRecord::kLength, number, error,
                                    kMaxConstructionRecords);
}

bool OverwriteSelfBuiltConstruction(qint64 n, const ConstructionRecord& record, QString* error) {
    const QString path = SelfBuiltFilePath();
    return rewrite(
        path, ConstructionRecord::kLength,
        [&](QList<QByteArray>& records, QString* err) {
            if (!checkRecordNumber(n, records.size(), path, err)) return false;
            records[n - 1] = record.encode();
            return true;
        },
        error);
}

bool BlankSelfBuiltConstructions(const QSet<qint64>& numbers, QString* error) {
    const QString path = SelfBuiltFilePath();
    return rewrite(
        path, ConstructionRecord::kLength,
        [&](QList<QByteArray>& records, QString* err) {
            for (const qint64 n : numbers)
                if (!checkRecordNumber(n, records.size(), path, err)) return false;
            for (const qint64 n : numbers) {
                ConstructionRecord blank;
                blank.Caption = ConstructionRecord::decode(records[n - 1]).Caption;
                records[n - 1] = blank.encode();
            }
            return true;
        },
        error);
}

QuickbarAddResult AddQuickbarKey(const QString& key, QString* error) {
    const QString wanted = TrimBlanks(key);
    QuickbarAddResult refusal = QuickbarAddResult::Failed;
    const bool written = rewrite(
        QuickbarFilePath(), QuickbarKeyRecord::kLength,
        [&](QList<QByteArray>& records, QString*) {
            if (records.size() >= kMaxQuickbarKeys) {
                refusal = QuickbarAddResult::Full;
                return false;
            }
            for (const QByteArray& record : records) {
                if (trimmedQuickbarKey(record) == wanted) {
                    refusal = QuickbarAddResult::AlreadyPresent;
                    return false;
                }
            }
            records.append(QuickbarKeyRecord{wanted}.encode());
            return true;
        },
        error);
    return written ? QuickbarAddResult::Added : refusal;
}

bool DeleteQuickbarRecord(qint64 n, QString* error) {
    const QString path = QuickbarFilePath();
    return rewrite(
        path, QuickbarKeyRecord::kLength,
        [&](QList<QByteArray>& records, QString* err) {
            if (!checkRecordNumber(n, records.size(), path, err)) return false;
            records.removeAt(n - 1);
            return true;
        },
        error);
}

bool DeleteQuickbarKey(const QString& key, QString* error) {
    const QString unwanted = TrimBlanks(key);
    return rewrite(
        QuickbarFilePath(), QuickbarKeyRecord::kLength,
        [&](QList<QByteArray>& records, QString*) {
            records.removeIf([&](const QByteArray& record) { return trimmedQuickbarKey(record) == unwanted; });
            return true;
        },
        error);
}

bool ConstructionIndex::load(const QString& path) {
    records_.clear();
    byKey_.clear();
    childrenOf_.clear();
    error_.clear();

    const bool ok =
        forEachRecord(path, ConstructionRecord::kLength, false, &error_, [&](qint64 n, const QByteArray& r) {
            Construction c = ConstructionFromRecord(n, r.constData());
            if (!c.IsDeleted()) {
                if (!byKey_.contains(c.NodeKey)) byKey_.insert(c.NodeKey, n); // the first record of a key wins
                childrenOf_[c.ParentKey].append(n);
            }
            records_.append(std::move(c));
        });
    if (!ok) {
        records_.clear();
        byKey_.clear();
        childrenOf_.clear();
    }
    return ok;
}

const Construction* ConstructionIndex::find(const QString& key) const {
    const auto it = byKey_.constFind(TrimBlanks(key));
    return it == byKey_.cend() ? nullptr : &records_.at(it.value() - 1);
}

QList<qint64> ConstructionIndex::children(const QString& parentKey) const {
    return childrenOf_.value(TrimBlanks(parentKey));
}

} // namespace constructions
