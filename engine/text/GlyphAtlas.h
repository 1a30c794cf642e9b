#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

// Where one glyph sits in the atlas, with its bearing from the pen and baseline in pixels.
struct AtlasGlyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0, height = 0;
    int left = 0, top = 0;
};

// A square 8-bit coverage texture that glyphs are packed into on first use (shelf packing).
// It lives on the CPU; the renderer uploads it when version() moves. When it fills up, Get
// returns null for the rest of the frame and BeginFrame starts it afresh.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int size = 1024);

    // The glyph's entry at a whole pixel size, rasterised and packed if new; null if it cannot
    // be drawn or the atlas is full.
    const AtlasGlyph* Get(int font, uint32_t glyph, int pixelSize);
    // Call once per frame before any Get: empties the atlas if it overflowed last frame.
    void BeginFrame();
    void Clear();

    int size() const { return _size; }
    const std::vector<uint8_t>& pixels() const { return _pixels; }
    uint32_t version() const { return _version; }
    int glyphCount() const { return static_cast<int>(_glyphs.size()); }
    bool overflowed() const { return _overflowed; }

private:
    static constexpr int kPadding = 1;  // keeps neighbours out of bilinear samples
    int _size;
    std::vector<uint8_t> _pixels;
    std::unordered_map<uint64_t, AtlasGlyph> _glyphs;
    int _penX = kPadding, _penY = kPadding, _rowHeight = 0;
    uint32_t _version = 1;
    bool _overflowed = false;
};

}  // namespace engine
