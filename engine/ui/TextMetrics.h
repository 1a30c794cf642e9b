#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

// One laid-out line: a byte range of the text and its width.
struct TextLine {
    uint32_t begin = 0;
    uint32_t end = 0;
    float width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0;       // the widest line
    float height = 0;      // lines × line height
    float lineHeight = 0;  // already including the line spacing
    // Some unbreakable piece is wider than the width it was wrapped to.
    bool overflowsWidth = false;
    // A word of a script written with spaces had to be broken between its letters.
    bool breaksWord = false;
};

// Breaks text into lines and measures them; labels size their text against this.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Lays the text out at a font size: one line per '\n', and when maxWidth > 0 further
    // breaks after spaces, between CJK characters and, where a word alone is too wide,
    // between its characters. Sizes are in the caller's units (pixels of the reference).
    virtual void Layout(std::string_view utf8, float size, float maxWidth, float lineSpacing,
                        TextLayout& out) = 0;
};

// Measures with the fonts of engine/text (FreeType and HarfBuzz); needs no GL.
TextMetrics& DefaultTextMetrics();

// Whether a layout fits a box (lines wrapped to its width when wrap is set, without breaking
// a word of a script written with spaces).
bool TextFits(const TextLayout& layout, Vector2 box, bool wrap);

// The largest size min + k × step (k whole, at most max) at which the text fits the box,
// with its layout in `out`; min (laid out anyway) when even that does not fit. Best fit and
// automatic sizes both use it.
float FitTextSize(TextMetrics& metrics, std::string_view utf8, Vector2 box, float minSize,
                  float maxSize, float step, bool wrap, float lineSpacing, TextLayout& out);

}  // namespace engine
