#pragma once
// The records of the construction files and the files themselves.
#include <QByteArray>
#include <QString>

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

QString StandardFilePath();   // program folder / htCon0001.htf
QString SelfBuiltFilePath();  // DataFolder / htCon0002.htf
QString QuickbarFilePath();   // DataFolder / htCon0003.htf
QString WorkFilePath();       // DataFolder / htCon.htf

} // namespace constructions
