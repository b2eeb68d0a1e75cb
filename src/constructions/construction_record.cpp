/*
 * Turns construction and quickbar records into fixed-width blank-padded bytes and back, names the
 * four construction files, and caps how many bytes such a file may be opened with. Readers that
 * scan many records can skip decode() and use the construction_fields helpers, which trim one
 * field straight from a record's bytes. BlankCutShortRecord lets a block read from disk end in
 * blanks when the file stops inside a record.
 */
#include "constructions/construction_record.h"

#include "platform/cp1252.h"
#include "platform/folders.h"
#include "platform/record_file.h"
#include "platform/regular_file.h"
#include "shell/preferences.h"

#include <QFile>
#include <algorithm>
#include <cstring>

ConstructionRecord ConRec;
QuickbarKeyRecord QuickbarRec;

QByteArray ConstructionRecord::encode() const {
    RecordWriter w(kLength);
    w.text(0, 100, Header);
    w.text(100, 1500, Source);
    w.text(1600, 100, Caption);
    w.text(1700, 750, Description);
    w.text(2450, 100, ParentKey);
    w.text(2550, 100, NodeKey);
    return w.bytes();
}

// A shorter input is padded with blanks up to kLength, so every field read stays inside the bytes;
// a 100-byte input gets 2550 blanks, and a longer one is cut at kLength.
ConstructionRecord ConstructionRecord::decode(const QByteArray& raw) {
    QByteArray bytes = raw.left(kLength);
    if (bytes.size() < kLength) bytes.append(QByteArray(kLength - bytes.size(), ' '));
    const RecordReader r(bytes);
    ConstructionRecord c;
    c.Header = r.text(0, 100);
    c.Source = r.text(100, 1500);
    c.Caption = r.text(1600, 100);
    c.Description = r.text(1700, 750);
    c.ParentKey = r.text(2450, 100);
    c.NodeKey = r.text(2550, 100);
    return c;
}

QByteArray QuickbarKeyRecord::encode() const {
    RecordWriter w(kLength);
    w.text(0, 100, NodeKey);
    return w.bytes();
}

QuickbarKeyRecord QuickbarKeyRecord::decode(const QByteArray& raw) {
    QByteArray bytes = raw.left(kLength);
    if (bytes.size() < kLength) bytes.append(QByteArray(kLength - bytes.size(), ' '));
    return QuickbarKeyRecord{RecordReader(bytes).text(0, 100)};
}

namespace constructions {

QString StandardFilePath() {
    return folders::Join(folders::ProgramFolder(), QStringLiteral("htCon0001.htf"));
}
QString SelfBuiltFilePath() {
    return folders::Join(preferences::DataFolder(), QStringLiteral("htCon0002.htf"));
}
QString QuickbarFilePath() {
    return folders::Join(preferences::DataFolder(), QStringLiteral("htCon0003.htf"));
}
QString WorkFilePath() {
    return folders::Join(preferences::DataFolder(), QStringLiteral("htCon.htf"));
}

// Only length 100 selects the quickbar limit (1000 × 100 = 100,000 bytes); every other length gets
// 50000 × 2650 = 132,500,000 bytes.
qint64 MaxFileBytes(int recordLength) {
    const qint64 records =
        recordLength == QuickbarKeyRecord::kLength ? kMaxQuickbarFileRecords : kMaxConstructionRecords;
    return records * recordLength;
}

// A file over the limit is closed again, so the caller never holds an open file after false.
bool OpenRecordsForReading(QFile& file, int recordLength, QString* error) {
    if (!regular_file::OpenForReading(file, error)) return false;
    if (!regular_file::ExceedsSize(file, MaxFileBytes(recordLength), error)) return true;
    file.close();
    return false;
}

// With length 100, a 25,600-byte block and got 250: whole = 200, and bytes 200 onward become
// blanks. A negative got counts as 0 and blanks the whole block.
void BlankCutShortRecord(QByteArray& block, qint64 got, int recordLength) {
    if (got >= block.size()) return;
    const qint64 whole = (std::max<qint64>(got, 0) / recordLength) * recordLength;
    std::fill(block.begin() + whole, block.end(), ' ');
}

} // namespace constructions

namespace construction_fields {

// memcpy reads each eight bytes without an aligned load. With width 100 and 13 characters of text,
// end steps 100→20, then the byte loop stops at 13.
int ContentEnd(const char* p, int width) {
    // The padding is most of a field: skip it eight blanks at a time.
    constexpr quint64 kEightBlanks = 0x2020202020202020ULL;
    int end = width;
    for (quint64 word; end >= 8 && (std::memcpy(&word, p + end - 8, 8), word == kEightBlanks);)
        end -= 8;
    while (end > 0 && p[end - 1] == ' ')
        --end;
    return end;
}

// fromRawData decodes from the record without copying it first; an all-blank field gives an empty
// string.
QString Trimmed(const char* record, Field f) {
    const char* p = record + f.offset;
    const int end = ContentEnd(p, f.width);
    int start = 0;
    while (start < end && p[start] == ' ')
        ++start;
    return cp1252::decode(QByteArray::fromRawData(p + start, end - start));
}

} // namespace construction_fields
