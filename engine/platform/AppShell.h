#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/math/Vector2.h"
#include "engine/platform/Window.h"

union SDL_Event;

namespace engine {

class Scene;
class InputSystem;

struct ShellSettings {
    bool headless = false;  // no window, no GL context, frames of a fixed step
    float headlessDelta = 1.f / 60.f;
    // Swap the back buffer after each frame. Turn off when a drawing system presents in its
    // own OnDraw (then captures here read the frame after it was presented).
    bool present = true;
    // Losing the focus pauses the game, as on a phone. A scripted run (a bounded number of
    // frames or shots, a screenshot) turns this off: without a window manager the focus may
    // never come back, and the run would never end.
    bool pauseOnFocusLoss = true;
    WindowSettings window;
    // Seconds on a monotonic wall clock, read at every frame and at every pause or return
    // notice; empty means the system's steady clock. Tests pass their own.
    std::function<double()> monotonicClock;
};

// The back buffer of one drawn frame, RGBA8, top row first.
struct FrameCapture {
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
};

// Owns the window and runs the app's frames: pumps SDL's events into the scene's input,
// tells the scene when the app goes to the background, comes back or quits, runs the scene's
// frame (whose drawing systems render into the back buffer), presents it and keeps to
// Application::targetFrameRate.
class AppShell {
public:
    AppShell(Scene& scene, const ShellSettings& settings = {});
    ~AppShell();
    AppShell(const AppShell&) = delete;
    AppShell& operator=(const AppShell&) = delete;

    // Opens the window unless headless; false (logged) when no window could be made.
    bool Open();
    // One frame. False once the app has been asked to quit (the scene was then told).
    bool RunFrame();
    // Frames until quit or until maxFrames have run (negative: no limit); returns how many.
    int Run(int maxFrames = -1);
    // Tells the scene it quits (once) and asks the loop to stop.
    void Quit();

    // Keeps the back buffer of the next frame drawn before it is presented.
    void RequestCapture() { _captureRequested = true; }
    bool HasCapture() const { return _hasCapture; }
    const FrameCapture& capture() const { return _capture; }

    // Translates one platform event (the pump calls this; tests may feed events directly).
    void HandleEvent(const SDL_Event& event);
    // Sees every platform event first; an event it answers true for never reaches the game
    // (the developer panel's key and the pointer over the panel).
    void SetEventFilter(std::function<bool(const SDL_Event&)> filter) {
        _eventFilter = std::move(filter);
    }

    // Raised when the app goes to the background (true) or comes back (false), after the
    // scene was told; no frames run in between (the audio device listens to pause itself).
    Signal<bool> pauseChanged;

    Window* window() const { return _window.get(); }
    bool headless() const { return _settings.headless; }
    bool paused() const { return _minimized || _unfocused || _background; }

    // The longest frame step given to the scene; a longer stall (a breakpoint, a dragged
    // window) would otherwise arrive as one huge step.
    static constexpr float kMaxDelta = 0.1f;

private:
    void PumpEvents();
    void UpdatePaused();
    double Now() const;
    // Gives the scene the real time since its last frame, so that a pause or return notice
    // reads the moment it happens: no frames run in the background, and the first frame back
    // would otherwise bring the whole stay along.
    void CatchUpRealTime();
    void Present();
    void Pace();
    Vector2 ToPixels(float windowX, float windowY) const;

    Scene& _scene;
    InputSystem& _input;
    ShellSettings _settings;
    std::unique_ptr<Window> _window;
    bool _sdlEventsInit = false;
    bool _quitNotified = false;
    bool _minimized = false, _unfocused = false, _background = false;
    bool _pausedReported = false;
    long long _touchFinger = -1;  // the SDL finger acting as the pointer
    bool _captureRequested = false, _hasCapture = false;
    FrameCapture _capture;
    std::function<bool(const SDL_Event&)> _eventFilter;
    double _lastFrame = 0;  // Now() at the last frame or notice
    std::chrono::steady_clock::time_point _deadline{};
    bool _started = false;
};

}  // namespace engine
