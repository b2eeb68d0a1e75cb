/*
 * Looks up each key of the quickbar file in the self-built constructions and pairs it with that
 * construction's Header, and counts the quickbar file's records from its size. An unusable
 * quickbar file is noted and reported.
 */
#include "constructions/quickbar_entries.h"

#include "constructions/construction_record.h"
#include "constructions/construction_store.h"
#include "constructions/construction_trees.h"
#include "platform/record_file.h"

#include <QFileInfo>

namespace constructions {

QList<QuickbarEntry> ReadQuickbarEntries() {
    QString error;
    QList<QByteArray> keys;
    // A file that cannot be used (not a regular file, far longer than 100 keys) is said once and gives
    // no entries.
    if (!ReadRecordFile(QuickbarFilePath(), QuickbarKeyRecord::kLength, keys, &error)) {
        NoteUnusableConstructionFile(QuickbarFilePath(), error);
        ReportUnusableConstructionFiles();
        return {};
    }
    // An empty quickbar gives no entries without the self-built file being read; a self-built file
    // that does not load also gives none, with no message.
    if (keys.isEmpty()) return {};
    ConstructionIndex index;
    if (!index.load(SelfBuiltFilePath())) return {};
    QList<QuickbarEntry> entries;
    for (const QByteArray& record : keys) {
        const QString key = TrimBlanks(QuickbarKeyRecord::decode(record).NodeKey);
        if (const Construction* c = index.find(key)) entries.append({key, c->Header});
    }
    return entries;
}

qint64 QuickbarRecordCount() {
    const QFileInfo info(QuickbarFilePath());
    // The same refusal as reading: a file over MaxFileBytes counts as 0 records.
    if (!info.isFile() || info.size() > MaxFileBytes(QuickbarKeyRecord::kLength)) return 0;
    return RecordCount(info.size(), QuickbarKeyRecord::kLength);
}

} // namespace constructions
