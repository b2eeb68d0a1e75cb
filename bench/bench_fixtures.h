#pragma once
// Set-up the bench cases share.
#include "constructions/construction_record.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace bench_fixtures {

// Points the program at folder and writes its preferences.dat with the installed defaults (Prefs holds
// them too). Ends the run when the file cannot be written: no figure would mean anything.
void UseProgramFolder(const QString& folder);

// Where one record of a generated construction tree stands.
struct TreePlace {
    QString ParentKey;
    QString NodeKey;
};

// The places of count records: 26 children of the root "aa", 26 under each of those, the rest one level
// further down, breadth first, so that every parent comes before its children.
QList<TreePlace> BreadthFirstTree(int count);

// A construction at that place with short texts of its own key.
ConstructionRecord SampleConstruction(const TreePlace& place);

// An HTML page of about bytes bytes (CR LF line ends): a long table of rows with classes and links.
QByteArray LongTablePage(qsizetype bytes);

} // namespace bench_fixtures
