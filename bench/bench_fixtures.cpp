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
    while (places.size() < count && !level.isEmpty()) {
        QStringList next;
        for (const QString& parent : level)
            for (char c = 'a'; c <= 'z' && places.size() < count; ++c) {
                const QString key = parent + QChar(c) + QChar(c);
                places.append({parent, key});
                next << key;
            }
        level = next;
    }
    return places;
}

} // namespace bench_fixtures
