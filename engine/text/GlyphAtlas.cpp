/*
 * Packs glyph bitmaps into one square coverage image and remembers where each one went. Get
 * answers from the map or rasterises, places and copies the glyph, raising the version so that the
 * texture can be uploaded again. A full atlas keeps serving the glyphs it has until BeginFrame
 * clears it.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/text/TextRaster.h"

namespace engine {

GlyphAtlas::GlyphAtlas(int size)
    : _size(std::max(size, 16)), _pixels(static_cast<std::size_t>(_size) * _size, 0) {}

// Invalidates every pointer Get has returned; until then they stay good, as map entries do not
// move on insertion.
void GlyphAtlas::Clear() {
    std::fill(_pixels.begin(), _pixels.end(), 0);
    _glyphs.clear();
    _penX = _penY = kPadding;
    _rowHeight = 0;
    _overflowed = false;
    ++_version;
}

void GlyphAtlas::BeginFrame() {
    if (!_overflowed) return;
    Log::Debug("text: glyph atlas full; starting it afresh");
    Clear();
}

const AtlasGlyph* GlyphAtlas::Get(int font, uint32_t glyph, int pixelSize) {
    if (font < 0 || font > 0xffff || pixelSize <= 0 || pixelSize > 0xffff) return nullptr;
    // Font in the top 16 bits, size in the next 16, glyph in the low 32; the range check above
    // keeps the fields from overlapping.
    const uint64_t key =
        (static_cast<uint64_t>(font) << 48) | (static_cast<uint64_t>(pixelSize) << 32) | glyph;
    auto it = _glyphs.find(key);
    if (it != _glyphs.end()) return &it->second;
    if (_overflowed) return nullptr;

    static GlyphImage image;
    if (!RasterizeGlyph(font, glyph, static_cast<float>(pixelSize), image)) return nullptr;
    // Too big even for an empty atlas, so it must not count as overflow, or each frame would clear
    // the atlas in vain.
    if (image.width + 2 * kPadding > _size || image.height + 2 * kPadding > _size) return nullptr;
    // At size 1024, a pen at 1000 and a width of 30 need 1031, so a new shelf starts below the
    // tallest glyph of this one.
    if (_penX + image.width + kPadding > _size) {
        _penX = kPadding;
        _penY += _rowHeight + kPadding;
        _rowHeight = 0;
    }
    if (_penY + image.height + kPadding > _size) {
        _overflowed = true;
        return nullptr;
    }
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.alpha.data() + static_cast<std::size_t>(y) * image.width, image.width,
                    _pixels.data() + static_cast<std::size_t>(_penY + y) * _size + _penX);
    AtlasGlyph g;
    const float inv = 1.f / static_cast<float>(_size);
    g.u0 = static_cast<float>(_penX) * inv;
    g.v0 = static_cast<float>(_penY) * inv;
    g.u1 = static_cast<float>(_penX + image.width) * inv;
    g.v1 = static_cast<float>(_penY + image.height) * inv;
    g.width = image.width;
    g.height = image.height;
    g.left = image.left;
    g.top = image.top;
    _penX += image.width + kPadding;
    _rowHeight = std::max(_rowHeight, image.height);
    ++_version;
    return &_glyphs.emplace(key, g).first->second;
}

}  // namespace engine
