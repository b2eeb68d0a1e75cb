/*
 * Builds the set-up the bench cases share: a program folder with freshly written default
 * preferences, a breadth-first tree of record places, a construction record for each place, and an
 * HTML page of a chosen size. Each child key is its parent key plus one letter written twice, so
 * keys stay unique and grow by two characters per level.
 */
#include "bench_fixtures.h"

#include "platform/folders.h"
#include "shell/preferences.h"

#include <QStringList>
#include <QtGlobal>

namespace bench_fixtures {

void UseProgramFolder(const QString& folder) {
    folders::SetProgramFolder(folder);
    Prefs = preferences::InstalledDefaults();
    if (!preferences::WritePreferences()) qFatal("cannot write preferences.dat");
}

QList<TreePlace> BreadthFirstTree(int count) {
    QList<TreePlace> places;
    QStringList level{QStringLiteral("aa")};
    // A count of zero or less returns an empty list.
    while (places.size() < count && !level.isEmpty()) {
        QStringList next;
        for (const QString& parent : level)
            for (char c = 'a'; c <= 'z' && places.size() < count; ++c) {
                // For example, parent "aa" and letter 'b' give "aabb".
                const QString key = parent + QChar(c) + QChar(c);
                places.append({parent, key});
                next << key;
            }
        level = next;
    }
    return places;
}

ConstructionRecord SampleConstruction(const TreePlace& place) {
    ConstructionRecord r;
    r.ParentKey = place.ParentKey;
    r.NodeKey = place.NodeKey;
    r.Header = QStringLiteral("Construction ") + r.NodeKey;
    r.Source = QStringLiteral("<p class=\"%1\">text</p>").arg(r.NodeKey);
    r.Description = QStringLiteral("What ") + r.NodeKey + QStringLiteral(" is for.");
    return r;
}

QByteArray LongTablePage(qsizetype bytes) {
    QByteArray html(
        "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<title>A long table</title>\r\n</head>\r\n<body>\r\n<table>\r\n");
    html.reserve(bytes + 256);
    // Rows are added until the page reaches bytes, so the page ends up longer by part of one row
    // plus the closing tags; the cell classes cycle through c0 to c6.
    for (int row = 0; html.size() < bytes; ++row)
        html += QStringLiteral("<tr><td class=\"c%1\">cell %2</td><td><a href=\"p%2.html\">link</a></td></tr>\r\n")
                    .arg(row % 7)
                    .arg(row)
                    .toLatin1();
    html += "</table>\r\n</body>\r\n</html>\r\n";
    return html;
}

} // namespace bench_fixtures
