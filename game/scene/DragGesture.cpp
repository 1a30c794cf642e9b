#include "game/scene/DragGesture.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/LevelField.h"
#include "game/gameplay/TouchInputRelay.h"
#include "game/gameplay/Wired.h"

namespace game {

namespace {

// Where the finger steers: the cube in hand, or where the next one will come.
bool AimPoint(const LevelController* level, engine::Vector3& at) {
    if (!level) return false;
    if (const Cube* c = level->cubeInHand()) {
        at = c->transform().position();
        return true;
    }
    if (const LevelField* field = level->levelField()) {
        at = field->FiringPoint();
        return true;
    }
    return false;
}

}  // namespace

float DragGesture::ScreenPixelsPerUnit(engine::Scene& scene, const LevelController* level) {
    engine::Camera* camera = engine::Camera::main();
    engine::Vector3 at;
    if (!camera || !AimPoint(level, at)) return 0;
    const engine::Vector2 screen = engine::UiSystem::For(scene).screenSize();
    const engine::Vector3 a = camera->WorldToScreenPoint(at, screen);
    const engine::Vector3 b = camera->WorldToScreenPoint(at + engine::Vector3{1, 0, 0}, screen);
    if (!(a.z > 0) || !(b.z > 0)) return 0;  // behind the camera
    return std::fabs(b.x - a.x);
}

engine::Vector2 DragGesture::ToLevelPixels(engine::Vector2 screenDelta) {
    const float perUnit = ScreenPixelsPerUnit(scene(), level);
    // No camera to measure by (a scene without drawing): screen pixels are taken as they come.
    if (!(perUnit > 1e-3f)) return screenDelta;
    return screenDelta * (LevelController::kPixelsPerUnit / perUnit);
}

void DragGesture::Start() {
    Wired(level, "DragGesture", "level controller");
    auto* input = scene().GetSystem<engine::InputSystem>();
    if (!input || !relay) return;
    input->dragged.AddListener(this, [this](engine::Vector2 d) {
        if (relay) relay->MoveCube(ToLevelPixels(d));
    });
}

}  // namespace game
