#pragma once

#include <cmath>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace game {

// The knob of an on/off switch: it slides to the right while its toggle is on, to the left
// while off, on unscaled time so it also moves while the game is held.
class SwitchLook : public engine::Component {
public:
    engine::Handle<engine::Toggle> toggle;
    engine::Handle<engine::RectTransform> knob;
    float travel = 40;                   // reference units either side of the middle
    static constexpr float kSpeed = 14;  // of the remaining way, per second

protected:
    void OnEnable() override { Place(1); }
    void LateUpdate() override { Place(std::min(1.f, kSpeed * engine::Time::unscaledDeltaTime())); }

private:
    void Place(float share) {
        engine::RectTransform* k = knob.Get();
        const engine::Toggle* t = toggle.Get();
        if (!k || !t) return;
        engine::Vector2 at = k->anchoredPosition;
        const float target = t->isOn() ? travel : -travel;
        if (at.x == target) return;
        at.x += (target - at.x) * share;
        if (std::abs(target - at.x) < 0.5f) at.x = target;
        k->anchoredPosition = at;
    }
};

}  // namespace game
