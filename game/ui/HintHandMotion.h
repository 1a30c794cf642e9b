#pragma once

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"

namespace game {

// Slides the hint's hand from side to side under the cube in hand, as a finger aiming would,
// while the hint shows. The hand's rectangle moves; its place is restored when it hides.
class HintHandMotion : public engine::Component {
public:
    float reach = 200;  // reference units either side of the rest position
    float period = 1.6f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Vector2 _rest;
    engine::Tween _slide;
};

}  // namespace game
