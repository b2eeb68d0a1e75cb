#pragma once
// The entries of the quickbar: the keys of htCon0003.htf, in file order, that name a self-built
// construction of htCon0002.htf, each with the Header of the first construction of its key.
#include <QList>
#include <QString>

namespace constructions {

struct QuickbarEntry {
    QString Key;    // trimmed, as stored in the quickbar file
    QString Header; // trimmed
};

// A key that names no construction gives no entry; a key stored twice gives two. A missing or unreadable
// file gives no entries; a quickbar file that exists but cannot be used (not a regular file, far longer
// than 100 keys) is said in a message, once per run of the program.
QList<QuickbarEntry> ReadQuickbarEntries();

// The number of records of the quickbar file (0 when it is missing, is no regular file or is far longer
// than 100 keys).
qint64 QuickbarRecordCount();

} // namespace constructions
