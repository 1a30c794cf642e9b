/*
 * Swings the hint's hand sideways around a rest point that is worked out afresh each frame.
 * OnEnable starts an endless tween that only advances _phase from 0 to 1, and LateUpdate turns the
 * phase into a position. Awake notes the laid-out position, which serves as the fallback and is
 * put back by OnDisable.
 */
#include "game/ui/HintHandMotion.h"

#include <cmath>

#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/LevelField.h"

namespace game {

void HintHandMotion::Awake() {
    if (auto* rt = GetComponent<engine::RectTransform>()) _laidOut = rt->anchoredPosition;
}

void HintHandMotion::OnEnable() {
    // One full swing per loop, eased at the ends like a finger that turns round.
    engine::Handle<HintHandMotion> self(this);
    _phase = 0;
    _slide = engine::Tweens::To(this, 0, 1, period,
                                [self](float t) {
                                    if (self) self->_phase = t;
                                })
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1);
}

void HintHandMotion::OnDisable() {
    _slide.Kill();
    if (auto* rt = GetComponent<engine::RectTransform>()) rt->anchoredPosition = _laidOut;
}

void HintHandMotion::LateUpdate() {
    auto* rt = GetComponent<engine::RectTransform>();
    if (!rt) return;
    const engine::Vector2 rest = RestPosition();
    // Phases 0 and 1 both give the rest position, so the loop restarts without a jump; with reach
    // 200, phase 0.25 is 200 to the right and 0.75 is 200 to the left. The sine slows the hand at
    // the ends, hence the linear tween.
    rt->anchoredPosition = {rest.x + reach * std::sin(_phase * 2 * engine::Mathf::PI), rest.y};
}

engine::Vector2 HintHandMotion::RestPosition() const {
    const LevelController* level = game ? game->levelController : nullptr;
    const LevelField* field = level ? level->levelField() : nullptr;
    const engine::Camera* camera = engine::Camera::main();
    const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    if (!field || !camera || !canvas) return _laidOut;
    const float scale = canvas->scaleFactor();
    const engine::Vector2 screen = engine::UiSystem::For(scene()).screenSize();
    const engine::Vector3 p = camera->WorldToScreenPoint(field->FiringPoint(), screen);
    // Written as negations so that a NaN also takes the fallback; scale is a divisor below.
    if (!(p.z > 0) || !(scale > 0)) return _laidOut;
    // The hand is anchored at the bottom centre of a parent that fills the canvas.
    return {p.x / scale - canvas->rootCanvas().canvasSize().x * 0.5f, p.y / scale - below};
}

}  // namespace game
