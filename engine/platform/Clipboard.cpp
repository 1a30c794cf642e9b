/*
 * Every copy is kept in a process string before the browser page or SDL gets it, so reading back
 * works without either.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/detail/BrowserPage.h"

namespace engine {

namespace {
std::string g_text;
bool g_byPage = false;  // the browser's page holds the clipboard: it reads back only later
bool HasVideo() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
}  // namespace

void Clipboard::SetText(std::string_view text) {
    g_text = text;
    g_byPage = BrowserPage::CopyText(g_text);
    if (g_byPage) return;
    if (HasVideo() && SDL_SetClipboardText(g_text.c_str()) != 0)
        Log::Warning(std::string("platform: clipboard refused the text: ") + SDL_GetError());
}

std::string Clipboard::GetText() {
    // Past this line g_text is ignored: another program may have copied since.
    if (!HasVideo() || g_byPage) return g_text;
    char* t = SDL_GetClipboardText();
    std::string s = t ? t : "";
    // SDL allocated this buffer, so SDL frees it, once s holds its own copy.
    SDL_free(t);
    return s;
}

}  // namespace engine
