#include "engine/text/TextShaper.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>

#include "engine/core/Utf8.h"
#include "engine/text/FontLibrary.h"

namespace engine {

namespace {

bool IsNeutral(hb_unicode_funcs_t* uf, char32_t cp) {
    const hb_script_t script = hb_unicode_script(uf, cp);
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED ||
           script == HB_SCRIPT_UNKNOWN;
}

// Picks each code point's font: marks, joiners, spaces, digits and punctuation stay with the
// font of the run they sit in when it has them, so a Thai word keeps its marks and a phrase is
// not split at every space; everything else takes the first font of the chain that has it.
void AssignFonts(FontLibrary& lib, const char32_t* cps, std::size_t n, std::vector<int>& fonts) {
    hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
    fonts.resize(n);
    int current = -1;
    for (std::size_t i = 0; i < n; ++i) {
        int f = -1;
        // A neutral character at the very start has no run to join and goes through the fallback
        // chain. A code point without a font keeps -1 and leaves the current font unchanged for
        // those after it.
        if (current >= 0 && IsNeutral(uf, cps[i]) && lib.HasGlyph(current, cps[i])) f = current;
        if (f < 0) f = lib.FontFor(cps[i]);
        fonts[i] = f;
        if (f >= 0) current = f;
    }
}

void FontMetrics(FontLibrary& lib, int font, float pixelSize, float& ascent, float& descent) {
    auto* face = static_cast<FT_Face>(lib.SizedFace(font, pixelSize));
    if (!face) return;
    // FreeType gives these in 1/64 pixel, with the descender negative below the baseline: 1216 and
    // -320 become 19 and 5. Taking the maximum lets repeated calls gather the tallest font.
    ascent = std::max(ascent, face->size->metrics.ascender / 64.f);
    descent = std::max(descent, -face->size->metrics.descender / 64.f);
}

// The ascent and descent of the first font and of every font the text uses; a code point no
// font has takes the first font's missing-glyph box.
void MeasureFonts(FontLibrary& lib, std::vector<int>& fonts, float pixelSize, ShapedText& out) {
    FontMetrics(lib, 0, pixelSize, out.ascent, out.descent);
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        if (fonts[i] < 0) {
            out.missingGlyphs = true;
            fonts[i] = 0;  // its missing-glyph box
        }
    }
    static std::vector<bool> seen;
    seen.assign(static_cast<std::size_t>(lib.FontCount()), false);
    for (int f : fonts)
        if (!seen[static_cast<std::size_t>(f)]) {
            seen[static_cast<std::size_t>(f)] = true;
            FontMetrics(lib, f, pixelSize, out.ascent, out.descent);
        }
    out.lineHeight = out.ascent + out.descent;
}

// The end of the run from runStart: one font and one script (neutral characters join either
// side).
std::size_t RunEnd(hb_unicode_funcs_t* uf, const std::vector<char32_t>& cps,
                   const std::vector<int>& fonts, std::size_t runStart, std::size_t lineEnd) {
    std::size_t runEnd = runStart;
    hb_script_t runScript = HB_SCRIPT_INVALID;
    while (runEnd < lineEnd && fonts[runEnd] == fonts[runStart]) {
        if (!IsNeutral(uf, cps[runEnd])) {
            const hb_script_t s = hb_unicode_script(uf, cps[runEnd]);
            if (runScript == HB_SCRIPT_INVALID)
                runScript = s;
            else if (s != runScript)
                break;
        }
        ++runEnd;
    }
    return runEnd;
}

// One line of the text: the code points [start, end), numbered index, on its baseline.
struct Line {
    std::size_t start;
    std::size_t end;
    int index;
    float baseline;
};

// Adds the glyphs the buffer was shaped into, in the font, after the pen, which moves past them.
void AddGlyphs(hb_buffer_t* buffer, int font, const Line& line, float& pen, ShapedText& out) {
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned g = 0; g < count; ++g) {
        ShapedGlyph sg;
        sg.font = font;
        sg.glyph = info[g].codepoint;
        sg.x = pen + pos[g].x_offset / 64.f;
        sg.y = line.baseline - pos[g].y_offset / 64.f;
        sg.line = line.index;
        sg.cluster = static_cast<uint32_t>(line.start) + info[g].cluster;
        if (sg.glyph == 0) out.missingGlyphs = true;
        out.glyphs.push_back(sg);
        pen += pos[g].x_advance / 64.f;
    }
}

// Shapes a line run by run, each with the whole line as its context; gives the line's width.
float ShapeLine(FontLibrary& lib, hb_buffer_t* buffer, const std::vector<char32_t>& cps,
                const std::vector<int>& fonts, const Line& line, float pixelSize, ShapedText& out) {
    hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
    float pen = 0;
    std::size_t runStart = line.start;
    while (runStart < line.end) {
        const std::size_t runEnd = RunEnd(uf, cps, fonts, runStart, line.end);
        auto* shaper = static_cast<hb_font_t*>(lib.SizedShaper(fonts[runStart], pixelSize));
        if (!shaper) {
            // Its file would not open after all (logged): the run shows nothing.
            out.missingGlyphs = true;
            runStart = runEnd;
            continue;
        }
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(cps.data() + line.start),
                            static_cast<int>(line.end - line.start),
                            static_cast<unsigned>(runStart - line.start),
                            static_cast<int>(runEnd - runStart));
        hb_buffer_guess_segment_properties(buffer);
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_shape(shaper, buffer, nullptr, 0);
        AddGlyphs(buffer, fonts[runStart], line, pen, out);
        runStart = runEnd;
    }
    return pen;
}

}  // namespace

void ShapeText(std::string_view utf8, float pixelSize, ShapedText& out) {
    out.glyphs.clear();
    out.lineWidths.clear();
    out.width = out.height = out.ascent = out.descent = out.lineHeight = 0;
    out.missingGlyphs = false;
    FontLibrary& lib = FontLibrary::Instance();
    if (lib.FontCount() == 0 || !(pixelSize > 0)) {
        out.lineWidths.push_back(0);
        return;
    }

    static std::vector<char32_t> cps;
    static std::vector<int> fonts;
    static hb_buffer_t* buffer = hb_buffer_create();
    Utf8::Decode(utf8, cps);
    AssignFonts(lib, cps.data(), cps.size(), fonts);
    MeasureFonts(lib, fonts, pixelSize, out);

    std::size_t lineStart = 0;
    int line = 0;
    while (lineStart <= cps.size()) {
        std::size_t lineEnd = lineStart;
        while (lineEnd < cps.size() && cps[lineEnd] != U'\n')
            ++lineEnd;
        const float baseline = out.ascent + static_cast<float>(line) * out.lineHeight;
        const float width = ShapeLine(lib, buffer, cps, fonts, {lineStart, lineEnd, line, baseline},
                                      pixelSize, out);
        out.lineWidths.push_back(width);
        out.width = std::max(out.width, width);
        ++line;
        lineStart = lineEnd + 1;
    }
    out.height = static_cast<float>(line) * out.lineHeight;
}

TextSize MeasureText(std::string_view utf8, float pixelSize) {
    static ShapedText shaped;
    ShapeText(utf8, pixelSize, shaped);
    return {shaped.width, shaped.height};
}

}  // namespace engine
