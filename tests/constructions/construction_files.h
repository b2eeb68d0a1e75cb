/*
 * Builds the raw bytes of construction records and quickbar key records, so tests can write
 * construction files without going through the store.
 */
#pragma once
// Construction records for the tests of the constructions windows.
#include "constructions/construction_record.h"

#include <QByteArray>
#include <QString>

namespace construction_files {

// A null caption or description, not merely an empty one, is filled in: Record("Bold", "<b></b>",
// "aa", "aaaa") gets caption "Bold" and description "about Bold".
inline QByteArray Record(const QString& header, const QString& source, const QString& parent, const QString& key,
                         const QString& caption = QString(), const QString& description = QString()) {
    ConstructionRecord r;
    r.Header = header;
    r.Source = source;
    r.Caption = caption.isNull() ? header : caption;
    r.Description = description.isNull() ? QStringLiteral("about ") + header : description;
    r.ParentKey = parent;
    r.NodeKey = key;
    return r.encode();
}

inline QByteArray QuickbarKey(const QString& key) {
    return QuickbarKeyRecord{key}.encode();
}

} // namespace construction_files
