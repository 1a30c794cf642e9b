#pragma once

#include <cstdint>

namespace game {

// Bucket counts of the hash collections the save files carry. A count is the first prime of at
// least `min` from a fixed table (3, 7, 11, 17, ...), past the table the next prime p >= min
// with (p - 1) not a multiple of 101.
int32_t HashPrimeAtLeast(int32_t min);
// The next size when a full table grows: the prime for twice the count.
int32_t HashExpandedSize(int32_t count);

}  // namespace game
