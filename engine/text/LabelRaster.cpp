/*
 * Turns a short label into an 8-bit coverage bitmap cropped to its ink. RasterizeLabel takes one
 * process-wide bold face and checks that it has a glyph for each character. If so, it squeezes,
 * thickens and renders the glyphs one by one, gathers them in a list while tracking their joint
 * bounds, then merges them into a bitmap of that size. Otherwise the whole label goes through
 * RasterizeText and is trimmed afterwards. The bold face is shared state whose size and transform
 * change during a call, so calls must not overlap.
 */
#include "engine/text/LabelRaster.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/detail/FontFile.h"

namespace engine {

namespace {

// The bold face, opened once on first use; null when the machine has none.
class BoldFace {
public:
    // The static is built on the first call and a failure is kept too: a null face stays null,
    // with no second search.
    static FT_Face Get() {
        static BoldFace instance;
        return instance._face;
    }
    ~BoldFace() {
        // The face goes before the library that owns it; _bytes, which the face reads from, is a
        // member and so outlives this body.
        if (_face) FT_Done_Face(_face);
        if (_ft) FT_Done_FreeType(_ft);
    }

private:
    BoldFace() {
        const std::string file = Find();
        if (file.empty() || FT_Init_FreeType(&_ft) != 0) {
            Log::Warning("text: no bold font; cube numbers use the regular one");
            return;
        }
        _face = detail::OpenFontFile(_ft, file, 0, _bytes);
        if (_face && !FT_IS_SCALABLE(_face)) {
            Log::Warning("text: the bold font \"" + file + "\" is not scalable");
            FT_Done_Face(_face);
            _face = nullptr;
        }
    }
    static std::string Find() {
#ifdef __EMSCRIPTEN__
        return "/fonts/DejaVuSans-Bold.ttf";  // in the page's bundle
#else
        FcConfig* config = FcInitLoadConfigAndFonts();
        if (!config) return {};
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
        FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        std::string file;
        FcChar8* path = nullptr;
        int weight = 0;
        // Fontconfig returns its nearest match, which may be a regular weight, so anything below
        // demibold counts as not found. The path belongs to the match and is copied before that is
        // destroyed.
        if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
            weight >= FC_WEIGHT_DEMIBOLD)
            file = reinterpret_cast<const char*>(path);
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
        FcConfigDestroy(config);
        return file;
#endif
    }

    FT_Library _ft = nullptr;
    std::vector<uint8_t> _bytes;  // the font file the face reads from
    FT_Face _face = nullptr;
};

// A rendered glyph waiting to be merged. It owns its pixels because FreeType reuses the face's
// glyph slot on the next load.
struct Placed {
    int x = 0, y = 0;  // top-left, from the pen's start on the baseline (y down)
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
};

// Crops plain text to its ink, for the labels the bold face cannot draw.
void RegularLabel(std::string_view utf8, float pixelSize, TextBitmap& out, int padding) {
    TextBitmap full;
    RasterizeText(utf8, pixelSize, full, 0, true);
    // The bounds start inside out, so x1 is still -1 after the scan when no pixel has ink.
    int x0 = full.width, y0 = full.height, x1 = -1, y1 = -1;
    for (int y = 0; y < full.height; ++y)
        for (int x = 0; x < full.width; ++x)
            if (full.alpha[static_cast<std::size_t>(y) * full.width + x]) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) {
        out = {};
        return;
    }
    // Both bounds are inclusive, hence the 1: ink in columns 3 to 10 with padding 2 gives 10 - 3 +
    // 1 + 4 = 12.
    out.width = x1 - x0 + 1 + 2 * padding;
    out.height = y1 - y0 + 1 + 2 * padding;
    out.alpha.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            out.alpha[static_cast<std::size_t>(y - y0 + padding) * out.width + x - x0 + padding] =
                full.alpha[static_cast<std::size_t>(y) * full.width + x];
}

}  // namespace

void WarmUpFonts() {
    BoldFace::Get();
    FontLibrary& fonts = FontLibrary::Instance();
    // Finding a system font does not open it; asking for a sized shaper does. The size can change
    // on later calls.
    if (const int latin = fonts.FontFor(U'0'); latin >= 0) fonts.SizedShaper(latin, 32.f);
}

void RasterizeLabel(std::string_view utf8, float pixelSize, const LabelStyle& style,
                    TextBitmap& out, int padding) {
    out = {};
    FT_Face face = BoldFace::Get();
    std::vector<char32_t> codes;
    Utf8::Decode(utf8, codes);
    // One missing character sends the whole label to the regular path, so the two styles do not
    // mix; an empty label goes there too.
    bool drawable = face != nullptr && !codes.empty();
    for (std::size_t i = 0; drawable && i < codes.size(); ++i)
        drawable = FT_Get_Char_Index(face, codes[i]) != 0;
    if (!drawable) {
        RegularLabel(utf8, pixelSize, out, padding);
        return;
    }

    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64)), 72, 72);
    // A 16.16 matrix that scales x only: 0.8 becomes 52429. FreeType applies it on load to the
    // outline and the advance alike.
    FT_Matrix squeeze{
        static_cast<FT_Fixed>(std::lround(std::clamp(style.widthScale, 0.2f, 2.f) * 65536.0)), 0, 0,
        0x10000};
    FT_Set_Transform(face, &squeeze, nullptr);
    // In 26.6 units: weight 0.04 at 32 pixels gives 82, about 1.3 pixels. It is added after the
    // squeeze, so widthScale does not thin it.
    const FT_Pos strength =
        static_cast<FT_Pos>(std::lround(std::max(style.weight, 0.f) * pixelSize * 64));
    std::vector<Placed> glyphs;
    FT_Pos pen = 0;  // 26.6
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (char32_t c : codes) {
        if (FT_Load_Glyph(face, FT_Get_Char_Index(face, c),
                          FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
            face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            continue;
        // Thickens every stroke; the pen moves on by as much so the glyphs keep their gaps.
        FT_Outline_Embolden(&face->glyph->outline, strength);
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) continue;
        const FT_Bitmap& bm = face->glyph->bitmap;
        Placed p;
        p.x = static_cast<int>(pen / 64) + face->glyph->bitmap_left;
        // bitmap_top counts up from the baseline while rows here count down, so a top of 24
        // becomes y = -24.
        p.y = -face->glyph->bitmap_top;
        p.width = static_cast<int>(bm.width);
        p.height = static_cast<int>(bm.rows);
        p.alpha.resize(static_cast<std::size_t>(p.width) * p.height);
        // Rows are copied singly because the pitch may exceed the width.
        for (int y = 0; y < p.height; ++y)
            std::copy_n(bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch, p.width,
                        p.alpha.begin() + static_cast<std::ptrdiff_t>(y) * p.width);
        pen += face->glyph->advance.x + strength;
        // A space has no ink: it moves the pen but leaves the bounds alone.
        if (p.width > 0 && p.height > 0) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x + p.width), y1 = std::max(y1, p.y + p.height);
            glyphs.push_back(std::move(p));
        }
    }
    FT_Set_Transform(face, nullptr, nullptr);
    if (glyphs.empty()) return;
    // Here x1 and y1 lie one past the ink, so no 1 is added as in RegularLabel.
    out.width = x1 - x0 + 2 * padding;
    out.height = y1 - y0 + 2 * padding;
    out.alpha.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    for (const Placed& p : glyphs)
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                uint8_t& dst =
                    out.alpha[static_cast<std::size_t>(p.y - y0 + padding + y) * out.width +
                              (p.x - x0 + padding + x)];
                // Thickened neighbours may overlap; the larger coverage wins, since a sum could
                // wrap (200 + 100 would store 44).
                dst = std::max(dst, p.alpha[static_cast<std::size_t>(y) * p.width + x]);
            }
}

}  // namespace engine
