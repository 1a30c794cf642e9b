/*
 * Computes the smaller levels of an RGBA8 picture by repeated halving. Build first lays out every
 * level's size and byte offset in one shared buffer, then fills them in order, because each level
 * is averaged from the one before it. The base picture is read but not stored, so levels[0] is
 * already the half-size one.
 */
#include "engine/render/detail/MipChain.h"

#include <algorithm>

namespace engine::detail {

namespace {

void Halve(const uint8_t* src, int sw, int sh, uint8_t* dst, int dw, int dh) {
    const std::size_t stride = static_cast<std::size_t>(sw) * 4;
    for (int y = 0; y < dh; ++y) {
        // The clamp matters once a side has shrunk to 1: both samples then read the same row or
        // column, so a 4 × 1 source still averages four texels.
        const uint8_t* row0 = src + static_cast<std::size_t>(std::min(2 * y, sh - 1)) * stride;
        const uint8_t* row1 = src + static_cast<std::size_t>(std::min(2 * y + 1, sh - 1)) * stride;
        uint8_t* out = dst + static_cast<std::size_t>(y) * dw * 4;
        for (int x = 0; x < dw; ++x, out += 4) {
            const std::size_t c0 = static_cast<std::size_t>(std::min(2 * x, sw - 1)) * 4;
            const std::size_t c1 = static_cast<std::size_t>(std::min(2 * x + 1, sw - 1)) * 4;
            const uint8_t* t[4] = {row0 + c0, row0 + c1, row1 + c0, row1 + c1};
            const unsigned a = t[0][3] + t[1][3] + t[2][3] + t[3][3];
            for (int k = 0; k < 3; ++k) {
                if (a == 0) {
                    out[k] = static_cast<uint8_t>((t[0][k] + t[1][k] + t[2][k] + t[3][k] + 2) / 4);
                } else {
                    // One texel of colour 200 and alpha 255 beside three clear ones gives (51000 +
                    // 127) / 255 = 200, where a plain mean would give 50. Adding half the divisor
                    // rounds to nearest.
                    const unsigned sum = t[0][k] * t[0][3] + t[1][k] * t[1][3] + t[2][k] * t[2][3] +
                                         t[3][k] * t[3][3];
                    out[k] = static_cast<uint8_t>((sum + a / 2) / a);
                }
            }
            out[3] = static_cast<uint8_t>((a + 2) / 4);
        }
    }
}

}  // namespace

void MipChain::Build(const uint8_t* rgba, int width, int height) {
    levels.clear();
    std::size_t total = 0;
    // A 5 × 3 picture gets 2 × 1 at offset 0 and 1 × 1 at offset 8, 12 bytes in total; a 1 × 1
    // picture gets no levels.
    for (int w = width, h = height; w > 1 || h > 1;) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        levels.push_back({w, h, total});
        total += static_cast<std::size_t>(w) * h * 4;
    }
    // The buffer only grows, so its size may exceed this chain's; take extents from levels.
    // Resizing before the loop keeps src and dst valid.
    if (pixels.size() < total) pixels.resize(total);
    const uint8_t* src = rgba;
    int sw = width, sh = height;
    for (const MipLevel& l : levels) {
        uint8_t* dst = pixels.data() + l.offset;
        Halve(src, sw, sh, dst, l.width, l.height);
        src = dst;
        sw = l.width;
        sh = l.height;
    }
}

}  // namespace engine::detail
