#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/tools/DebugActions.h"

namespace engine {
class DebugUi;
class Scene;
class Window;
}  // namespace engine

namespace game {

// The developer panel's window: a button or switch for each of DebugActions and the frame's
// read-outs. It only draws and calls; what the buttons do lives in DebugActions.
class DebugPanel {
public:
    struct Readouts {
        std::function<int()> drawCalls;            // of the last frame; empty: not shown
        std::function<int64_t()> allocationCount;  // so far; negative: not counted here
    };

    DebugPanel(GameController& game, Readouts readouts)
        : _readouts(std::move(readouts)), _actions(game) {}
    void Draw();
    DebugActions& actions() { return _actions; }

private:
    void Did(const char* what, bool done);

    Readouts _readouts;
    DebugActions _actions;
    std::string _status;
    float _frameMs = 0;  // smoothed
    int64_t _lastAllocations = -1;
    int64_t _allocationsPerFrame = 0;
};

// Adds the panel's layer as the scene's last drawing system, over the window. The platform's
// events go to its HandleEvent first (AppShell::SetEventFilter): F1 opens and closes it.
engine::DebugUi& AddDebugPanel(engine::Scene& scene, engine::Window& window,
                               DebugPanel::Readouts readouts);

}  // namespace game
