#pragma once
// Reading files that must be regular files. Opening a FIFO or a device blocks or never ends (a FIFO
// waits for a writer in open(), /dev/zero never reaches its end), so anything but a regular file counts
// as unreadable, and the test is made on the opened file itself, never on a name that may change.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace regular_file {

// open(2) of path with these flags (and mode, for O_CREAT), without blocking and kept only when it is a
// regular file; the descriptor, in blocking mode (size gets the file's size), or -1 with the reason in error.
int OpenRegularFd(const QString& path, int flags, int mode = 0, QString* error = nullptr, qint64* size = nullptr);

// Opens the file for reading when it is a regular file; false with the reason otherwise.
bool OpenForReading(QFile& file, QString* error = nullptr);

// The whole regular file.
bool ReadAll(const QString& path, QByteArray& out, QString* error = nullptr);

// The whole regular file when it holds at most maxBytes; a larger one is refused unread (its format
// cannot need that much, and reading it would stall the window), with the reason in error.
bool ReadAllBounded(const QString& path, qint64 maxBytes, QByteArray& out, QString* error = nullptr);

// True when the opened file holds more than maxBytes; error then says so in a user's words.
bool ExceedsSize(const QFile& file, qint64 maxBytes, QString* error = nullptr);

// True when path names an existing regular file (a link to one counts). The name is taken as it is:
// no wildcard characters are expanded.
bool Exists(const QString& path);

} // namespace regular_file
