#pragma once
// Fixed-length record files: records numbered from 1, no header, little-endian integers,
// blank-padded Windows-1252 text fields, 16-bit Booleans (-1 True, 0 False).
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <cstdint>

// Number of records of a file: its length divided by the record length, to the nearest
// whole number with halves going to the even neighbour.
qint64 RecordCount(qint64 fileLength, int recordLength);

class RecordFile {
public:
    RecordFile(const QString& path, int recordLength);

    enum class Mode { Read, ReadWrite };
    // ReadWrite creates a missing file. On failure errorString() says why.
    bool open(Mode mode);
    void close() {
        file_.close();
        readOnly_ = false;
    }
    bool isOpen() const { return file_.isOpen(); }

    qint64 count() const;
    qint64 length() const { return readOnly_ ? size_ : file_.size(); }
    int recordLength() const { return recordLength_; }
    QString errorString() const { return error_; }
    QString path() const { return path_; }

    // Record n (1-based). A last record cut short by the file's end is completed with blanks.
    // Fails (false, error set) for n outside 1..count or when the read fails.
    bool read(qint64 n, QByteArray& record);
    // Records first .. first + n - 1 in one read (the last one completed with blanks as in read());
    // fewer when the file ends before. False when the read fails.
    bool readRun(qint64 first, qint64 n, QByteArray& records);
    // Writes record n; n may be count + 1 to append. The record must be exactly one record long (an empty
    // one, from a RecordWriter that could not store a text, is refused).
    bool write(qint64 n, const QByteArray& record);

    // Every record of the file in order (see read()); empty and an error when the file cannot be read.
    static QList<QByteArray> readAll(const QString& path, int recordLength, QString* error = nullptr);
    // Writes the record in place after the last whole record of the regular file at path (created when
    // missing) and syncs it before it returns; number gets its record number. A file that already holds
    // maxRecords whole records (when maxRecords > 0) takes no more. On failure the file keeps its old
    // length (a file it created is removed) and error says "path: reason".
    static bool appendSynced(const QString& path, const QByteArray& record, int recordLength, qint64* number = nullptr,
                             QString* error = nullptr, qint64 maxRecords = 0);
    // Replaces the whole file with these records through a temporary file beside it:
    // on any failure the old file stays whole.
    static bool writeAllAtomic(const QString& path, const QList<QByteArray>& records, int recordLength,
                               QString* error = nullptr);

private:
    // Kept apart from the file: a file opened from a descriptor (as reading does) has no name.
    QString path_;
    QFile file_;
    int recordLength_;
    // Opened for reading, the length is taken once: asking the system for it before every record read
    // was most of the time a long run of reads took.
    bool readOnly_ = false;
    qint64 size_ = 0;
    QString error_;
};

// Reads the fields of one record.
class RecordReader {
public:
    explicit RecordReader(const QByteArray& record) : b_(record) {}
    QString text(int offset, int width) const; // as stored, blanks kept
    QString trimmedText(int offset, int width) const;
    int16_t int16(int offset) const;
    int32_t int32(int offset) const;
    uint8_t byte(int offset) const;

private:
    QByteArray b_; // a shared copy, so a reader may be built from a temporary
};

// Builds one record; starts as all blanks.
class RecordWriter {
public:
    explicit RecordWriter(int length) : b_(length, ' ') {}
    // Cut to the width or padded with blanks on the right. A character that Windows-1252 cannot hold is
    // never stored as a stand-in ("?" would silently name another folder or program): the field stays
    // blank, false is returned and the whole record fails (see ok()).
    bool text(int offset, int width, const QString& value);
    void int16(int offset, int16_t v);
    void int32(int offset, int32_t v);
    void byte(int offset, uint8_t v);
    // False once a text could not be stored; unstorable() then names its characters, each once.
    bool ok() const { return unstorable_.isEmpty(); }
    QString unstorable() const { return unstorable_; }
    // The record; empty when it failed, so that no record file takes it (RecordFile::write and
    // writeAllAtomic refuse it and say why).
    const QByteArray& bytes() const;

private:
    QByteArray b_;
    QString unstorable_;
};

// Trims blanks (and only blanks) at both ends, as every reader of a text field does.
QString TrimBlanks(const QString& s);
