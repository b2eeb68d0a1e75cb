#pragma once
// The most heap memory a stretch of code holds at once beyond what was held before it, in bytes, counting
// every allocation of the process: Qt's picture buffers, the decoders' rows and tables, everything. Include
// it in exactly one test program: it puts a counting malloc family in front of the C library's own, which
// still does the work.
#include <QtGlobal>
#include <atomic>
#include <cstddef>

namespace heap_peak {

inline std::atomic<qint64> held{0};
inline std::atomic<qint64> most{0};

inline void Took(qint64 bytes) {
    const qint64 now = held.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    qint64 seen = most.load(std::memory_order_relaxed);
    while (now > seen && !most.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
}
inline void Gave(qint64 bytes) {
    held.fetch_sub(bytes, std::memory_order_relaxed);
}

// Counts from its construction: Peak() is the most held at once since then, less what was held then.
class Window {
public:
    Window() : base_(held.load()) { most.store(base_); }
    qint64 Peak() const { return most.load() - base_; }

private:
    qint64 base_;
};

} // namespace heap_peak

#if defined(__SANITIZE_ADDRESS__)
namespace heap_peak {
// The sanitizer's allocator keeps freed memory aside and moves every block it reallocates: what it holds
// is not what the program holds without it, so nothing is counted there.
constexpr bool kCounting = false;
} // namespace heap_peak

#else
#include <cerrno>
#include <cstdlib>
#include <malloc.h>

// The C library's own allocator, under the names it exports for allocators placed in front of it.
extern "C" {
void* __libc_malloc(size_t) noexcept;
void* __libc_calloc(size_t, size_t) noexcept;
void* __libc_realloc(void*, size_t) noexcept;
void* __libc_memalign(size_t, size_t) noexcept;
void __libc_free(void*) noexcept;
}

namespace heap_peak {
constexpr bool kCounting = true;

inline void* Counted(void* p) {
    if (p) Took(static_cast<qint64>(malloc_usable_size(p)));
    return p;
}
} // namespace heap_peak

extern "C" {
void* malloc(size_t n) noexcept {
    return heap_peak::Counted(__libc_malloc(n));
}
void* calloc(size_t n, size_t size) noexcept {
    return heap_peak::Counted(__libc_calloc(n, size));
}
void free(void* p) noexcept {
    if (p) heap_peak::Gave(static_cast<qint64>(malloc_usable_size(p)));
    __libc_free(p);
}
void* realloc(void* p, size_t n) noexcept {
    const qint64 before = p ? static_cast<qint64>(malloc_usable_size(p)) : 0;
    void* q = __libc_realloc(p, n);
    if (!q) {
        if (n == 0) heap_peak::Gave(before); // freed; a failed realloc keeps p
        return q;
    }
    // A block that moved was held twice while it was copied.
    if (q == p) heap_peak::Gave(before);
    heap_peak::Counted(q);
    if (q != p) heap_peak::Gave(before);
    return q;
}
void* memalign(size_t alignment, size_t n) noexcept {
    return heap_peak::Counted(__libc_memalign(alignment, n));
}
void* aligned_alloc(size_t alignment, size_t n) noexcept {
    return memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) noexcept {
    void* p = memalign(alignment, n);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void* valloc(size_t n) noexcept {
    return memalign(4096, n);
}
void* pvalloc(size_t n) noexcept {
    return memalign(4096, (n + 4095) & ~size_t(4095));
}
}
#endif
