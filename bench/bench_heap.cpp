// The heap's own count of the bytes it hands out: this program's malloc and its kin, which every library
// it loads calls, pass each call on to the C library's allocator and, while a bench_memory::PeakHeap is
// counting, add and take away the usable size of each block, on every thread. The resident memory moves
// with what the allocator keeps back and gives back, and with which thread's heap a block comes from; this
// count does not.
#include "bench_memory.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define GW_BENCH_NO_HEAP_COUNT
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GW_BENCH_NO_HEAP_COUNT
#endif
#endif

#ifndef GW_BENCH_NO_HEAP_COUNT

extern "C" {
void* __libc_malloc(size_t size);
void __libc_free(void* block);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
}

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long long> g_live{0}; // bytes handed out less bytes taken back since the count started
std::atomic<long long> g_peak{0};

void Grew(long long by) {
    const long long now = g_live.fetch_add(by, std::memory_order_relaxed) + by;
    long long peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

void* Made(void* block) {
    if (block && g_counting.load(std::memory_order_relaxed)) Grew((long long)malloc_usable_size(block));
    return block;
}

} // namespace

extern "C" {

void* malloc(size_t size) noexcept {
    return Made(__libc_malloc(size));
}

void free(void* block) noexcept {
    if (block && g_counting.load(std::memory_order_relaxed))
        g_live.fetch_sub((long long)malloc_usable_size(block), std::memory_order_relaxed);
    __libc_free(block);
}

void* calloc(size_t count, size_t size) noexcept {
    return Made(__libc_calloc(count, size));
}

void* realloc(void* block, size_t size) noexcept {
    if (!g_counting.load(std::memory_order_relaxed)) return __libc_realloc(block, size);
    const long long before = block ? (long long)malloc_usable_size(block) : 0;
    void* moved = __libc_realloc(block, size);
    if (moved)
        Grew((long long)malloc_usable_size(moved) - before);
    else if (size == 0)
        g_live.fetch_sub(before, std::memory_order_relaxed); // freed
    return moved;
}

void* memalign(size_t alignment, size_t size) noexcept {
    return Made(__libc_memalign(alignment, size));
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
    return Made(__libc_memalign(alignment, size));
}

int posix_memalign(void** out, size_t alignment, size_t size) noexcept {
    if (alignment == 0 || alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* block = Made(__libc_memalign(alignment, size));
    if (!block) return ENOMEM;
    *out = block;
    return 0;
}

void* valloc(size_t size) noexcept {
    return Made(__libc_valloc(size));
}

void* pvalloc(size_t size) noexcept {
    return Made(__libc_pvalloc(size));
}

} // extern "C"

namespace bench_memory {

PeakHeap::PeakHeap() {
    g_live.store(0, std::memory_order_relaxed);
    g_peak.store(0, std::memory_order_relaxed);
    g_counting.store(true, std::memory_order_seq_cst);
}

PeakHeap::~PeakHeap() {
    g_counting.store(false, std::memory_order_seq_cst);
}

qint64 PeakHeap::bytes() const {
    return g_peak.load(std::memory_order_relaxed);
}

double PeakHeap::megabytes() const {
    const qint64 b = bytes();
    return b < 0 ? 1e9 : b / (1024.0 * 1024.0);
}

} // namespace bench_memory

#else

namespace bench_memory {

// A sanitizer's build has an allocator of its own: no count.
PeakHeap::PeakHeap() = default;
PeakHeap::~PeakHeap() = default;
qint64 PeakHeap::bytes() const {
    return -1;
}
double PeakHeap::megabytes() const {
    return 1e9;
}

} // namespace bench_memory

#endif
