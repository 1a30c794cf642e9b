#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::detail {

// One level below the base of a picture's mipmap chain, inside MipChain::pixels.
struct MipLevel {
    int width = 0, height = 0;
    std::size_t offset = 0;
};

// The levels below an RGBA8 picture, down to 1 × 1, made on the CPU: drivers that generate
// mipmaps by drawing (software rasterisers) compile a shader for it and draw every level of
// every picture, which costs far more than this loop. The buffers are kept between calls.
struct MipChain {
    std::vector<uint8_t> pixels;
    std::vector<MipLevel> levels;

    // Each level is a 2 × 2 box of the one above (an odd last row or column is dropped, as a
    // halving does), its colour weighted by alpha so transparent texels do not darken the
    // edges of what they surround.
    void Build(const uint8_t* rgba, int width, int height);
    const uint8_t* Level(std::size_t i) const { return pixels.data() + levels[i].offset; }
};

}  // namespace engine::detail
