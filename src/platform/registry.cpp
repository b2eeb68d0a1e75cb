#include "platform/registry.h"

#include "platform/regular_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QStandardPaths>

namespace {

struct Value {
    uint32_t type = registry::REG_NONE;
    QByteArray data;
};
// Values by key path and value name, both in the canonical form of canonicalPath / lower case.
using Store = QMap<QString, QMap<QString, Value>>;

QString g_settingsFile;
QStringList g_searchPath;
QHash<registry::HKEY, QMap<QString, Value>> g_openKeys;
registry::HKEY g_nextHandle = 0x100;

const QString kMsInfoKey = QStringLiteral("hkey_local_machine/software/microsoft/shared tools/msinfo");

QString rootName(registry::HKEY root) {
    switch (root) {
    case registry::HKEY_CLASSES_ROOT:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case registry::HKEY_CURRENT_USER:
        return QStringLiteral("HKEY_CURRENT_USER");
    case registry::HKEY_LOCAL_MACHINE:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case registry::HKEY_USERS:
        return QStringLiteral("HKEY_USERS");
    default:
        return QString();
    }
}

// "HKEY_LOCAL_MACHINE\SOFTWARE\\x\" -> "hkey_local_machine/software/x": the registry ignores letter case.
QString canonicalPath(const QString& path) {
    QString p = path;
    p.replace(u'\\', u'/');
    return p.split(u'/', Qt::SkipEmptyParts).join(u'/').toLower();
}

bool parseHexBytes(const QString& text, QByteArray& out) {
    out.clear();
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const uint byte = part.trimmed().toUInt(&ok, 16);
        if (!ok || byte > 0xFF) return false;
        out.append(static_cast<char>(byte));
    }
    return true;
}

// The text of a value line: quoted text loses its quotes, and \\ and \" inside them stand for \ and ".
QString unquote(const QString& text) {
    if (text.size() < 2 || !text.startsWith(u'"') || !text.endsWith(u'"')) return text;
    QString out;
    const QString inner = text.mid(1, text.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        if (inner.at(i) == u'\\' && i + 1 < inner.size() && (inner.at(i + 1) == u'\\' || inner.at(i + 1) == u'"')) ++i;
        out += inner.at(i);
    }
    return out;
}

// One value of the settings file; false for a value that cannot be read (it then counts as absent).
bool parseValue(const QString& text, Value& v) {
    const QString lower = text.toLower();
    if (lower.startsWith(QLatin1String("dword:"))) {
        bool ok = false;
        const QString digits = text.mid(6).trimmed();
        const uint32_t n = digits.toUInt(&ok, 16);
        if (!ok || digits.size() > 8) return false;
        v.type = registry::REG_DWORD;
        v.data.clear();
        for (int i = 0; i < 4; ++i)
            v.data.append(static_cast<char>((n >> (8 * i)) & 0xFF));
        return true;
    }
    if (lower.startsWith(QLatin1String("hex:"))) {
        v.type = registry::REG_BINARY;
        return parseHexBytes(text.mid(4), v.data);
    }
    if (lower.startsWith(QLatin1String("hex("))) {
        const qsizetype close = text.indexOf(QLatin1String("):"));
        if (close < 0) return false;
        bool ok = false;
        v.type = text.mid(4, close - 4).toUInt(&ok, 16);
        return ok && parseHexBytes(text.mid(close + 2), v.data);
    }
    v.type = registry::REG_SZ;
    v.data = unquote(text).toLocal8Bit();
    v.data.append('\0');
    return true;
}

// The settings file: "[key path]" lines open a key, "name=value" lines give its values; blank lines and
// lines starting with ; or # are skipped. Read whole at every use, so an edit applies at the next read.
void readSettingsFile(const QString& file, Store& store) {
    // A few keys in a text file: one that is no regular file (a FIFO would block the about window) or
    // larger than any such file can be is taken as absent, and the built-in answers stand.
    constexpr qint64 kMaxSettingsBytes = 1 << 20;
    QByteArray bytes;
    if (!regular_file::ReadAllBounded(file, kMaxSettingsBytes, bytes)) return;
    QString key;
    for (const QString& raw : QString::fromUtf8(bytes).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            key = canonicalPath(line.mid(1, line.size() - 2));
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (key.isEmpty() || eq <= 0) continue;
        const QString name = unquote(line.left(eq).trimmed()).toLower();
        Value v;
        if (parseValue(line.mid(eq + 1).trimmed(), v)) store[key][name] = v;
    }
}

QString firstSystemInformationProgram() {
    for (const QString& name : registry::SystemInformationPrograms()) {
        const QString found = QStandardPaths::findExecutable(name, g_searchPath);
        if (!found.isEmpty()) return QFileInfo(found).absoluteFilePath();
    }
    return QString();
}

// The settings file over the built-in defaults, read anew at every open: the program never caches it.
Store loadStore() {
    Store store;
    readSettingsFile(registry::SettingsFile(), store);
    if (!store.value(kMsInfoKey).contains(QStringLiteral("path"))) {
        const QString program = firstSystemInformationProgram();
        if (!program.isEmpty()) {
            Value v;
            v.type = registry::REG_SZ;
            v.data = QFile::encodeName(program);
            v.data.append('\0');
            store[kMsInfoKey][QStringLiteral("path")] = v;
        }
    }
    return store;
}

bool keyExists(const Store& store, const QString& path) {
    if (store.contains(path)) return true;
    const QString prefix = path + u'/';
    const auto it = store.lowerBound(prefix);
    return it != store.cend() && it.key().startsWith(prefix);
}

} // namespace

namespace registry {

int32_t RegOpenKeyExA(HKEY root, const QString& subKey, uint32_t, uint32_t, HKEY& result) {
    result = 0;
    const QString rootText = rootName(root);
    if (rootText.isEmpty()) return ERROR_INVALID_HANDLE;
    const QString path = canonicalPath(rootText + u'/' + subKey);
    const Store store = loadStore();
    if (!keyExists(store, path)) return ERROR_FILE_NOT_FOUND;
    result = g_nextHandle++;
    g_openKeys.insert(result, store.value(path));
    return ERROR_SUCCESS;
}

int32_t RegQueryValueExA(HKEY key, const QString& valueName, uint32_t& type, QByteArray& data, uint32_t& size) {
    const auto open = g_openKeys.constFind(key);
    if (open == g_openKeys.cend()) return ERROR_INVALID_HANDLE;
    const auto found = open->constFind(valueName.toLower());
    if (found == open->cend()) return ERROR_FILE_NOT_FOUND;
    const uint32_t capacity = size;
    const uint32_t needed = static_cast<uint32_t>(found->data.size());
    type = found->type;
    size = needed;
    if (needed > capacity) return ERROR_MORE_DATA;
    if (static_cast<uint32_t>(data.size()) != capacity) data = QByteArray(capacity, '\0');
    std::copy(found->data.cbegin(), found->data.cend(), data.begin());
    return ERROR_SUCCESS;
}

int32_t RegCloseKey(HKEY key) {
    return g_openKeys.remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

QString SettingsFile() {
    if (!g_settingsFile.isEmpty()) return g_settingsFile;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config + u'/' + QCoreApplication::applicationName() + QStringLiteral("/registry.ini");
}

void SetSettingsFile(const QString& path) {
    g_settingsFile = path;
}

QStringList SystemInformationPrograms() {
    // hardinfo shows the machine's hardware and system much as the Windows program does; the desktops'
    // system monitors come next.
    return {QStringLiteral("hardinfo"),  QStringLiteral("gnome-system-monitor"), QStringLiteral("plasma-systemmonitor"),
            QStringLiteral("ksysguard"), QStringLiteral("xfce4-taskmanager"),    QStringLiteral("mate-system-monitor"),
            QStringLiteral("lxtask")};
}

void SetProgramSearchPath(const QStringList& folders) {
    g_searchPath = folders;
}

} // namespace registry
