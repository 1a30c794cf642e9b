#pragma once

#include <cstdint>

namespace engine {

// The game's uniform random numbers: one seedable stream, the same on every platform.
namespace Random {
void InitState(uint32_t seed);
// An integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
// A float in [minInclusive, maxInclusive].
float Range(float minInclusive, float maxInclusive);
// A float in [0, 1].
float Value();
uint32_t NextUInt();
}  // namespace Random

}  // namespace engine
