#pragma once
// Reading one construction file for the windows that look a construction up or search it: the first
// record of a key, and the next record, from a given position on, that holds a phrase. Both read the
// file in blocks and stop at the first hit; neither keeps anything between two calls, so a changed
// file is seen at the next use.
#include "constructions/construction_store.h"

#include <QString>
#include <functional>
#include <optional>

namespace constructions {

// The first record, in file order, whose trimmed NodeKey equals the trimmed key (case-sensitive), its
// fields trimmed. Nothing for an empty key, a key no record has, or a file that cannot be read
// (missing included).
std::optional<Construction> FindConstruction(const QString& path, const QString& key);

struct PhraseHit {
    qint64 RecordNumber = 0;
    QString NodeKey;   // trimmed
    QString ParentKey; // trimmed
};

struct PhraseSearch {
    QString phrase; // searched as given (the caller trims it)
    bool matchCase = false;
    qint64 from = 1; // the first record number searched
    // Called every few hundred records; false stops the search without a hit.
    std::function<bool()> between;
};

// The first record from `from` on that has a NodeKey and holds the phrase inside one of its fields
// Header, Source, Caption or Description as stored (blanks included). An empty phrase is held by every
// such record. Without match case letters are compared case-folded. Nothing when no record from there
// on holds it, the file cannot be read or `between` stopped the search.
std::optional<PhraseHit> FindPhrase(const QString& path, const PhraseSearch& search);

} // namespace constructions
