#include "game/ui/HintHandMotion.h"

#include <cmath>

#include "engine/ui/Ui.h"

namespace game {

void HintHandMotion::Awake() {
    if (auto* rt = GetComponent<engine::RectTransform>()) _rest = rt->anchoredPosition;
}

void HintHandMotion::OnEnable() {
    auto* rt = GetComponent<engine::RectTransform>();
    if (!rt) return;
    engine::Handle<engine::RectTransform> handle(rt);
    const engine::Vector2 rest = _rest;
    const float reach = this->reach;
    // One full swing per loop, eased at the ends like a finger that turns round.
    _slide = engine::Tweens::To(this, 0, 1, period,
                                [handle, rest, reach](float t) {
                                    if (engine::RectTransform* r = handle.Get())
                                        r->anchoredPosition = {
                                            rest.x + reach * std::sin(t * 2 * engine::Mathf::PI),
                                            rest.y};
                                })
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1);
}

void HintHandMotion::OnDisable() {
    _slide.Kill();
    if (auto* rt = GetComponent<engine::RectTransform>()) rt->anchoredPosition = _rest;
}

}  // namespace game
