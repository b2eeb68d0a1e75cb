#include "constructions/construction_lookup.h"

#include "platform/cp1252.h"
#include "platform/record_file.h"

#include <QByteArrayView>
#include <QFile>
#include <algorithm>
#include <array>
#include <cstring>

namespace constructions {

namespace {

constexpr int kLength = ConstructionRecord::kLength;
constexpr qint64 kBlockRecords = 256;

using namespace construction_fields;
constexpr std::array<Field, 4> kTextFields{kHeader, kSource, kCaption, kDescription};

int contentEnd(const char* p, int width) {
    return ContentEnd(p, width);
}

QString trimmedField(const char* record, Field f) {
    return Trimmed(record, f);
}

bool hasKey(const char* record) {
    return contentEnd(record + kNodeKey.offset, kNodeKey.width) > 0;
}

// Hands the records from number `from` on to visit(n, bytes) until it returns false. The bytes are one
// whole record (a last record cut short reads as blank) in a buffer the visitor may change. A file
// longer than its format can need is not read.
// between() runs after every block; false ends the walk.
template <typename Visit>
bool forEachRecordFrom(const QString& path, qint64 from, const std::function<bool()>& between, Visit visit) {
    QFile f(path);
    if (!OpenRecordsForReading(f, kLength)) return false;
    const qint64 count = RecordCount(f.size(), kLength);
    if (from < 1) from = 1;
    if (from > count) return true;
    if (!f.seek((from - 1) * kLength)) return false;
    QByteArray block;
    for (qint64 first = from; first <= count; first += kBlockRecords) {
        const qint64 inBlock = std::min(kBlockRecords, count - first + 1);
        block.resize(inBlock * kLength);
        qint64 got = 0;
        while (got < block.size()) {
            const qint64 n = f.read(block.data() + got, block.size() - got);
            if (n < 0) return false;
            if (n == 0) break; // the end of the file lies inside the last record
            got += n;
        }
        BlankCutShortRecord(block, got, kLength);
        for (qint64 i = 0; i < inBlock; ++i)
            if (!visit(first + i, block.data() + i * kLength)) return true;
        if (between && !between()) return true;
    }
    return true;
}

// Bytes of the code page mapped to the byte of their case-folded letter, where the code page has one.
const std::array<char, 256>& foldTable() {
    static const std::array<char, 256> table = [] {
        std::array<char, 256> t{};
        for (int b = 0; b < 256; ++b) {
            t[b] = static_cast<char>(b);
            const QString c = cp1252::decode(QByteArray(1, static_cast<char>(b)));
            const QString folded = c.toCaseFolded();
            if (folded != c && folded.size() == 1 && cp1252::canEncode(folded)) t[b] = cp1252::encode(folded).at(0);
        }
        return t;
    }();
    return table;
}

void foldInPlace(char* p, int length) {
    const std::array<char, 256>& t = foldTable();
    for (int i = 0; i < length; ++i)
        p[i] = t[static_cast<unsigned char>(p[i])];
}

// Whether one of the text fields holds the needle. A needle with a character other than a blank can only
// start inside a field's text, so the search of a field stops a needle's length after the text's end
// and leaves most of the padding alone; a needle of blanks may lie anywhere in a field.
bool holds(char* record, QByteArrayView needle, bool matchCase) {
    const bool onlyBlanks = std::all_of(needle.begin(), needle.end(), [](char c) { return c == ' '; });
    for (const Field& f : kTextFields) {
        char* p = record + f.offset;
        const int end = contentEnd(p, f.width);
        // Only the text needs folding: a blank folds to itself.
        if (!matchCase) foldInPlace(p, end);
        const qsizetype searched = onlyBlanks ? f.width : std::min<qsizetype>(f.width, end + needle.size());
        if (QByteArrayView(p, searched).indexOf(needle) >= 0) return true;
    }
    return false;
}

} // namespace

std::optional<Construction> FindConstruction(const QString& path, const QString& key) {
    const QByteArray wanted = cp1252::encode(TrimBlanks(key));
    if (wanted.isEmpty() || !cp1252::canEncode(TrimBlanks(key))) return std::nullopt;
    std::optional<Construction> found;
    forEachRecordFrom(path, 1, {}, [&](qint64 n, const char* r) {
        const char* k = r + kNodeKey.offset;
        const int end = contentEnd(k, kNodeKey.width);
        int start = 0;
        while (start < end && k[start] == ' ')
            ++start;
        if (end - start != wanted.size() || std::memcmp(k + start, wanted.constData(), wanted.size()) != 0) return true;
        found = ConstructionFromRecord(n, r);
        return false;
    });
    return found;
}

std::optional<PhraseHit> FindPhrase(const QString& path, const PhraseSearch& search) {
    // A character the code page cannot hold is in no field.
    if (!cp1252::canEncode(search.phrase)) return std::nullopt;
    QByteArray needle = cp1252::encode(search.phrase);
    if (!search.matchCase) foldInPlace(needle.data(), needle.size());

    std::optional<PhraseHit> hit;
    const bool read = forEachRecordFrom(path, search.from, search.between, [&](qint64 n, char* r) {
        if (!hasKey(r)) return true;
        if (!holds(r, needle, search.matchCase)) return true;
        hit = PhraseHit{n, trimmedField(r, kNodeKey), trimmedField(r, kParentKey)};
        return false;
    });
    if (!read) return std::nullopt;
    return hit;
}

} // namespace constructions
