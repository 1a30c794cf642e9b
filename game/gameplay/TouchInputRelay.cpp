#include "game/gameplay/TouchInputRelay.h"

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "game/gameplay/GameController.h"

namespace game {

namespace {
bool WindowIsUp() {
    const GameController* gc = GameController::instance;
    return gc && gc->services().windows->AnyWindowIsActive();
}
}  // namespace

void TouchInputRelay::Start() {
    auto* input = scene().GetSystem<engine::InputSystem>();
    if (!input) return;
    // Drags reach MoveCube through the scene's gesture set-up, which scales them.
    input->fingerUp.AddListener(this, [this](const engine::Finger& f) { FireCube(f); });
}

void TouchInputRelay::FireCube(const engine::Finger& finger) {
    if (!engine::SplashScreen::IsFinished() || WindowIsUp() || finger.isOverGui) return;
    if (GameController::instance) GameController::instance->ProcessInputFire();
}

void TouchInputRelay::MoveCube(engine::Vector2 delta) {
    if (WindowIsUp() || delta.Magnitude() < kMinDrag) return;
    if (GameController::instance) GameController::instance->ProcessInputMove(delta);
}

}  // namespace game
