#pragma once
// A read-only stand-in for the registry reads the windows make. Keys and values come from a small
// settings file that the program never writes (by default registry.ini in the user's config folder of
// the application, e.g. ~/.config/glyphweaver/registry.ini), over a few built-in defaults.
//
// The settings file is an INI file: a section per key, named by its root and path with backslashes,
// one "name=value" line per value (names and paths ignore letter case; lines starting with ; or # are
// comments). A value is text (REG_SZ) unless it starts with a type word, as in .reg files. Text may be
// quoted to keep blanks at its ends; inside quotes \\ and \" stand for \ and ".
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO]
//   PATH=/usr/bin/hardinfo          (REG_SZ)
//   Level=dword:0000012a            (REG_DWORD, hexadecimal)
//   Raw=hex:01,02,ff                (REG_BINARY)
//   Other=hex(7):41,00              (the given type, raw bytes)
//
// Built-in default: the key HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO holds PATH, the
// full path of the first system-information program found on the search path (see
// SystemInformationPrograms), when one is found and the settings file does not name one itself.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace registry {

using HKEY = uint32_t;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr HKEY HKEY_USERS = 0x80000003u;

// Access rights; the stand-in only ever reads, whatever is asked for.
constexpr uint32_t KEY_QUERY_VALUE = 0x0001;
constexpr uint32_t KEY_READ = 0x20019;

constexpr int32_t ERROR_SUCCESS = 0;
constexpr int32_t ERROR_FILE_NOT_FOUND = 2;
constexpr int32_t ERROR_INVALID_HANDLE = 6;
constexpr int32_t ERROR_MORE_DATA = 234;

constexpr uint32_t REG_NONE = 0;
constexpr uint32_t REG_SZ = 1;
constexpr uint32_t REG_EXPAND_SZ = 2;
constexpr uint32_t REG_BINARY = 3;
constexpr uint32_t REG_DWORD = 4;

// Opens root\subKey (letter case ignored; "\" or "/" separate the parts). On success result is a handle
// for RegQueryValueExA and RegCloseKey; otherwise result is 0 and ERROR_FILE_NOT_FOUND is returned.
int32_t RegOpenKeyExA(HKEY root, const QString& subKey, uint32_t options, uint32_t samDesired, HKEY& result);

// Reads a value of an open key into data, whose size on entry is the buffer's capacity in bytes (size
// is also set to it when it differs). On success: type, the value's bytes at the start of data and
// size = their count. Text values are the text's bytes followed by one byte 0. A value longer than
// the buffer gives ERROR_MORE_DATA and size = the bytes needed; an unknown value ERROR_FILE_NOT_FOUND.
int32_t RegQueryValueExA(HKEY key, const QString& valueName, uint32_t& type, QByteArray& data, uint32_t& size);

int32_t RegCloseKey(HKEY key);

// Where the values are read from; an empty path goes back to the default file.
QString SettingsFile();
void SetSettingsFile(const QString& path);

// The programs, in order of preference, that may stand for the system-information program, and the
// folders searched for them (empty: the PATH of the environment).
QStringList SystemInformationPrograms();
void SetProgramSearchPath(const QStringList& folders);

} // namespace registry
