#include "engine/text/FontLibrary.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/text/detail/FontFile.h"

namespace engine {

namespace {

// One probe per script the game's languages need; the first matching face that really covers
// the language joins the chain. DejaVu first: it covers Latin, Cyrillic and Vietnamese.
struct Probe {
    const char* family;
    const char* lang;
};
[[maybe_unused]] constexpr Probe kProbes[] = {
    {"DejaVu Sans", "en"},   {"DejaVu Sans", "ru"},   {"DejaVu Sans", "vi"}, {"sans-serif", "th"},
    {"sans-serif", "zh-cn"}, {"sans-serif", "zh-tw"}, {"sans-serif", "ja"},  {"sans-serif", "ko"},
};

#ifdef __EMSCRIPTEN__
// No fontconfig in the browser: the page brings its fonts (see ProbeNext), each opened as it
// is added, so no font there is known only by a character set.
struct FcCharSet;
struct FcConfig;
void FcCharSetDestroy(FcCharSet*) {}
void FcConfigDestroy(FcConfig*) {}
FcCharSet* FcCharSetCopy(FcCharSet* charset) {
    return charset;
}
bool FcCharSetHasChar(const FcCharSet*, char32_t) {
    return false;
}
constexpr bool FcTrue = true;
#endif

std::vector<FontSource> ParseFontList(const char* list) {
    std::vector<FontSource> out;
    if (!list) return out;
    std::string_view rest(list);
    while (!rest.empty()) {
        std::size_t sep = rest.find(':');
        std::string_view item = rest.substr(0, sep);
        rest = sep == std::string_view::npos ? std::string_view{} : rest.substr(sep + 1);
        if (item.empty()) continue;
        FontSource s;
        std::size_t hash = item.rfind('#');
        if (hash != std::string_view::npos) {
            s.index = std::atoi(std::string(item.substr(hash + 1)).c_str());
            item = item.substr(0, hash);
        }
        s.file = std::string(item);
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace

struct FontLibrary::Impl {
    struct Font {
        FontSource source;
        std::vector<uint8_t> bytes;  // the file, which the face reads from
        FT_Face face = nullptr;
        hb_font_t* shaper = nullptr;
        // What fontconfig says the font covers, until the font itself is opened.
        FcCharSet* charset = nullptr;
        float pixelSize = 0;
        bool preferred = false;
        bool broken = false;  // its file would not open
    };
    FT_Library ft = nullptr;
    std::vector<Font> fonts;
    mutable std::unordered_map<char32_t, int> lookup;
    // The system's fonts are looked for script by script, each probe when a character first
    // needs one the fonts found so far lack.
    FcConfig* config = nullptr;
    std::size_t nextProbe = 0;
    bool fontconfigFailed = false;
};

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() : _impl(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&_impl->ft) != 0) {
        Log::Error("text: FreeType did not start; text will not show");
        _impl->ft = nullptr;
        return;
    }
    for (const FontSource& s : ParseFontList(std::getenv("TWOFOLD_FONTS")))
        AddFont(s, true);
    // The first probe (Latin) now: every text needs it.
    ProbeNext();
    if (_impl->fonts.empty()) {
        while (ProbeNext()) {
        }
        if (_impl->fonts.empty()) Log::Error("text: no usable font found; text will not show");
    }
}

FontLibrary::~FontLibrary() {
    // Each shaper holds the last reference to its face.
    for (auto& f : _impl->fonts) {
        if (f.shaper) hb_font_destroy(f.shaper);
        if (f.charset) FcCharSetDestroy(f.charset);
    }
    _impl->fonts.clear();
    if (_impl->config) FcConfigDestroy(_impl->config);
    if (_impl->ft) FT_Done_FreeType(_impl->ft);
}

bool FontLibrary::AddFont(const FontSource& source, bool preferred, void* charset) {
    if (!_impl->ft) return false;
    for (const auto& f : _impl->fonts)
        if (f.source.file == source.file && f.source.index == source.index) return true;
    Impl::Font f;
    f.source = source;
    f.preferred = preferred;
    _impl->fonts.push_back(std::move(f));
    const int font = FontCount() - 1;
    // A system font fontconfig vouches for opens when it is first used; any other one now,
    // so a bad path is reported at once.
    if (charset) {
        _impl->fonts.back().charset = FcCharSetCopy(static_cast<FcCharSet*>(charset));
    } else if (!Open(font)) {
        _impl->fonts.pop_back();
        return false;
    }
    _impl->lookup.clear();
    return true;
}

bool FontLibrary::Open(int font) const {
    Impl::Font& f = _impl->fonts[static_cast<std::size_t>(font)];
    if (f.face) return true;
    if (f.broken) return false;
    FT_Face face = detail::OpenFontFile(_impl->ft, f.source.file, f.source.index, f.bytes);
    if (!face) {
        f.broken = true;
        return false;
    }
    if (!FT_IS_SCALABLE(face)) {
        Log::Warning("text: font \"" + f.source.file + "\" is not scalable; skipped");
        FT_Done_Face(face);
        f.bytes = {};
        f.broken = true;
        return false;
    }
    f.face = face;
    f.shaper = hb_ft_font_create_referenced(face);
    // The face keeps its own reference through the shaper; drop the one FT_New_Face gave.
    FT_Done_Face(face);
    if (f.charset) {
        FcCharSetDestroy(f.charset);
        f.charset = nullptr;
    }
    _impl->lookup.clear();
    return true;
}

bool FontLibrary::IsOpen(int font) const {
    return font >= 0 && font < FontCount() && _impl->fonts[static_cast<std::size_t>(font)].face;
}

bool FontLibrary::ProbeNext() {
#ifdef __EMSCRIPTEN__
    // The page's loader puts the fonts in /fonts, cut to the characters the tables use.
    static constexpr const char* kFiles[] = {"/fonts/DejaVuSans.ttf", "/fonts/Loma.ttf",
                                             "/fonts/wqy-microhei.ttc"};
    while (_impl->ft && _impl->nextProbe < std::size(kFiles)) {
        const char* file = kFiles[_impl->nextProbe++];
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec) && AddFont({file, 0}, false)) return true;
    }
    return false;
#else
    if (!_impl->ft || _impl->nextProbe >= std::size(kProbes) || _impl->fontconfigFailed)
        return false;
    if (!_impl->config) {
        _impl->config = FcInitLoadConfigAndFonts();
        if (!_impl->config) {
            Log::Warning("text: fontconfig did not start");
            _impl->fontconfigFailed = true;
            return false;
        }
    }
    FcConfig* config = _impl->config;
    {
        const Probe& probe = kProbes[_impl->nextProbe++];
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(probe.family));
        FcLangSet* want = FcLangSetCreate();
        FcLangSetAdd(want, reinterpret_cast<const FcChar8*>(probe.lang));
        FcPatternAddLangSet(pattern, FC_LANG, want);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result);
        bool found = false;
        for (int i = 0; sorted && i < sorted->nfont && !found; ++i) {
            FcPattern* font = sorted->fonts[i];
            FcLangSet* has = nullptr;
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetLangSet(font, FC_LANG, 0, &has) != FcResultMatch) continue;
            if (FcLangSetHasLang(has, reinterpret_cast<const FcChar8*>(probe.lang)) ==
                FcLangDifferentLang)
                continue;
            if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
            FcPatternGetInteger(font, FC_INDEX, 0, &index);
            FcCharSet* charset = nullptr;
            if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch)
                charset = nullptr;
            found = AddFont({reinterpret_cast<const char*>(file), index}, false, charset);
        }
        if (!found) Log::Warning(std::string("text: no font covers language ") + probe.lang);
        if (sorted) FcFontSetDestroy(sorted);
        FcLangSetDestroy(want);
        FcPatternDestroy(pattern);
    }
    return true;
#endif
}

void FontLibrary::SetPreferredFonts(const std::vector<FontSource>& fonts) {
    std::vector<Impl::Font> system;
    for (auto& f : _impl->fonts) {
        if (f.preferred) {
            if (f.shaper) hb_font_destroy(f.shaper);
        } else {
            system.push_back(f);
        }
    }
    _impl->fonts.clear();
    for (const FontSource& s : fonts)
        AddFont(s, true);
    for (auto& f : system) {
        bool duplicate = false;
        for (const auto& g : _impl->fonts)
            duplicate |= g.source.file == f.source.file && g.source.index == f.source.index;
        if (duplicate) {
            if (f.shaper) hb_font_destroy(f.shaper);
            if (f.charset) FcCharSetDestroy(f.charset);
        } else {
            _impl->fonts.push_back(f);
        }
    }
    _impl->lookup.clear();
}

int FontLibrary::FontCount() const {
    return static_cast<int>(_impl->fonts.size());
}

const FontSource& FontLibrary::Source(int font) const {
    return _impl->fonts.at(font).source;
}

bool FontLibrary::HasGlyph(int font, char32_t codePoint) const {
    if (font < 0 || font >= FontCount()) return false;
    const Impl::Font& f = _impl->fonts[static_cast<std::size_t>(font)];
    if (f.broken) return false;
    if (!f.face) return FcCharSetHasChar(f.charset, codePoint) == FcTrue;
    return FT_Get_Char_Index(f.face, codePoint) != 0;
}

int FontLibrary::FontFor(char32_t codePoint) const {
    auto it = _impl->lookup.find(codePoint);
    if (it != _impl->lookup.end()) return it->second;
    int found = -1;
    for (int i = 0; found < 0;) {
        // Past the fonts found so far, the next script's probe may bring one that has it.
        // (The library is one process-wide object, never const itself.)
        if (i == FontCount()) {
            if (!const_cast<FontLibrary*>(this)->ProbeNext()) break;
            continue;
        }
        if (HasGlyph(i, codePoint)) found = i;
        ++i;
    }
    _impl->lookup.emplace(codePoint, found);
    return found;
}

void* FontLibrary::SizedFace(int font, float pixelSize) {
    if (font < 0 || font >= FontCount() || !Open(font)) return nullptr;
    Impl::Font& f = _impl->fonts[static_cast<std::size_t>(font)];
    if (f.pixelSize != pixelSize) {
        FT_Set_Char_Size(f.face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64)), 72, 72);
        hb_ft_font_changed(f.shaper);
        f.pixelSize = pixelSize;
    }
    return f.face;
}

void* FontLibrary::SizedShaper(int font, float pixelSize) {
    if (!SizedFace(font, pixelSize)) return nullptr;
    return _impl->fonts[font].shaper;
}

}  // namespace engine
