#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text/TextShaper.h"

namespace engine {

// 8-bit coverage of a piece of text, top row first. Lines are left-aligned unless centred.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
};

// Rasterises one glyph of a font (coverage, with its bearing from the pen and baseline);
// false when the font or glyph cannot be drawn.
struct GlyphImage {
    int width = 0;
    int height = 0;
    int left = 0;  // pen to the bitmap's left edge
    int top = 0;   // baseline up to the bitmap's top edge
    std::vector<uint8_t> alpha;
};
bool RasterizeGlyph(int font, uint32_t glyph, float pixelSize, GlyphImage& out);

// Shapes and draws text; the bitmap is the text box (TextSize rounded up) plus padding.
void RasterizeText(std::string_view utf8, float pixelSize, TextBitmap& out, int padding = 1,
                   bool centreLines = true);

}  // namespace engine
