/*
 * Drives the game from SDL: a frame pumps events into the scene's InputSystem, runs the scene with
 * the measured time, presents the window and waits for the next frame's turn. A quit request only
 * sets a flag in Application; RunFrame polls it and turns it into one notification to the scene.
 * Pausing stops scene frames but not the event pump. _lastFrame is shared by the frame delta and
 * CatchUpRealTime, so a stretch of real time reaches the scene once. Headless, window, events and
 * pacing are skipped and frames advance by a fixed delta.
 */
#include "engine/platform/AppShell.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DisplayLoss.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/SplashScreen.h"
#include "engine/platform/detail/BrowserPage.h"

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;
#ifndef __EMSCRIPTEN__
// While in the background nothing runs; the pump only looks for the app coming back.
constexpr auto kBackgroundPoll = std::chrono::milliseconds(50);
#endif

// Keeps whether the window is minimised or out of focus; closing it quits.
void NoteWindowEvent(const SDL_WindowEvent& e, bool pauseOnFocusLoss, bool& minimized,
                     bool& unfocused) {
    switch (e.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimized = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // With pauseOnFocusLoss off this stays false, so the loss of focus is not recorded.
            unfocused = pauseOnFocusLoss;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            unfocused = false;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Application::Quit();
            break;
        default:
            break;
    }
}
}  // namespace

AppShell::AppShell(Scene& scene, const ShellSettings& settings)
    : _scene(scene), _input(scene.GetOrAddSystem<InputSystem>()), _settings(settings) {}

// The display watch stops first because its callback captures this. SDL's subsystems go last,
// after the controllers and the window.
AppShell::~AppShell() {
    DisplayLoss::Stop();
    Haptics::CloseAll();
    _window.reset();
    if (_sdlEventsInit) SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

// Does nothing and succeeds when headless or already open. Failing to start events or controllers
// is tolerated; only a missing window returns false.
bool AppShell::Open() {
    if (_settings.headless || _window) return true;
    // The mouse must not also arrive as touches (one press would count twice); the mouse
    // copies SDL makes of touches are dropped by their id in HandleEvent.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) {
        _sdlEventsInit = true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            Log::Warning(std::string("platform: no game controllers: ") + SDL_GetError());
    }
    _window = Window::Create(_settings.window);
    if (!_window) return false;
    // A broken display connection cannot be returned from: the quit runs in Xlib's handler.
    DisplayLoss::Watch(_window->nativeWindow(), [this] { Quit(); });
    BrowserPage::Watch(*this);
    return true;
}

void AppShell::Quit() {
    Application::Quit();
    // The flag is set before the scene is told, so a Quit called from a quit handler returns here
    // instead of notifying twice.
    if (_quitNotified) return;
    _quitNotified = true;
    _scene.NotifyQuit();
}

// Returns false once the game has ended. The request is checked on entry, after events and after
// the frame, so one raised in either stage ends the loop in the same call.
bool AppShell::RunFrame() {
    if (_quitNotified) return false;
    if (Application::IsQuitRequested()) {
        Quit();
        return false;
    }
    if (_settings.headless) {
        _scene.RunFrame(_settings.headlessDelta);
        SplashScreen::SetFinished(true);
    } else {
        if (!_started) {
            _started = true;
            _lastFrame = Now();
            _deadline = Clock::now();
        }
        PumpEvents();
        if (Application::IsQuitRequested()) {
            Quit();
            return false;
        }
        // Returns true so the caller keeps polling for the resume. _lastFrame stays put here;
        // UpdatePaused settles the elapsed time when the pause ends.
        if (paused()) {
#ifndef __EMSCRIPTEN__
            std::this_thread::sleep_for(kBackgroundPoll);
#endif
            return true;
        }
        const double now = Now();
        const float realDt = static_cast<float>(std::max(0.0, now - _lastFrame));
        _lastFrame = now;
        // The scene gets a delta capped at kMaxDelta, so a stall does not become one huge step,
        // and the uncapped real time beside it.
        _scene.RunFrame(std::min(realDt, kMaxDelta), realDt);
        Present();
        SplashScreen::SetFinished(true);
        Pace();
    }
    if (Application::IsQuitRequested()) {
        Quit();
        return false;
    }
    return true;
}

// A negative maxFrames means no limit. Progress is measured by Time::frameCount, not by passes of
// the loop, so passes spent paused do not use up the limit.
int AppShell::Run(int maxFrames) {
    int frames = 0;
    while (maxFrames < 0 || frames < maxFrames) {
        int before = Time::frameCount();
        bool more = RunFrame();
        frames += Time::frameCount() - before;
        if (!more) break;
    }
    Quit();
    return frames;
}

void AppShell::Present() {
    if (!_window) return;
    // Pixels are read before the swap, after which the back buffer's contents are undefined.
    // Clearing the request first means a failed read is not retried.
    if (_captureRequested) {
        _captureRequested = false;
        _hasCapture = _window->ReadPixels(_capture.rgba, _capture.width, _capture.height);
    }
    if (_settings.present) _window->SwapBuffers();
}

void AppShell::Pace() {
#ifdef __EMSCRIPTEN__
    return;  // the browser's animation frames pace the loop
#endif
    const int fps = Application::targetFrameRate();
    if (fps <= 0 || !_window) return;
    if (_window->vsync()) {
        SDL_DisplayMode mode;
        SDL_Window* w = static_cast<SDL_Window*>(_window->nativeWindow());
        // The swap already waited for the display; sleeping as well would skip refreshes.
        if (SDL_GetWindowDisplayMode(w, &mode) == 0 && mode.refresh_rate > 0 &&
            fps >= mode.refresh_rate - 1)
            return;
    }
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    // The deadline advances by whole periods, so lateness is made up: at 50 fps, a frame ending 5
    // ms past its deadline leaves 15 ms until the next one.
    _deadline += period;
    auto now = Clock::now();
    // Far behind (a stall): start counting again from now rather than rushing to catch up.
    if (_deadline + period < now) _deadline = now;
    if (_deadline > now) std::this_thread::sleep_until(_deadline);
}

void AppShell::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        HandleEvent(e);
    // A window destroyed from outside ends the game as closing it does.
    if (DisplayLoss::WindowLost()) Application::Quit();
    // Needed even after HandleEvent's own call, which is not reached for a filtered event.
    UpdatePaused();
}

void AppShell::UpdatePaused() {
    bool p = paused();
    if (p == _pausedReported) return;
    _pausedReported = p;
    // Time up to now is handed over before the switch, so the scene receives it under the old
    // pause state. Listeners hear of the change after the scene.
    CatchUpRealTime();
    _scene.SetApplicationPaused(p);
    pauseChanged.Invoke(p);
}

// Only differences between readings matter. Pace uses Clock directly, so a supplied monotonicClock
// does not affect its deadlines.
double AppShell::Now() const {
    if (_settings.monotonicClock) return _settings.monotonicClock();
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

void AppShell::CatchUpRealTime() {
    // Headless, real time is the fixed steps alone; the wall clock has no part in it.
    if (_settings.headless) return;
    const double now = Now();
    // For example, with the last frame at 10.0 s and a pause at 10.2, 0.2 s is passed; resuming at
    // 15.2 passes 5 s, and the next delta counts from 15.2. Before the first start there is
    // nothing to pass.
    if (_started) _scene.PassRealTime(std::max(0.0, now - _lastFrame));
    _lastFrame = now;
    _started = true;
}

// Window units differ from pixels on high-density displays: 800 units over 1600 pixels turn x =
// 100 into 200. An empty window returns the input, avoiding a division by zero.
Vector2 AppShell::ToPixels(float x, float y) const {
    if (!_window) return {x, y};
    int w = 0, h = 0, dw = 0, dh = 0;
    _window->Size(w, h);
    _window->DrawableSize(dw, dh);
    if (w <= 0 || h <= 0) return {x, y};
    return {x * static_cast<float>(dw) / static_cast<float>(w),
            y * static_cast<float>(dh) / static_cast<float>(h)};
}

void AppShell::HandleEvent(const SDL_Event& e) {
    if (_eventFilter && _eventFilter(e)) return;
    // SDL stamps events in milliseconds; PointerEvent wants seconds, so 1500 becomes 1.5.
    const double t = e.common.timestamp / 1000.0;
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            Application::Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            _background = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            _background = false;
            break;
        case SDL_WINDOWEVENT:
            NoteWindowEvent(e.window, _settings.pauseOnFocusLoss, _minimized, _unfocused);
            break;
        case SDL_KEYDOWN:
            // Holding a key gives one back press or one fullscreen toggle, not a stream of them.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11 && _window) _window->ToggleFullscreen();
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                _input.FeedBack();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            _input.Feed({e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                         ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                         t});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
            _input.Feed({PointerPhase::Move,
                         ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                         t});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The first finger down becomes the pointer until it lifts; -1 means none. Other
            // fingers are ignored, and one still resting when the first lifts is not adopted,
            // since only a new press claims the role.
            if (e.type == SDL_FINGERDOWN && _touchFinger < 0) _touchFinger = e.tfinger.fingerId;
            if (e.tfinger.fingerId != _touchFinger) break;
            int dw = 0, dh = 0;
            if (_window) _window->DrawableSize(dw, dh);
            // SDL gives touch positions as fractions of the window, so they scale by the drawable
            // size directly: 0.5 of 1080 pixels is 540.
            Vector2 p{e.tfinger.x * static_cast<float>(dw), e.tfinger.y * static_cast<float>(dh)};
            PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                 : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                          : PointerPhase::Move;
            if (e.type == SDL_FINGERUP) _touchFinger = -1;
            _input.Feed({phase, p, t});
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            Haptics::OnControllerAdded(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            Haptics::OnControllerRemoved(e.cdevice.which);
            break;
        default:
            break;
    }
    // Run after each handled event, so a pause and resume within one pump are both reported.
    UpdatePaused();
}

}  // namespace engine
