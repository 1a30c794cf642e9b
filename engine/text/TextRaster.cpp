/*
 * Draws text into 8-bit coverage bitmaps on the CPU. RasterizeText shapes the string, has
 * RasterizeGlyph render each placed glyph through FreeType, and merges the images into one bitmap
 * the size of the text box. Its scratch objects are static and reused, so two calls must not
 * overlap.
 */
#include "engine/text/TextRaster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "engine/text/FontLibrary.h"

namespace engine {

bool RasterizeGlyph(int font, uint32_t glyph, float pixelSize, GlyphImage& out) {
    // Reset before the early returns, so a failed call leaves an empty image and not the previous
    // glyph.
    out.width = out.height = out.left = out.top = 0;
    out.alpha.clear();
    auto* face = static_cast<FT_Face>(FontLibrary::Instance().SizedFace(font, pixelSize));
    if (!face) return false;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return false;
    // This bitmap belongs to the face's glyph slot, which the next load overwrites, so the pixels
    // are copied out.
    const FT_Bitmap& bm = face->glyph->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.pixel_mode != FT_PIXEL_MODE_MONO) return false;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = face->glyph->bitmap_left;
    out.top = face->glyph->bitmap_top;
    out.alpha.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    for (int y = 0; y < out.height; ++y) {
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        for (int x = 0; x < out.width; ++x) {
            // Mono rows pack eight pixels to a byte, leftmost in the highest bit: x = 10 reads bit
            // 5 of byte 1.
            uint8_t a = bm.pixel_mode == FT_PIXEL_MODE_GRAY
                            ? row[x]
                            : ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0);
            out.alpha[static_cast<std::size_t>(y) * out.width + x] = a;
        }
    }
    return true;
}

void RasterizeText(std::string_view utf8, float pixelSize, TextBitmap& out, int padding,
                   bool centreLines) {
    static ShapedText shaped;
    static GlyphImage image;
    ShapeText(utf8, pixelSize, shaped);
    out.width = static_cast<int>(std::ceil(shaped.width)) + 2 * padding;
    out.height = static_cast<int>(std::ceil(shaped.height)) + 2 * padding;
    out.alpha.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    for (const ShapedGlyph& g : shaped.glyphs) {
        if (!RasterizeGlyph(g.font, g.glyph, pixelSize, image)) continue;
        float lineX = 0;
        // A 60 px line in a 100 px wide text starts at 20.
        if (centreLines && g.line < static_cast<int>(shaped.lineWidths.size()))
            lineX = (shaped.width - shaped.lineWidths[static_cast<std::size_t>(g.line)]) * 0.5f;
        const int ox = padding + static_cast<int>(std::lround(lineX + g.x)) + image.left;
        // top counts upwards but rows count downwards: baseline 20, top 15 and padding 1 give
        // first row 6.
        const int oy = padding + static_cast<int>(std::lround(g.y)) - image.top;
        for (int y = 0; y < image.height; ++y) {
            const int ty = oy + y;
            // Ink may reach past the box, which is sized from advances and font metrics; what
            // falls outside is clipped.
            if (ty < 0 || ty >= out.height) continue;
            for (int x = 0; x < image.width; ++x) {
                const int tx = ox + x;
                if (tx < 0 || tx >= out.width) continue;
                uint8_t& dst = out.alpha[static_cast<std::size_t>(ty) * out.width + tx];
                // Taking the larger value keeps a glyph's empty corner from erasing its
                // neighbour's ink.
                dst = std::max(dst, image.alpha[static_cast<std::size_t>(y) * image.width + x]);
            }
        }
    }
}

}  // namespace engine
