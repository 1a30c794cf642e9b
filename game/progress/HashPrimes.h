#pragma once

#include <cstdint>

namespace game {

// Bucket counts of the hash collections the save files carry, grown as the class library that
// wrote them grows its own: a prime of at least `min` from its table (3, 7, 11, 17, ...).
int32_t HashPrimeAtLeast(int32_t min);
// The next size when a full table grows: the prime for twice the count.
int32_t HashExpandedSize(int32_t count);

}  // namespace game
