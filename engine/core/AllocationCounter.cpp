// Replaces the C allocation functions and every form of operator new for the whole process, so
// that nothing reaches the heap uncounted: the standard library, SDL, FreeType, Bullet and our
// own code all come through here. The memory itself still comes from glibc's allocator.
#include "engine/core/AllocationCounter.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

// NOLINTBEGIN(bugprone-reserved-identifier): glibc's own allocator underneath
extern "C" {
// glibc's own entry points. The replacements below must call these, since calling malloc or free
// from inside them would recurse without end.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}
// NOLINTEND(bugprone-reserved-identifier)

namespace {

// Constant-initialised because allocations can arrive before any static constructor has run, and a
// later dynamic initialiser would wipe what had been counted.
constinit std::atomic<uint64_t> g_allocations{0};
// Initial-exec: a thread's slot is in place before it runs, so reaching it never allocates.
[[gnu::tls_model("initial-exec")]] constinit thread_local uint64_t t_allocations = 0;

// Runs inside every counted allocation, so nothing here may allocate. Relaxed order is enough: the
// total guards no other data, and the second counter belongs to the calling thread alone.
void Count() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++t_allocations;
}

// Subtracting one flips the lowest set bit and those below it, so the AND is zero only for a
// single bit: 16 & 15 is 0, but 24 & 23 is 16. Zero would pass that test and is excluded first.
bool IsPowerOfTwo(std::size_t a) {
    return a != 0 && (a & (a - 1)) == 0;
}

// Counts before asking glibc, so a failed attempt is counted too.
void* CountedMemalign(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}

// The throwing forms of new. Each turn counts one attempt, so a request that succeeds after one
// call of the new-handler adds 2. The loop ends with a block, with bad_alloc when no handler is
// installed, or with whatever the handler throws.
void* NewOrThrow(std::size_t size) {
    for (;;) {
        Count();
        // Operator new must return a non-null pointer even for size 0, hence the one-byte minimum.
        if (void* p = __libc_malloc(size ? size : 1)) return p;
        // Read again on every turn, because a handler may install another one or remove itself.
        std::new_handler h = std::get_new_handler();
        if (!h) throw std::bad_alloc();
        h();
    }
}

void* NewAlignedOrThrow(std::size_t size, std::align_val_t align) {
    const auto a = static_cast<std::size_t>(align);
    for (;;) {
        // The helper counts this attempt. Its arguments run alignment first, the reverse of
        // operator new.
        if (void* p = CountedMemalign(a, size ? size : 1)) return p;
        std::new_handler h = std::get_new_handler();
        if (!h) throw std::bad_alloc();
        h();
    }
}

}  // namespace

uint64_t engine::AllocationCounter::Count() {
    // A snapshot: other threads may be adding to the total while it is read.
    return g_allocations.load(std::memory_order_relaxed);
}
uint64_t engine::AllocationCounter::CountOnThisThread() {
    return t_allocations;
}
bool engine::AllocationCounter::IsCounting() {
    return true;
}

// --- C --------------------------------------------------------------------------------------

extern "C" {

void* malloc(std::size_t size) noexcept {
    Count();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    Count();
    return __libc_calloc(count, size);
}

// A realloc may move the block: it counts as an allocation unless it only frees.
void* realloc(void* p, std::size_t size) noexcept {
    // A null p with size 0 still allocates, as malloc(0) does, so only a real block resized to 0
    // goes uncounted. A block that grows in place counts as well.
    if (!p || size != 0) Count();
    return __libc_realloc(p, size);
}

void* reallocarray(void* p, std::size_t count, std::size_t size) noexcept {
    std::size_t total;
    // A wrapped product would yield a block far smaller than the caller expects. On overflow p
    // stays valid and nothing is counted.
    if (__builtin_mul_overflow(count, size, &total)) {
        errno = ENOMEM;
        return nullptr;
    }
    // Goes through the realloc above, which does the counting; a Count here would add a second.
    return realloc(p, total);
}

void free(void* p) noexcept {
    __libc_free(p);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
    return CountedMemalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    return CountedMemalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    // Refused before anything is counted. With 8-byte pointers, 4 fails as no multiple of 8, and
    // 24 fails as no power of two.
    if (!IsPowerOfTwo(alignment) || alignment % sizeof(void*) != 0) return EINVAL;
    void* p = CountedMemalign(alignment, size);
    // Failure is told by the return value, and *out is written only on success.
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

void* valloc(std::size_t size) noexcept {
    return CountedMemalign(static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), size);
}

void* pvalloc(std::size_t size) noexcept {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // Rounds up to whole pages: with 4096-byte pages, 5000 becomes 9095 / 4096 = 2 pages, or 8192
    // bytes.
    return CountedMemalign(page, (size + page - 1) / page * page);
}

}  // extern "C"

// --- C++ ------------------------------------------------------------------------------------

void* operator new(std::size_t size) {
    return NewOrThrow(size);
}
void* operator new[](std::size_t size) {
    return NewOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Bypasses the malloc above, so it has to count for itself.
    Count();
    return __libc_malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    Count();
    return __libc_malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return NewAlignedOrThrow(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return NewAlignedOrThrow(size, a);
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return CountedMemalign(static_cast<std::size_t>(a), size ? size : 1);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return CountedMemalign(static_cast<std::size_t>(a), size ? size : 1);
}

// Every form of delete ends in the same glibc free, which takes blocks from both malloc and
// memalign, so size and alignment can be ignored. Frees are not counted: the totals never go down.
void operator delete(void* p) noexcept {
    __libc_free(p);
}
void operator delete[](void* p) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    __libc_free(p);
}
