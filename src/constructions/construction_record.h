#pragma once
// The records of the construction files and the files themselves.
#include <QByteArray>
#include <QString>

class QFile;

// One construction: 2650 bytes, six blank-padded text fields.
struct ConstructionRecord {
    static constexpr int kLength = 2650;
    QString Header;      // 0, 100
    QString Source;      // 100, 1500; empty for a section
    QString Caption;     // 1600, 100
    QString Description; // 1700, 750
    QString ParentKey;   // 2450, 100
    QString NodeKey;     // 2550, 100; empty for a deleted record

    QByteArray encode() const;
    // Fields as stored (blanks kept); callers trim.
    static ConstructionRecord decode(const QByteArray& bytes);
};

// Where the fields lie in a record's bytes (encode() and decode() hold the same layout). Reading a field
// straight from the bytes decodes no padding, which is most of a record.
namespace construction_fields {
struct Field {
    int offset;
    int width;
};
constexpr Field kHeader{0, 100};
constexpr Field kSource{100, 1500};
constexpr Field kCaption{1600, 100};
constexpr Field kDescription{1700, 750};
constexpr Field kParentKey{2450, 100};
constexpr Field kNodeKey{2550, 100};
static_assert(kNodeKey.offset + kNodeKey.width == ConstructionRecord::kLength);

// The end of a field's text without its trailing blanks.
int ContentEnd(const char* field, int width);
// The field of a whole record, its blanks trimmed on both sides.
QString Trimmed(const char* record, Field f);
} // namespace construction_fields

// One quickbar entry: the NodeKey of a self-built construction, 100 bytes.
struct QuickbarKeyRecord {
    static constexpr int kLength = 100;
    QString NodeKey;
    QByteArray encode() const;
    static QuickbarKeyRecord decode(const QByteArray& bytes);
};

// The one buffer through which the construction windows read and write the files.
extern ConstructionRecord ConRec;
extern QuickbarKeyRecord QuickbarRec;

namespace constructions {

inline constexpr const char* kRootKey = "aa";
inline constexpr const char* kNoKey = "<.NOKEY.>";
constexpr int kMaxKeyLength = 100;
constexpr int kMaxChildren = 26;

QString StandardFilePath();  // program folder / htCon0001.htf
QString SelfBuiltFilePath(); // DataFolder / htCon0002.htf
QString QuickbarFilePath();  // DataFolder / htCon0003.htf
QString WorkFilePath();      // DataFolder / htCon.htf

// The largest construction file read: the builder adds one record per Generate, so no library built by
// hand comes near this; a larger file is refused unread rather than holding the program for seconds.
constexpr qint64 kMaxConstructionRecords = 50000;
// The quickbar holds at most 100 keys; a file ten times that long is no quickbar file.
constexpr qint64 kMaxQuickbarFileRecords = 1000;
// The most bytes a file of records of this length is read with.
qint64 MaxFileBytes(int recordLength);

// Opens a construction file (recordLength 2650) or the quickbar file (100) for reading: only a regular
// file, and only one no longer than MaxFileBytes. False with the reason otherwise.
bool OpenRecordsForReading(QFile& file, int recordLength, QString* error = nullptr);

// A record that the end of the file cuts short is what a write broken off by a crash leaves: it reads
// as a blank record, that is a deleted construction or a key that names none. Blanks the bytes of
// block from the last whole record on, when the file's bytes end at `got` inside the block.
void BlankCutShortRecord(QByteArray& block, qint64 got, int recordLength);

} // namespace constructions
