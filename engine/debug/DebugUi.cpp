/*
 * Runs the developer panels in a private ImGui context over the game's frame. Platform events only
 * update stored pointer, button and wheel state; OnDraw hands that state to ImGui, runs the panels
 * and records the rectangles of the windows shown. Those rectangles decide whether the next events
 * belong to a panel or go on to the game, so hit tests follow the last drawn frame. The GL side
 * and the font atlas are built on the first visible frame, and the atlas again when the scale
 * changes.
 */
#include "engine/debug/DebugUi.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/debug/detail/ImGuiGl.h"
#include "engine/platform/Window.h"
#include "engine/text/FontLibrary.h"

namespace engine {

namespace {

// The panel's text height at a 960-pixel-high drawable; larger screens scale it up.
constexpr float kFontPixels = 17;
constexpr float kReferenceHeight = 960;

// ImGui keeps its current context in a global, so the one found is put back on every way out of
// the scope.
struct ContextScope {
    ImGuiContext* previous;
    explicit ContextScope(ImGuiContext* c) : previous(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(c);
    }
    ~ContextScope() { ImGui::SetCurrentContext(previous); }
};

}  // namespace

struct DebugUi::Gl : detail::ImGuiGl {
    using ImGuiGl::ImGuiGl;
};

DebugUi::DebugUi(Window& window) : _window(window) {
    _context = ImGui::CreateContext();
    ContextScope scope(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written beside the program
    io.LogFilename = nullptr;
    io.BackendPlatformName = "twofold";
    io.BackendRendererName = "twofold-gl";
    ImGui::StyleColorsDark();
}

// Made when it first draws: a game started with the panel closed compiles no shaders for it.
bool DebugUi::ok() {
    if (!_gl) {
        _gl = std::make_unique<Gl>(_window.profile() == GlProfile::Es30);
        // _gl stays set even when building failed, so the attempt and its error message happen
        // once.
        _ok = _gl->ok();
        if (!_ok) Log::Error("debug: the developer panel cannot draw");
    }
    return _ok;
}

DebugUi::~DebugUi() {
    _gl.reset();
    ImGui::DestroyContext(_context);
}

void DebugUi::SetVisible(bool visible) {
    if (visible == _visible) return;
    _visible = visible;
    if (!visible) {
        // Otherwise a reopened panel would claim clicks by its old rectangles, or still see a
        // button held.
        _boxes.clear();
        _down = _captured = _releaseNextFrame = false;
    }
}

void DebugUi::LoadFont(float scale) {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    ImFontConfig config;
    config.SizePixels = kFontPixels * scale;
    const FontLibrary& fonts = FontLibrary::Instance();
    const int latin = fonts.FontFor(U'A');
    bool loaded = false;
    if (latin >= 0) {
        config.FontNo = fonts.Source(latin).index;
        loaded = io.Fonts->AddFontFromFileTTF(fonts.Source(latin).file.c_str(), config.SizePixels,
                                              &config) != nullptr;
    }
    if (!loaded) io.Fonts->AddFontDefault(&config);
    _gl->UploadFonts();
    // ScaleAllSizes multiplies the sizes it finds, so the style first returns to its defaults;
    // going from 1.25 to 1.5 would otherwise give 1.875.
    ImGui::GetStyle() = ImGuiStyle();
    ImGui::StyleColorsDark();
    ImGui::GetStyle().ScaleAllSizes(scale);
    _fontScale = scale;
}

Vector2 DebugUi::ToPixels(float x, float y) const {
    int w = 0, h = 0, dw = 0, dh = 0;
    _window.Size(w, h);
    _window.DrawableSize(dw, dh);
    if (w <= 0 || h <= 0) return {x, y};
    return {x * static_cast<float>(dw) / static_cast<float>(w),
            y * static_cast<float>(dh) / static_cast<float>(h)};
}

bool DebugUi::Covers(Vector2 p) const {
    return std::any_of(_boxes.begin(), _boxes.end(), [p](const Box& b) {
        return p.x >= b.min.x && p.x < b.max.x && p.y >= b.min.y && p.y < b.max.y;
    });
}

bool DebugUi::Pointer(Vector2 pixel, int button) {
    _pointer = pixel;
    if (button > 0) {
        // A press elsewhere is the game's, and as it captures nothing here, its release goes to
        // the game too.
        if (!Covers(pixel)) return false;
        _down = _captured = _pressedThisFrame = true;
        return true;
    }
    if (button < 0) {
        if (!_captured) return false;
        _captured = false;
        // A tap shorter than a frame still has to be seen pressed by one frame.
        if (_pressedThisFrame)
            _releaseNextFrame = true;
        else
            _down = false;
        return true;
    }
    // A drag begun on a panel stays with it after leaving the rectangle.
    return _captured || Covers(pixel);
}

bool DebugUi::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1) {
        // Key repeats are swallowed without toggling, or holding F1 would make the panel flicker.
        if (!e.key.repeat) Toggle();
        return true;
    }
    if (!_visible) return false;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // SDL can also send mouse events made from touches; the finger cases below handle
            // those, and taking both would count a tap twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            return Pointer(ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                           0);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return false;
            return Pointer(ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                           e.type == SDL_MOUSEBUTTONDOWN ? 1 : -1);
        case SDL_MOUSEWHEEL:
            if (!Covers(_pointer)) return false;
            _wheel += static_cast<float>(e.wheel.y);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int dw = 0, dh = 0;
            _window.DrawableSize(dw, dh);
            // Finger positions run from 0 to 1 across the window, so they scale straight to
            // drawable pixels.
            const Vector2 p{e.tfinger.x * static_cast<float>(dw),
                            e.tfinger.y * static_cast<float>(dh)};
            return Pointer(p, e.type == SDL_FINGERDOWN ? 1 : e.type == SDL_FINGERUP ? -1 : 0);
        }
        default:
            return false;
    }
}

void DebugUi::OnDraw(Scene&) {
    if (!_visible || !ok()) {
        drawn.Invoke();
        return;
    }
    ContextScope scope(_context);
    int dw = 0, dh = 0;
    _window.DrawableSize(dw, dh);
    if (dw <= 0 || dh <= 0) return;
    // Rounds to quarter steps, with 1 as the least: a height of 1080 gives 4.5, rounded to 5, so
    // 1.25, while 720 gives 0.75 and is raised to 1. Small resizes thus seldom rebuild the font
    // atlas.
    const float scale =
        std::max(1.f, std::round(4.f * static_cast<float>(dh) / kReferenceHeight) / 4.f);
    // Must come before NewFrame, as the atlas cannot be changed during an ImGui frame.
    if (scale != _fontScale) LoadFont(scale);

    ImGuiIO& io = ImGui::GetIO();
    // Drawable pixels throughout: the pointer arrives in them and the panel scales itself.
    io.DisplaySize = ImVec2(static_cast<float>(dw), static_cast<float>(dh));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    // Unscaled time keeps the panels responsive at time scale 0, and the floor is there because
    // ImGui demands a positive step.
    io.DeltaTime = std::max(Time::unscaledDeltaTime(), 1e-4f);
    io.MousePos = ImVec2(_pointer.x, _pointer.y);
    io.MouseDown[0] = _down;
    io.MouseWheel = _wheel;
    _wheel = 0;
    _pressedThisFrame = false;

    ImGui::NewFrame();
    for (const auto& panel : _panels)
        panel();
    ImGui::Render();

    _boxes.clear();
    for (const ImGuiWindow* w : GImGui->Windows)
        if (w->Active && !w->Hidden)
            _boxes.push_back({{w->Pos.x, w->Pos.y}, {w->Pos.x + w->Size.x, w->Pos.y + w->Size.y}});
    // This frame has shown the short tap as pressed; the next one shows the release.
    if (_releaseNextFrame) {
        _releaseNextFrame = false;
        _down = false;
    }
    _gl->Draw(*ImGui::GetDrawData(), dw, dh);
    drawn.Invoke();
}

}  // namespace engine
