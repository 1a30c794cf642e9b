/*
 * A float RGBA colour with hex parsing and blending, usable in constant expressions. TryParseHex
 * gathers the digits into one integer and leaves the split into channels to FromHex.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// A default-constructed colour is opaque white, not black or transparent.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    // 0xRRGGBB, opaque.
    static constexpr Color FromHex(uint32_t rgb) {
        // 0xFF8000 gives r = 255 / 255 = 1, g = 128 / 255 = 0.502 and b = 0.
        return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, 1};
    }
    // "#RRGGBB" (either case), opaque; false, with `out` untouched, for anything else.
    static constexpr bool TryParseHex(std::string_view text, Color& out) {
        if (text.size() != 7 || text[0] != '#') return false;
        uint32_t v = 0;
        for (std::size_t i = 1; i < 7; ++i) {
            const char c = text[i];
            uint32_t d = 0;
            if (c >= '0' && c <= '9')
                d = static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                d = static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                d = static_cast<uint32_t>(c - 'A' + 10);
            else
                return false;
            // Shifts the earlier digits up by one hex place: "1A" goes from 1 to 1 * 16 + 10 = 26.
            v = v * 16 + d;
        }
        out = FromHex(v);
        return true;
    }
    // t is not clamped, so values outside 0 to 1 extrapolate and can leave the colour range.
    static constexpr Color Lerp(Color p, Color q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
                p.a + (q.a - p.a) * t};
    }
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine
