#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine::detail {

// Thai is written without spaces between words. Marks breaks[i] = 1 where a word starts at i
// inside a run of Thai letters, from a dictionary. Returns false, and marks nothing, when the
// text has no Thai or no dictionary is at hand; the caller then breaks between any two letters.
bool FindThaiWordBreaks(std::span<const char32_t> text, std::vector<uint8_t>& breaks);

inline bool IsThai(char32_t c) {
    return c >= 0x0E00 && c <= 0x0E7F;
}

}  // namespace engine::detail
