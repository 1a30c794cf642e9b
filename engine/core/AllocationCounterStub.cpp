/*
 * Reports zero totals and no counting, leaving the process's allocator as it is.
 */
#include "engine/core/AllocationCounter.h"

uint64_t engine::AllocationCounter::Count() {
    return 0;
}
uint64_t engine::AllocationCounter::CountOnThisThread() {
    return 0;
}
bool engine::AllocationCounter::IsCounting() {
    return false;
}
