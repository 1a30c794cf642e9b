/*
 * Builds mip chains from small RGBA pictures in memory and checks the size of the levels and the
 * texels in them. One test follows the halving for several shapes, the other pins how colour and
 * alpha are averaged.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/detail/MipChain.h"

namespace {

using engine::detail::MipChain;

TEST(MipChain, HalvesDownToOneTexelWhateverTheShape) {
    struct Case {
        int w, h;
        std::vector<std::array<int, 2>> sizes;
    };
    // Sides halve rounding down but stay at least 1, so 5x3 gives 2x1, then 1x1. The base is not
    // among the levels, so 1x1 has none.
    const Case cases[] = {
        {8, 8, {{4, 4}, {2, 2}, {1, 1}}},
        {5, 3, {{2, 1}, {1, 1}}},
        {1, 4, {{1, 2}, {1, 1}}},
        {1, 1, {}},
    };
    MipChain chain;
    for (const Case& c : cases) {
        const std::vector<uint8_t> base(static_cast<std::size_t>(c.w) * c.h * 4, 200);
        chain.Build(base.data(), c.w, c.h);
        ASSERT_EQ(chain.levels.size(), c.sizes.size()) << c.w << "x" << c.h;
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            EXPECT_EQ(chain.levels[i].width, c.sizes[i][0]) << c.w << "x" << c.h << " level " << i;
            EXPECT_EQ(chain.levels[i].height, c.sizes[i][1]) << c.w << "x" << c.h << " level " << i;
            // A flat picture stays flat all the way down.
            const uint8_t* p = chain.Level(i);
            for (int k = 0; k < chain.levels[i].width * chain.levels[i].height * 4; ++k)
                ASSERT_EQ(p[k], 200);
        }
    }
}

TEST(MipChain, TransparentTexelsDoNotDarkenTheColourBesideThem) {
    // One opaque red texel among transparent black ones, then an all-transparent block.
    const uint8_t base[] = {255, 0, 0, 255, 0, 0, 0, 0, 10, 20, 30, 0, 30, 40, 50, 0,
                            0,   0, 0, 0,   0, 0, 0, 0, 10, 20, 30, 0, 30, 40, 50, 0};
    MipChain chain;
    chain.Build(base, 4, 2);
    ASSERT_EQ(chain.levels[0].width, 2);
    const uint8_t* p = chain.Level(0);
    // Colour is weighted by alpha, so red stays 255 where a plain average would give 64. Alpha is
    // averaged plainly: 255 / 4 rounds to 64.
    EXPECT_EQ((std::array<int, 4>{p[0], p[1], p[2], p[3]}), (std::array<int, 4>{255, 0, 0, 64}));
    // With no alpha to weight by, colour is averaged plainly: red is (10 + 30 + 10 + 30) / 4 = 20.
    EXPECT_EQ((std::array<int, 4>{p[4], p[5], p[6], p[7]}), (std::array<int, 4>{20, 30, 40, 0}));
}

}  // namespace
