#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// One positioned glyph. x is the pen position from the line's left edge, y the baseline from
// the top of the text box (downwards), both in pixels and already including HarfBuzz's offsets.
struct ShapedGlyph {
    int font = 0;
    uint32_t glyph = 0;
    float x = 0;
    float y = 0;
    int line = 0;
    uint32_t cluster = 0;  // index of the first code point of the glyph's cluster
};

struct ShapedText {
    std::vector<ShapedGlyph> glyphs;
    std::vector<float> lineWidths;
    float width = 0;   // widest line
    float height = 0;  // lines × lineHeight
    float ascent = 0;  // above the baseline, the tallest of the fonts used
    float descent = 0;
    float lineHeight = 0;
    bool missingGlyphs = false;  // some character had no font at all
};

struct TextSize {
    float width = 0;
    float height = 0;
};

// Shapes UTF-8 text at a pixel size, font by font along the fallback chain, one line per '\n'.
// Needs no GL. The output's vectors are reused, so a caller that keeps one shapes without
// allocating once they have grown.
void ShapeText(std::string_view utf8, float pixelSize, ShapedText& out);

// Width and height of the shaped text in pixels (empty text: zero width, one line high).
TextSize MeasureText(std::string_view utf8, float pixelSize);

}  // namespace engine
