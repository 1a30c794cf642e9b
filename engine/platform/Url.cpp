/*
 * Filters a URL by scheme and characters, then hands it to a replaceable opener or, when none is
 * set, to SDL. Open filters before either route, so a replaced opener sees only allowed URLs.
 */
#include "engine/platform/Url.h"

#include <SDL.h>

#include <cctype>

#include "engine/core/Log.h"

namespace engine {

namespace {
Url::Opener g_opener;

// Only s is lowered, so prefix must already be lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool Url::IsAllowed(std::string_view url) {
    std::size_t rest = 0;
    for (std::string_view scheme : {"http://", "https://", "market://"})
        if (StartsWithNoCase(url, scheme)) rest = scheme.size();
    if (rest == 0 || rest >= url.size()) return false;
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool Url::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Warning("platform: refused to open a URL that is not http, https or market");
        return false;
    }
    // A string_view need not end in a null, which the C string for SDL_OpenURL must.
    std::string u(url);
    // Comes before the video check, so a set opener also works without a window.
    if (g_opener) return g_opener(u);
    // Headless runs (tests, CI) have nobody to show a browser to and must not start one.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Log::Info("platform: no display, so the URL is not opened");
        return false;
    }
    if (SDL_OpenURL(u.c_str()) != 0) {
        Log::Warning(std::string("platform: could not open the URL: ") + SDL_GetError());
        return false;
    }
    return true;
}

void Url::SetOpener(Opener opener) {
    g_opener = std::move(opener);
}

}  // namespace engine
