// PNG pictures: what the game ships reads back pixel for pixel; anything else is refused with
// a reason before a pixel is decoded.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "tests/support/TestDirectory.h"

namespace {

using namespace engine;

std::vector<uint8_t> Pixels(int w, int h) {
    std::vector<uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<uint8_t>(i * 37 % 251);
    return rgba;
}

TEST(PictureLoader, ReadsBackWhatWasWrittenThroughTheFileReader) {
    const std::vector<uint8_t> rgba = Pixels(5, 3);
    test::TestDirectory dir("picture");
    dir.Write("p.png", EncodePng(5, 3, rgba));
    std::string error;
    const auto texture = LoadPng(dir.File("p.png"), error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->width(), 5);
    EXPECT_EQ(texture->height(), 3);
    EXPECT_EQ(texture->pixels(), rgba);

    EXPECT_FALSE(LoadPng(dir.File("missing.png"), error));
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
}

// Where a chunk's type begins.
std::size_t FindChunk(const std::vector<uint8_t>& png, const char* type) {
    for (std::size_t i = 12; i + 4 <= png.size(); ++i)
        if (std::equal(type, type + 4, png.begin() + static_cast<std::ptrdiff_t>(i))) return i;
    ADD_FAILURE() << "no " << type;
    return 12;
}

TEST(PictureLoader, RefusesWhatIsNoPictureItCanHold) {
    const std::vector<uint8_t> good = EncodePng(4, 4, Pixels(4, 4));
    // The same file claiming a width past the limit (the header's CRC is not what stops it).
    std::vector<uint8_t> wide = good;
    const uint32_t w = kMaxPictureSide + 1;
    for (int i = 0; i < 4; ++i)
        wide.at(16 + static_cast<std::size_t>(i)) = static_cast<uint8_t>(w >> (24 - 8 * i));
    // Found by fuzzing: image data claiming 2 GiB, which the decoder would set room aside for,
    // and an empty image data chunk first, which it passed to memcpy as a null pointer.
    const std::size_t idat = FindChunk(good, "IDAT");
    std::vector<uint8_t> huge = good;
    huge.at(idat - 4) = 0x7f;
    const uint8_t emptyChunk[] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xaf, 0x06, 0x1e};
    std::vector<uint8_t> empty;
    for (std::size_t i = 0; i < good.size(); ++i) {
        if (i == idat - 4)
            for (uint8_t b : emptyChunk)
                empty.push_back(b);
        empty.push_back(good[i]);
    }
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* says;
    } cases[] = {
        {"image data of 2 GiB", huge, "cut short"},
        {"an empty image data chunk", empty, "empty image data"},
        {"empty", {}, "not a PNG"},
        {"another format", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "not a PNG"},
        {"cut after the header", std::vector<uint8_t>(good.begin(), good.begin() + 40), "PNG"},
        {"too wide", wide, "at most"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodePng(c.bytes, error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
