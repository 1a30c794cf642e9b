#include "engine/core/BlockHeap.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TWOFOLD_BLOCKS_PASS_THROUGH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TWOFOLD_BLOCKS_PASS_THROUGH 1
#endif
#endif
#ifndef TWOFOLD_BLOCKS_PASS_THROUGH
#define TWOFOLD_BLOCKS_PASS_THROUGH 0
#endif

namespace engine::BlockHeap {

namespace {

// Under a sanitizer each block is its own malloc, so use-after-free is still caught.
constexpr bool kPassThrough = TWOFOLD_BLOCKS_PASS_THROUGH;

// Each block starts with a header that says where it goes back to.
struct alignas(16) Header {
    uint32_t sizeClass;  // kDirect: a block of its own
    uint32_t offset;     // from the start of the malloc'd memory to the block's payload
};
static_assert(sizeof(Header) == 16);

struct FreeBlock {
    FreeBlock* next;
};

// 16-byte steps up to 256, then powers of two up to 64 KiB; bigger blocks are their own malloc.
constexpr int kSmallClasses = 16;
constexpr int kClasses = kSmallClasses + 8;
constexpr uint32_t kDirect = 0xffffffffu;
constexpr std::size_t kMaxPooled = std::size_t{1} << 16;

constexpr std::size_t ClassSize(int c) {
    return c < kSmallClasses ? static_cast<std::size_t>(c + 1) * 16
                             : std::size_t{512} << (c - kSmallClasses);
}

int ClassOf(std::size_t size) {
    if (size <= 256) return size == 0 ? 0 : static_cast<int>((size - 1) / 16);
    int c = kSmallClasses;
    while (ClassSize(c) < size)
        ++c;
    return c;
}

// Plain data only, so it works before and after every static constructor and destructor.
constinit FreeBlock* g_free[kClasses] = {};
constinit uint64_t g_requests = 0;
constinit uint64_t g_refills = 0;
constinit uint64_t g_reserved = 0;
// Slabs are never returned; each keeps a pointer to the previous one so they stay reachable.
constinit void* g_lastSlab = nullptr;
std::atomic_flag g_lock = ATOMIC_FLAG_INIT;

struct Lock {
    Lock() {
        while (g_lock.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~Lock() { g_lock.clear(std::memory_order_release); }
};

[[noreturn]] void OutOfMemory() {
    std::abort();
}

void* Direct(std::size_t size, std::size_t alignment) {
    const std::size_t pad = alignment > sizeof(Header) ? alignment : sizeof(Header);
    auto* raw = static_cast<unsigned char*>(std::malloc(size + pad + alignment));
    if (!raw) OutOfMemory();
    ++g_refills;
    const auto start = reinterpret_cast<std::uintptr_t>(raw) + sizeof(Header);
    const std::uintptr_t payload = (start + alignment - 1) / alignment * alignment;
    auto* h = reinterpret_cast<Header*>(payload) - 1;
    h->sizeClass = kDirect;
    h->offset = static_cast<uint32_t>(payload - reinterpret_cast<std::uintptr_t>(raw));
    return reinterpret_cast<void*>(payload);
}

void Refill(int c) {
    const std::size_t block = sizeof(Header) + ClassSize(c);
    std::size_t count = (std::size_t{32} << 10) / block;
    if (count < 2) count = 2;
    if (count > 256) count = 256;
    // The slab's first 16 bytes link it to the previous slab.
    auto* slab = static_cast<unsigned char*>(std::malloc(16 + block * count));
    if (!slab) OutOfMemory();
    ++g_refills;
    g_reserved += 16 + block * count;
    *reinterpret_cast<void**>(slab) = g_lastSlab;
    g_lastSlab = slab;
    for (std::size_t i = count; i-- > 0;) {
        unsigned char* b = slab + 16 + i * block;
        auto* h = reinterpret_cast<Header*>(b);
        h->sizeClass = static_cast<uint32_t>(c);
        h->offset = static_cast<uint32_t>(b + sizeof(Header) - slab);
        auto* f = reinterpret_cast<FreeBlock*>(b + sizeof(Header));
        f->next = g_free[c];
        g_free[c] = f;
    }
}

}  // namespace

void* Allocate(std::size_t size, std::size_t alignment) {
    if (alignment < 16) alignment = 16;
    if (kPassThrough) {
        const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
        void* p = std::aligned_alloc(alignment, rounded ? rounded : alignment);
        if (!p) OutOfMemory();
        Lock lock;
        ++g_requests;
        ++g_refills;
        return p;
    }
    Lock lock;
    ++g_requests;
    if (alignment > 16 || size > kMaxPooled) return Direct(size, alignment);
    const int c = ClassOf(size);
    if (!g_free[c]) Refill(c);
    FreeBlock* f = g_free[c];
    g_free[c] = f->next;
    return f;
}

void Reserve(std::size_t size, std::size_t count) {
    if (kPassThrough || size == 0 || size > kMaxPooled) return;
    Lock lock;
    const int c = ClassOf(size);
    std::size_t have = 0;
    for (const FreeBlock* f = g_free[c]; f && have < count; f = f->next)
        ++have;
    while (have < count) {
        const FreeBlock* before = g_free[c];
        Refill(c);
        for (const FreeBlock* f = g_free[c]; f != before; f = f->next)
            ++have;
    }
}

void Free(void* p) {
    if (!p) return;
    if (kPassThrough) {
        std::free(p);
        return;
    }
    Lock lock;
    Header* h = static_cast<Header*>(p) - 1;
    if (h->sizeClass == kDirect) {
        std::free(static_cast<unsigned char*>(p) - h->offset);
        return;
    }
    auto* f = static_cast<FreeBlock*>(p);
    f->next = g_free[h->sizeClass];
    g_free[h->sizeClass] = f;
}

Stats GetStats() {
    Lock lock;
    return {g_requests, g_refills, g_reserved};
}

}  // namespace engine::BlockHeap
