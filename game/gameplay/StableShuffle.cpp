/*
 * Computes the index that Shuffle swaps each position with, from the key, the position and the
 * list length alone.
 */
#include "game/gameplay/StableShuffle.h"

namespace game::StableShuffle {

namespace {
// Signed 32-bit multiply and add with wrap-around, without undefined behaviour.
int32_t Wrap(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}
int32_t Mul(int32_t a, int32_t b) {
    return Wrap(static_cast<int64_t>(a) * b);
}
int32_t Add(int32_t a, int32_t b) {
    return Wrap(static_cast<int64_t>(a) + b);
}
}  // namespace

int GetNewIndex(int key, int oldIndex, int indexCap) {
    if (indexCap <= 0) return 0;
    // Key 1, index 2, cap 5: 7 + 92 + 2 = 101, and 101 % 5 = 1.
    int32_t sum = Mul(Mul(Mul(key, key), key), 7);
    sum = Add(sum, Mul(Mul(oldIndex, oldIndex), 23));
    sum = Add(sum, indexCap / 2);
    return sum % indexCap;
}

}  // namespace game::StableShuffle
