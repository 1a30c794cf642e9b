#include "engine/platform/detail/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/platform/AppShell.h"
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

namespace {

AppShell* g_shell = nullptr;

// Runs at once, not at the next animation frame: a hidden page gets none, so the level must
// be saved inside the browser's own event.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (!g_shell) return EM_FALSE;
    SDL_Event event{};
    event.type = e->hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    g_shell->HandleEvent(event);
    return EM_FALSE;
}

const char* OnUnload(int, const void*, void*) {
    if (g_shell) g_shell->Quit();
    return nullptr;  // no "leave this page?" prompt
}

}  // namespace

void BrowserPage::Watch(AppShell& shell) {
    g_shell = &shell;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_beforeunload_callback(nullptr, OnUnload);
}

void BrowserPage::SyncData() {
    // The page's loader mounted the data directory on IndexedDB and owns the sync queue.
    EM_ASM({
        if (Module.twofoldSyncData) Module.twofoldSyncData();
    });
}

void BrowserPage::Vibrate(int ms) {
    EM_ASM(
        {
            const touched = !navigator.userActivation || navigator.userActivation.hasBeenActive;
            if (navigator.vibrate && touched) navigator.vibrate($0);
        },
        ms);
}

bool BrowserPage::CopyText(const std::string& text) {
    // The tap that asked is still fresh when the next frame handles it: the browser allows it.
    EM_ASM(
        {
            const text = UTF8ToString($0);
            if (navigator.clipboard && navigator.clipboard.writeText)
                navigator.clipboard.writeText(text).catch(
                    function(e) { console.warn("twofold: the clipboard refused the text", e); });
        },
        text.c_str());
    return true;
}

#else

void BrowserPage::Watch(AppShell&) {}
void BrowserPage::SyncData() {}
void BrowserPage::Vibrate(int) {}
bool BrowserPage::CopyText(const std::string&) {
    return false;
}

#endif

}  // namespace engine
