#include "platform/shell_exec_desktop.h"

#include "platform/regular_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

namespace shell_exec_desktop {

namespace {

// Desktop entries and mimeapps.list files are small; a larger file is no such file.
constexpr qint64 kMaxKeyFileBytes = 1024 * 1024;

using Group = QHash<QString, QString>;

// The groups of a key file, each key's raw value; with lowerKeys the keys in lower case (MIME type
// names are matched without regard to case).
QHash<QString, Group> ReadKeyFile(const QString& path, bool lowerKeys) {
    QHash<QString, Group> groups;
    QByteArray bytes;
    if (!regular_file::ReadAllBounded(path, kMaxKeyFileBytes, bytes)) return groups;
    Group* group = nullptr;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = &groups[line.mid(1, line.size() - 2)];
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!group || eq <= 0) continue;
        QString key = line.left(eq).trimmed();
        if (lowerKeys) key = key.toLower();
        if (!group->contains(key)) group->insert(key, line.mid(eq + 1).trimmed());
    }
    return groups;
}

// A string value with the key file's escapes undone (\s \n \t \r \\, and \; of a list); any other
// backslash is left for the Exec line's own quoting.
QString Unescape(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        switch (value[++i].unicode()) {
        case 's':
            out += u' ';
            break;
        case 'n':
            out += u'\n';
            break;
        case 't':
            out += u'\t';
            break;
        case 'r':
            out += u'\r';
            break;
        case '\\':
            out += u'\\';
            break;
        case ';':
            out += u';';
            break;
        default:
            out += c;
            out += value[i];
            break;
        }
    }
    return out;
}

// A list value: its items split at the semicolons that are not escaped, empty ones left out.
QStringList SplitList(const QString& value) {
    QStringList items;
    QString item;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'\\' && i + 1 < value.size()) {
            item += value[i];
            item += value[++i];
        } else if (value[i] == u';') {
            items << item;
            item.clear();
        } else {
            item += value[i];
        }
    }
    items << item;
    QStringList out;
    for (const QString& s : items)
        if (!s.trimmed().isEmpty()) out << Unescape(s.trimmed());
    return out;
}

// A program as an entry names it: an absolute path, or a bare name looked up on PATH.
QString FindProgram(const QString& name) {
    if (name.contains(u'/')) {
        const QFileInfo fi(name);
        return fi.isAbsolute() && fi.isFile() && fi.isExecutable() ? name : QString();
    }
    return name.isEmpty() ? QString() : QStandardPaths::findExecutable(name);
}

// The terminal that runs a terminal program: Debian's choice of terminal, else xterm.
QString Terminal() {
    for (const char* name : {"x-terminal-emulator", "xterm"}) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(name));
        if (!found.isEmpty()) return found;
    }
    return QString();
}

bool IsAssignment(const QString& word) {
    static const QRegularExpression assignment(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*="));
    return assignment.match(word).hasMatch();
}

// The Exec word with its field codes expanded into args; takesFile is set when it names the file.
void ExpandWord(const QString& word, const Entry& entry, const QString& path, const QString& url, QStringList& args,
                bool& takesFile) {
    if (word == QLatin1String("%f") || word == QLatin1String("%F")) {
        args << path;
        takesFile = true;
        return;
    }
    if (word == QLatin1String("%u") || word == QLatin1String("%U")) {
        args << url;
        takesFile = true;
        return;
    }
    if (word == QLatin1String("%i")) {
        if (!entry.icon.isEmpty()) args << QStringLiteral("--icon") << entry.icon;
        return;
    }
    QString out;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (word[i] != u'%' || i + 1 == word.size()) {
            out += word[i];
            continue;
        }
        switch (word[++i].unicode()) {
        case 'f':
        case 'F':
            out += path;
            takesFile = true;
            break;
        case 'u':
        case 'U':
            out += url;
            takesFile = true;
            break;
        case 'c':
            out += entry.name;
            break;
        case 'k':
            out += entry.path;
            break;
        case 'i':
            out += entry.icon;
            break;
        case '%':
            out += u'%';
            break;
        default:
            break; // the deprecated codes (%d %D %n %N %v %m) and unknown ones stand for nothing
        }
    }
    // A word of codes that stand for nothing is no argument.
    if (!out.isEmpty() || word.isEmpty()) args << out;
}

// The desktop names of XDG_CURRENT_DESKTOP, in lower case, for their own mimeapps.list files.
QStringList DesktopNames() {
    QStringList names;
    for (const QString& n : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
        names << n.toLower();
    return names;
}

// The mimeapps.list files, most important first: the user's configuration, the system's, the user's
// applications folder, the system's (where the older defaults.list may lie too); each desktop's own
// list before the common one.
QStringList MimeAppsLists() {
    const QStringList desktops = DesktopNames();
    QStringList lists;
    const auto add = [&](const QString& dir) {
        for (const QString& d : desktops)
            lists << dir + u'/' + d + QStringLiteral("-mimeapps.list");
        lists << dir + QStringLiteral("/mimeapps.list");
    };
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        add(dir);
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        add(dir);
        lists << dir + QStringLiteral("/defaults.list");
    }
    return lists;
}

// The installed desktop entries: id ("kde-foo.desktop" for kde/foo.desktop) and file, the first
// applications folder that holds an id hiding it in those after it; in the folders' order.
struct Installed {
    QList<std::pair<QString, QString>> inOrder;
    QHash<QString, QString> byId;
};
Installed InstalledEntries() {
    Installed installed;
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        QList<std::pair<QString, QString>> here;
        QDirIterator it(dir, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QString id = QDir(dir).relativeFilePath(path);
            id.replace(u'/', u'-');
            if (installed.byId.contains(id)) continue;
            installed.byId.insert(id, path);
            here.append({id, path});
        }
        std::sort(here.begin(), here.end());
        installed.inOrder += here;
    }
    return installed;
}

// The items that the group gives for any of the type's names.
QStringList IdsFor(const Group& group, const QStringList& typeNames) {
    QStringList ids;
    for (const QString& name : typeNames)
        ids += SplitList(group.value(name));
    return ids;
}

Command CommandOfFile(const QString& path, const QString& file) {
    Entry entry;
    if (path.isEmpty() || !ReadEntry(path, &entry) || entry.hidden) return {};
    return CommandFor(entry, file);
}

} // namespace

QStringList SplitExec(const QString& exec) {
    QStringList words;
    QString word;
    bool inWord = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (c == u'"') {
            inWord = true;
            for (++i; i < exec.size() && exec[i] != u'"'; ++i) {
                if (exec[i] == u'\\' && i + 1 < exec.size() && QStringView(u"\"`$\\").contains(exec[i + 1])) ++i;
                word += exec[i];
            }
            if (i == exec.size()) return {};
        } else if (c == u'\'') {
            // Not in the entry format, but common in entries, and read so by every desktop.
            inWord = true;
            for (++i; i < exec.size() && exec[i] != u'\''; ++i)
                word += exec[i];
            if (i == exec.size()) return {};
        } else if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inWord) words << word;
            word.clear();
            inWord = false;
        } else if (c == u'\\' && i + 1 < exec.size()) {
            word += exec[++i];
            inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words << word;
    return words;
}

bool ReadEntry(const QString& path, Entry* entry) {
    const QHash<QString, Group> groups = ReadKeyFile(path, false);
    const auto found = groups.constFind(QStringLiteral("Desktop Entry"));
    if (found == groups.constEnd()) return false;
    const Group& g = *found;
    const auto value = [&g](const char* key) { return Unescape(g.value(QLatin1String(key))); };
    *entry = Entry{};
    entry->path = path;
    entry->type = value("Type");
    entry->name = value("Name");
    entry->icon = value("Icon");
    entry->exec = value("Exec");
    entry->tryExec = value("TryExec");
    entry->workingDirectory = value("Path");
    entry->terminal = value("Terminal") == QLatin1String("true");
    entry->hidden = value("Hidden") == QLatin1String("true");
    entry->mimeTypes = SplitList(g.value(QStringLiteral("MimeType")));
    return true;
}

Command CommandFor(const Entry& entry, const QString& file) {
    if (entry.type != QLatin1String("Application") || entry.exec.isEmpty()) return {};
    if (!entry.tryExec.isEmpty() && FindProgram(entry.tryExec).isEmpty()) return {};
    const QString path = QFileInfo(file).absoluteFilePath();
    const QString url = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    QStringList args;
    bool takesFile = false;
    for (const QString& word : SplitExec(entry.exec))
        ExpandWord(word, entry, path, url, args, takesFile);
    if (args.isEmpty()) return {};
    // A line that takes no file still gets it, so that the file is opened.
    if (!takesFile) args << path;
    // "env NAME=value program ...": the program itself is started with those settings, so that the
    // program named is the one started.
    QStringList environment;
    if (QFileInfo(args[0]).fileName() == QLatin1String("env")) {
        qsizetype i = 1;
        while (i < args.size() && IsAssignment(args[i]))
            ++i;
        if (i < args.size() && !args[i].startsWith(u'-')) {
            environment = args.mid(1, i - 1);
            args = args.mid(i);
        }
    }
    const QString program = FindProgram(args.takeFirst());
    if (program.isEmpty()) return {};
    Command c;
    c.opener = program;
    c.environment = environment;
    if (QFileInfo(entry.workingDirectory).isDir()) c.workingDirectory = entry.workingDirectory;
    if (entry.terminal) {
        c.program = Terminal();
        if (c.program.isEmpty()) return {};
        c.arguments = QStringList{QStringLiteral("-e"), program} + args;
    } else {
        c.program = program;
        c.arguments = args;
    }
    return c;
}

Command DefaultCommand(const QString& file) {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension);
    // A name of no known type has no program, as an extension without an association has none.
    if (!type.isValid() || type.isDefault()) return {};
    QStringList typeNames{type.name().toLower()};
    for (const QString& alias : type.aliases())
        typeNames << alias.toLower();

    QList<QHash<QString, Group>> lists;
    for (const QString& path : MimeAppsLists())
        if (QFileInfo(path).isFile()) lists << ReadKeyFile(path, true);
    const Installed installed = InstalledEntries();
    const auto commandOf = [&](const QString& id) { return CommandOfFile(installed.byId.value(id), file); };

    for (const auto& list : lists) {
        for (const QString& id : IdsFor(list.value(QStringLiteral("Default Applications")), typeNames)) {
            const Command c = commandOf(id);
            if (!c.program.isEmpty()) return c;
        }
    }
    // A list's removals hold for its own additions and for those of the lists after it.
    QSet<QString> removed;
    for (const auto& list : lists) {
        for (const QString& id : IdsFor(list.value(QStringLiteral("Removed Associations")), typeNames))
            removed.insert(id);
        for (const QString& id : IdsFor(list.value(QStringLiteral("Added Associations")), typeNames)) {
            if (removed.contains(id)) continue;
            const Command c = commandOf(id);
            if (!c.program.isEmpty()) return c;
        }
    }
    for (const auto& [id, path] : installed.inOrder) {
        if (removed.contains(id)) continue;
        Entry entry;
        if (!ReadEntry(path, &entry) || entry.hidden) continue;
        const bool lists = std::any_of(entry.mimeTypes.begin(), entry.mimeTypes.end(),
                                       [&](const QString& t) { return typeNames.contains(t.toLower()); });
        if (!lists) continue;
        const Command c = CommandFor(entry, file);
        if (!c.program.isEmpty()) return c;
    }
    return {};
}

} // namespace shell_exec_desktop
