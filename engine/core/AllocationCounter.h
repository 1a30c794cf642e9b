#pragma once

#include <cstdint>

namespace engine {

// Heap allocations made by this process so far, on every thread, for programs that link
// engine_alloc_counter: each malloc, calloc, realloc that allocates, aligned_alloc, memalign,
// posix_memalign, valloc and every form of operator new. Sanitizer builds own the allocator:
// there the counter reads 0 and IsCounting is false.
namespace AllocationCounter {
uint64_t Count();
bool IsCounting();
}  // namespace AllocationCounter

}  // namespace engine
