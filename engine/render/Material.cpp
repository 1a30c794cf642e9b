/*
 * Keeps a gradient's keys in time order and blends the two keys around a requested time, a lookup
 * that only works while that order holds.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

void Gradient::SetKeys(std::vector<Key> k) {
    // Keys mostly come in order; stable_sort would take a scratch buffer even then.
    const auto earlier = [](const Key& a, const Key& b) { return a.time < b.time; };
    if (!std::is_sorted(k.begin(), k.end(), earlier)) std::stable_sort(k.begin(), k.end(), earlier);
    keys = std::move(k);
}

Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return {1, 1, 1, 1};
    if (t <= keys.front().time) return keys.front().color;
    // Two keys at the same time make a hard step: the earlier one answers at that time, the later
    // one just after.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.f;
            return Color::Lerp(keys[i - 1].color, keys[i].color, f);
        }
    }
    return keys.back().color;
}

}  // namespace engine
