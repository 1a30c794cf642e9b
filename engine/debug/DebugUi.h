#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/core/Signal.h"
#include "engine/math/Vector2.h"

union SDL_Event;
struct ImGuiContext;

namespace engine {

class Window;

// Dear ImGui windows drawn over the game's frame, in its window and GL context. Hidden until
// the toggle key (F1) opens it; while it is open, the pointer over one of its windows (or
// pressed on one) belongs to it and never reaches the game. Add it as the last drawing
// system, so that it draws after everything else; the panels it runs are plain callbacks
// making ImGui calls.
class DebugUi : public SceneSystem {
public:
    explicit DebugUi(Window& window);
    ~DebugUi() override;
    DebugUi(const DebugUi&) = delete;
    DebugUi& operator=(const DebugUi&) = delete;

    // False when its shaders could not be built: it then draws nothing. Builds them the first
    // time it is asked.
    bool ok();

    bool visible() const { return _visible; }
    void SetVisible(bool visible);
    void Toggle() { SetVisible(!_visible); }

    // Called every drawn frame while visible, between ImGui's NewFrame and Render.
    void AddPanel(std::function<void()> draw) { _panels.push_back(std::move(draw)); }

    // One platform event, before the game sees it: true when it was the toggle key or the
    // pointer's on a panel, and the game must not get it.
    bool HandleEvent(const SDL_Event& event);
    // Whether a point (drawable pixels) lies on a window the panels drew last frame.
    bool Covers(Vector2 pixel) const;

    void OnDraw(Scene& scene) override;
    // Raised after every frame it drew into the back buffer (screenshots with the panel).
    Signal<> drawn;

private:
    struct Gl;
    bool Pointer(Vector2 pixel, int button);  // button: 1 down, -1 up, 0 move
    Vector2 ToPixels(float windowX, float windowY) const;
    void LoadFont(float scale);

    Window& _window;
    ImGuiContext* _context = nullptr;
    std::unique_ptr<Gl> _gl;
    bool _ok = false;
    bool _visible = false;
    std::vector<std::function<void()>> _panels;
    struct Box {
        Vector2 min, max;
    };
    std::vector<Box> _boxes;  // the windows drawn last frame
    Vector2 _pointer{-1e6f, -1e6f};
    bool _down = false, _captured = false, _releaseNextFrame = false, _pressedThisFrame = false;
    float _wheel = 0;
    float _fontScale = 0;  // the UI scale the font atlas was made for
};

}  // namespace engine
