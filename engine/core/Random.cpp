/*
 * Produces random numbers from one generator state shared by the whole process. InitState fills
 * that state from a seed and NextUInt steps it, while the other draws scale a NextUInt result, so
 * the same seed and the same order of calls repeat the same values.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
// xoshiro128**, seeded through splitmix32 so that nearby seeds give unrelated streams.
uint32_t g_s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};

uint32_t Rotl(uint32_t x, int k) {
    // k must lie in 1 to 31, since 0 would shift by 32, which is undefined.
    return (x << k) | (x >> (32 - k));
}

uint32_t SplitMix(uint32_t& z) {
    z += 0x9E3779B9u;
    uint32_t r = z;
    r = (r ^ (r >> 16)) * 0x85EBCA6Bu;
    r = (r ^ (r >> 13)) * 0xC2B2AE35u;
    return r ^ (r >> 16);
}
}  // namespace

void Random::InitState(uint32_t seed) {
    uint32_t z = seed;
    for (uint32_t& s : g_s)
        s = SplitMix(z);
    // An all-zero state would yield zeros forever.
    if ((g_s[0] | g_s[1] | g_s[2] | g_s[3]) == 0) g_s[0] = 1;
}

uint32_t Random::NextUInt() {
    uint32_t result = Rotl(g_s[1] * 5, 7) * 9;
    uint32_t t = g_s[1] << 9;
    g_s[2] ^= g_s[0];
    g_s[3] ^= g_s[1];
    g_s[1] ^= g_s[2];
    g_s[0] ^= g_s[3];
    g_s[2] ^= t;
    g_s[3] = Rotl(g_s[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, as a wide range overflows int. Range(-3, 5) has span 8, so a
    // draw of 0x80000000 gives r = 4 and returns 1.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the bias below 2^-32 per draw without a rejection loop.
    uint64_t r = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<int64_t>(r));
}

float Random::Value() {
    // A float holds 24 bits exactly, so both 0 and 1 can occur.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>(0xFFFFFF);
}

float Random::Range(float minInclusive, float maxInclusive) {
    float v = minInclusive + (maxInclusive - minInclusive) * Value();
    if (minInclusive <= maxInclusive) {
        if (v > maxInclusive) v = maxInclusive;
        if (v < minInclusive) v = minInclusive;
    }
    return v;
}

}  // namespace engine
