#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Recycled memory for what the scene makes and unmakes while it plays: game objects,
// components, their lists, and Bullet's bodies and manifolds. Freed blocks go onto a free list
// by size class and are handed out again, so steady play takes nothing new from the heap; a
// class whose list runs dry takes a whole slab at once. Single-threaded, like the scene.
//
// In sanitizer builds every block is its own malloc, so use-after-free is still caught.
namespace BlockHeap {

// 16-byte aligned unless `alignment` asks for more. Never null: out of memory aborts.
void* Allocate(std::size_t size, std::size_t alignment = 16);
// Takes null, and any pointer Allocate returned.
void Free(void* p);
// Sets aside at least `count` free blocks that fit `size`, so that arrays growing to new highs
// later (Bullet's solver scratch as the board fills) find them instead of a new slab.
void Reserve(std::size_t size, std::size_t count);

struct Stats {
    uint64_t requests = 0;  // Allocate calls
    uint64_t refills = 0;   // heap allocations made for it (slabs and oversized blocks)
    uint64_t reservedBytes = 0;
};
Stats GetStats();

}  // namespace BlockHeap

// A standard allocator over BlockHeap, for the containers of scene objects.
template <class T>
struct BlockAllocator {
    using value_type = T;
    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        return static_cast<T*>(
            // NOLINTNEXTLINE(bugprone-sizeof-expression): T may itself be a pointer
            BlockHeap::Allocate(n * sizeof(T), alignof(T) > 16 ? alignof(T) : 16));
    }
    void deallocate(T* p, std::size_t) noexcept { BlockHeap::Free(p); }
    template <class U>
    bool operator==(const BlockAllocator<U>&) const noexcept {
        return true;
    }
};

template <class T>
using BlockVector = std::vector<T, BlockAllocator<T>>;

}  // namespace engine
