/*
 * Turns finger releases into shots and drags into cube moves; releases arrive through the listener
 * added in Start, drags by calls to MoveCube.
 */
#include "game/gameplay/TouchInputRelay.h"

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "game/gameplay/GameController.h"

namespace game {

bool TouchInputRelay::WindowIsUp() const {
    return _game.services().windows->AnyWindowIsActive();
}

void TouchInputRelay::Start() {
    auto* input = scene().GetSystem<engine::InputSystem>();
    if (!input) return;
    // Drags reach MoveCube through the scene's gesture set-up, which scales them.
    input->fingerUp.AddListener(this, [this](const engine::Finger& f) { FireCube(f); });
}

void TouchInputRelay::FireCube(const engine::Finger& finger) {
    // No drag distance is checked here, so the release that ends a drag fires too.
    if (!engine::SplashScreen::IsFinished() || WindowIsUp() || finger.isOverGui) return;
    _game.ProcessInputFire();
}

void TouchInputRelay::MoveCube(engine::Vector2 delta) {
    // Near-zero deltas are dropped, so a finger held still sends no move.
    if (WindowIsUp() || delta.Magnitude() < kMinDrag) return;
    _game.ProcessInputMove(delta);
}

}  // namespace game
