#include "bench_memory.h"

#include <QFile>
#include <malloc.h>

namespace bench_memory {

namespace {

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:"); -1 when it cannot be read.
qint64 StatusKB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    return -1;
}

} // namespace

qint64 ResidentBytes() {
    malloc_trim(0);
    const qint64 kb = StatusKB("VmRSS:");
    return kb < 0 ? -1 : kb * 1024;
}

PeakGrowth::PeakGrowth() {
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // "5" resets the high-water mark to the present resident memory.
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) return;
    clear.close();
    startKB_ = StatusKB("VmRSS:");
}

qint64 PeakGrowth::bytes() const {
    const qint64 peakKB = StatusKB("VmHWM:");
    if (startKB_ < 0 || peakKB < 0) return -1;
    return (peakKB - startKB_) * 1024;
}

double PeakGrowth::megabytes() const {
    const qint64 b = bytes();
    return b < 0 ? 1e9 : b / (1024.0 * 1024.0);
}

} // namespace bench_memory
