#include "platform/record_file.h"

#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/durable.h"
#include "platform/regular_file.h"
#include "platform/vb_math.h"

#include <QFileInfo>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

qint64 RecordCount(qint64 fileLength, int recordLength) {
    if (recordLength <= 0 || fileLength <= 0) return 0;
    return vb::CLng(static_cast<double>(fileLength) / recordLength);
}

RecordFile::RecordFile(const QString& path, int recordLength) : path_(path), file_(path), recordLength_(recordLength) {}

bool RecordFile::open(Mode mode) {
    if (!file_.isOpen()) file_.setFileName(path_); // a file read before has lost its name

    if (mode == Mode::Read) {
        // A FIFO or a device in a data file's place would block or never end: only a regular file is read.
        QString why;
        if (regular_file::OpenForReading(file_, &why)) {
            readOnly_ = true;
            size_ = file_.size();
            return true;
        }
        error_ = QStringLiteral("%1: %2").arg(path_, why);
        return false;
    }
    const bool ok = file_.open(QIODevice::ReadWrite);
    if (!ok) error_ = QStringLiteral("%1: %2").arg(path_, file_.errorString());
    return ok;
}

qint64 RecordFile::count() const {
    return RecordCount(length(), recordLength_);
}

bool RecordFile::read(qint64 n, QByteArray& record) {
    if (!file_.isOpen()) {
        error_ = QStringLiteral("%1: not open").arg(path_);
        return false;
    }
    const qint64 start = (n - 1) * recordLength_;
    if (n < 1 || n > count() || start >= length()) {
        error_ = QStringLiteral("%1: record %2 does not exist").arg(path_, QString::number(n));
        return false;
    }
    if (!file_.seek(start)) {
        error_ = QStringLiteral("%1: %2").arg(path_, file_.errorString());
        return false;
    }
    record = file_.read(recordLength_);
    if (record.isEmpty() && recordLength_ > 0) {
        error_ = QStringLiteral("%1: %2").arg(path_, file_.errorString());
        return false;
    }
    if (record.size() < recordLength_) record.append(QByteArray(recordLength_ - record.size(), ' '));
    return true;
}

bool RecordFile::readRun(qint64 first, qint64 n, QByteArray& records) {
    records.clear();
    if (!file_.isOpen() || first < 1 || n < 1) {
        error_ = QStringLiteral("%1: not open").arg(path_);
        return false;
    }
    if (!file_.seek((first - 1) * recordLength_)) {
        error_ = QStringLiteral("%1: %2").arg(path_, file_.errorString());
        return false;
    }
    records = file_.read(n * recordLength_);
    if (file_.error() != QFileDevice::NoError) {
        error_ = QStringLiteral("%1: %2").arg(path_, file_.errorString());
        return false;
    }
    const qsizetype cut = records.size() % recordLength_;
    if (cut) records.append(QByteArray(recordLength_ - cut, ' '));
    return true;
}

namespace {
// What a record file says of a record that a RecordWriter refused to build.
QString unstorableRecord(const QString& path) {
    return QStringLiteral("%1: a text holds characters that cannot be stored in this file (Windows-1252); "
                          "nothing was written")
        .arg(path);
}
} // namespace

bool RecordFile::write(qint64 n, const QByteArray& record) {
    if (record.isEmpty() && recordLength_ > 0) {
        error_ = unstorableRecord(path_);
        return false;
    }
    if (!file_.isOpen() || record.size() != recordLength_ || n < 1) {
        error_ = QStringLiteral("%1: bad record write").arg(path_);
        return false;
    }
    if (!file_.seek((n - 1) * recordLength_) || file_.write(record) != recordLength_ || !file_.flush()) {
        error_ = QStringLiteral("%1: %2").arg(path_, file_.errorString());
        return false;
    }
    return true;
}

QList<QByteArray> RecordFile::readAll(const QString& path, int recordLength, QString* error) {
    QList<QByteArray> out;
    QFile f(path);
    QString why;
    if (!regular_file::OpenForReading(f, &why)) {
        if (error) *error = QStringLiteral("%1: %2").arg(path, why);
        return out;
    }
    const QByteArray all = f.readAll();
    const qint64 n = RecordCount(all.size(), recordLength);
    out.reserve(n);
    for (qint64 k = 0; k < n; ++k) {
        const qint64 start = k * recordLength;
        if (start >= all.size()) break; // a count rounded up past the end names no record
        QByteArray rec = all.mid(start, recordLength);
        if (rec.size() < recordLength) rec.append(QByteArray(recordLength - rec.size(), ' '));
        out.append(rec);
    }
    return out;
}

bool RecordFile::appendSynced(const QString& path, const QByteArray& record, int recordLength, qint64* number,
                              QString* error, qint64 maxRecords) {
    const auto fail = [&](const QString& why) {
        if (error) *error = QStringLiteral("%1: %2").arg(path, why);
        return false;
    };
    if (recordLength <= 0 || record.size() != recordLength) return fail(QStringLiteral("the record cannot be stored"));
    // Only into a regular file: a FIFO or a device put in the file's place takes no record.
    const bool existed = QFileInfo::exists(path);
    QString why;
    qint64 oldSize = 0;
    const int fd = regular_file::OpenRegularFd(path, O_RDWR | O_CREAT, 0666, &why, &oldSize);
    if (fd < 0) return fail(why);
    // The record goes after the last whole record: a record cut short by a crash reads as absent and is
    // replaced. Only the new bytes are written, so an append costs the same among 10 or 10,000 records;
    // the sync makes it durable before the caller shows it, and a crash before that leaves at most a record
    // cut short, which reads as absent.
    const qint64 at = (oldSize / recordLength) * recordLength;
    if (maxRecords > 0 && at / recordLength >= maxRecords) {
        ::close(fd);
        return fail(QStringLiteral("the file already holds %1 records, the most it may hold").arg(maxRecords));
    }
    qint64 done = 0;
    int savedErrno = 0;
    while (done < record.size()) {
        const ssize_t n = ::pwrite(fd, record.constData() + done, record.size() - done, at + done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            savedErrno = n < 0 ? errno : ENOSPC;
            break;
        }
        done += n;
    }
    if (savedErrno == 0 && !durable::SyncFd(fd)) savedErrno = errno;
    if (savedErrno != 0) {
        // What was written of the record goes again, so the file holds what it held.
        if (::ftruncate(fd, oldSize) == 0) durable::SyncFd(fd);
        ::close(fd);
        if (!existed) QFile::remove(path);
        return fail(QString::fromLocal8Bit(std::strerror(savedErrno)));
    }
    ::close(fd);
    if (!existed) {
        // A new file's name must last as well as its record.
        durable::SyncFolder(QFileInfo(path).absolutePath());
    }
    if (number) *number = at / recordLength + 1;
    return true;
}

bool RecordFile::writeAllAtomic(const QString& path, const QList<QByteArray>& records, int recordLength,
                                QString* error) {
    QByteArray all;
    all.reserve(records.size() * qsizetype(recordLength));
    for (const QByteArray& r : records) {
        if (r.isEmpty() && recordLength > 0) {
            if (error) *error = unstorableRecord(path);
            return false;
        }
        if (r.size() != recordLength) {
            if (error)
                *error = QStringLiteral("%1: a record is not %2 bytes long").arg(path, QString::number(recordLength));
            return false;
        }
        all += r;
    }
    if (atomic_file::Replace(path, all, error)) return true;
    if (error) *error = QStringLiteral("%1: %2").arg(path, *error);
    return false;
}

QString RecordReader::text(int offset, int width) const {
    return cp1252::decode(b_.mid(offset, width));
}

QString RecordReader::trimmedText(int offset, int width) const {
    return TrimBlanks(text(offset, width));
}

int16_t RecordReader::int16(int offset) const {
    if (offset + 2 > b_.size()) return 0;
    return qFromLittleEndian<qint16>(b_.constData() + offset);
}

int32_t RecordReader::int32(int offset) const {
    if (offset + 4 > b_.size()) return 0;
    return qFromLittleEndian<qint32>(b_.constData() + offset);
}

uint8_t RecordReader::byte(int offset) const {
    if (offset + 1 > b_.size()) return 0;
    return static_cast<uint8_t>(b_[offset]);
}

bool RecordWriter::text(int offset, int width, const QString& value) {
    const QString stored = value.left(width);
    const QString bad = cp1252::unencodable(stored);
    if (!bad.isEmpty()) {
        unstorable_ = cp1252::unencodable(unstorable_ + bad); // each character once over all fields
        return false;
    }
    QByteArray enc = cp1252::encode(stored);
    enc.append(QByteArray(width - enc.size(), ' '));
    b_.replace(offset, width, enc);
    return true;
}

const QByteArray& RecordWriter::bytes() const {
    static const QByteArray kNone;
    return ok() ? b_ : kNone;
}

void RecordWriter::int16(int offset, int16_t v) {
    qToLittleEndian<qint16>(v, b_.data() + offset);
}

void RecordWriter::int32(int offset, int32_t v) {
    qToLittleEndian<qint32>(v, b_.data() + offset);
}

void RecordWriter::byte(int offset, uint8_t v) {
    b_[offset] = static_cast<char>(v);
}

QString TrimBlanks(const QString& s) {
    const QChar* d = s.constData();
    qsizetype a = 0, e = s.size();
    while (a < e && d[a] == u' ')
        ++a;
    // Fields are mostly blank padding: four characters at a time from the end.
    constexpr quint64 kFourBlanks = 0x0020002000200020ULL;
    while (e - a >= 4) {
        quint64 four;
        std::memcpy(&four, d + e - 4, sizeof four);
        if (four != kFourBlanks) break;
        e -= 4;
    }
    while (e > a && d[e - 1] == u' ')
        --e;
    return a == 0 && e == s.size() ? s : s.mid(a, e - a);
}
