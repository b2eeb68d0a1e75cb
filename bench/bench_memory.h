#pragma once
// The memory a case's work takes: the process's resident memory at its highest during the work above its
// level just before, so that what earlier cases left in the process does not count.
#include <QtGlobal>

namespace bench_memory {

// The process's resident memory in bytes once the heap has given its free memory back to the system; -1
// when the process's figures cannot be read.
qint64 ResidentBytes();

// Started just before the work: gives the heap's free memory back to the system, resets the kernel's
// high-water mark of the resident memory and notes the level.
class PeakGrowth {
public:
    PeakGrowth();
    // The high-water mark since the start above the level at the start, in bytes; -1 when the process's
    // figures cannot be read or the mark could not be reset.
    qint64 bytes() const;
    // The same in MB; 1e9 when it cannot be read, so that the case fails rather than passes.
    double megabytes() const;

private:
    qint64 startKB_ = -1;
};

} // namespace bench_memory
