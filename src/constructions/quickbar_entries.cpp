#include "constructions/quickbar_entries.h"

#include "constructions/construction_record.h"
#include "constructions/construction_store.h"
#include "platform/record_file.h"

#include <QFileInfo>

namespace constructions {

QList<QuickbarEntry> ReadQuickbarEntries() {
    QString error;
    const QList<QByteArray> keys = RecordFile::readAll(QuickbarFilePath(), QuickbarKeyRecord::kLength, &error);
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
    if (!info.isFile()) return 0;
    return RecordCount(info.size(), QuickbarKeyRecord::kLength);
}

} // namespace constructions
