#pragma once

#include <cstdint>

namespace engine {

// Heap allocations made by this process so far, on every thread, for programs that link
// engine_alloc_counter: each malloc, calloc, realloc that allocates, aligned_alloc, memalign,
// posix_memalign, valloc and every form of operator new. Sanitizer builds own the allocator:
// there the counter reads 0 and IsCounting is false.
namespace AllocationCounter {
uint64_t Count();
// The calling thread's own allocations: a frame loop's figure without what helper threads
// (name lookups, painters, decoders, the GL driver) allocate on their own schedules.
uint64_t CountOnThisThread();
bool IsCounting();
}  // namespace AllocationCounter

}  // namespace engine
