#pragma once
// The memory a case's work takes, above its level just before, so that what earlier cases left in the
// process does not count: the process's resident memory at its highest, or the heap's bytes in use at
// their highest.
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

// Started just before the work: the heap's bytes in use at their highest since, above their level at the
// start, every thread's blocks counted by the heap's own sizes. What the allocator keeps back from the
// system or gives back to it does not count, so the figure stays the same from run to run where the
// resident memory moves. One at a time.
class PeakHeap {
public:
    PeakHeap();
    ~PeakHeap();
    PeakHeap(const PeakHeap&) = delete;
    PeakHeap& operator=(const PeakHeap&) = delete;
    // The highest level so far above the start, in bytes; -1 where the heap is not counted (a build with a
    // sanitizer, which brings an allocator of its own).
    qint64 bytes() const;
    // The same in MB; 1e9 where the heap is not counted, so that the case fails rather than passes.
    double megabytes() const;
};

} // namespace bench_memory
