#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace game {

// A keyed, repeatable shuffle of lists: the same key always gives the same order.
namespace StableShuffle {

// (key³·7 + oldIndex²·23 + indexCap/2) mod indexCap in 32-bit arithmetic that wraps; the
// remainder keeps the dividend's sign, so an overflowed sum can give a negative index.
int GetNewIndex(int key, int oldIndex, int indexCap);

template <class T>
std::vector<T> Shuffle(const std::vector<T>& source, int key) {
    std::vector<T> copy = source;
    const int n = static_cast<int>(copy.size());
    for (int index = 0; index < n; ++index) {
        int j = GetNewIndex(key, index, n);
        // A negative remainder names no element; such a pair is left as it is.
        if (j < 0) continue;
        std::swap(copy[static_cast<std::size_t>(index)], copy[static_cast<std::size_t>(j)]);
    }
    return copy;
}

// list[index] within the first pass; past it, each pass walks the list in its own fixed order.
// An empty list or a negative index gives a default element.
template <class T>
T GetStableRandomElement(const std::vector<T>& list, int index) {
    const int n = static_cast<int>(list.size());
    if (index < 0 || n == 0) return T{};
    if (index < n) return list[static_cast<std::size_t>(index)];
    std::vector<T> shuffled = Shuffle(list, index / n);
    return shuffled[static_cast<std::size_t>(index % n)];
}

}  // namespace StableShuffle
}  // namespace game
