#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A font file with its face index (collections hold several faces).
struct FontSource {
    std::string file;
    int index = 0;
};

// The fonts text is drawn with, in fallback order: each character takes the first font that
// has a glyph for it. Found through fontconfig so that Latin, Cyrillic, Vietnamese, Thai,
// Chinese (both scripts), Japanese and Korean all show; fonts named by the TWOFOLD_FONTS
// environment variable (file paths separated by ':', "path#index" picks a face) or by
// SetPreferredFonts come first. One library per process, made on first use. The system's
// fonts are looked up script by script when a character first needs one, and each is opened
// when it first draws: Latin text never opens the Thai or CJK fonts.
class FontLibrary {
public:
    static FontLibrary& Instance();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Fonts to try before the system ones; files that cannot be opened are logged and skipped.
    void SetPreferredFonts(const std::vector<FontSource>& fonts);

    int FontCount() const;
    const FontSource& Source(int font) const;
    // The first font with a glyph for the code point, or -1 when none has one.
    int FontFor(char32_t codePoint) const;
    bool HasGlyph(int font, char32_t codePoint) const;
    // Whether the font's file has been opened (fonts found but not used yet are not).
    bool IsOpen(int font) const;

    // Opaque handles for the shaper and rasteriser (FT_Face and hb_font_t), already sized.
    void* SizedFace(int font, float pixelSize);
    void* SizedShaper(int font, float pixelSize);

private:
    FontLibrary();
    // Runs the next script's fontconfig probe; false when none is left.
    bool ProbeNext();
    // A system font comes with fontconfig's charset and opens on first use; others open now.
    bool AddFont(const FontSource& source, bool preferred, void* charset = nullptr);
    bool Open(int font) const;

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
