#pragma once

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"

namespace game {

class GameController;
// Slides the hint's hand from side to side under the cube in hand, as a finger aiming would,
// while the hint shows. It follows the firing point on screen, so it stays under the cube
// whatever the screen's shape; without a camera it keeps the place it was laid out at.
class HintHandMotion : public engine::Component {
public:
    float reach = 200;  // reference units either side of the rest position
    float period = 1.6f;
    float below = 130;  // reference units from the firing point down to the hand's centre
    const GameController* game = nullptr;  // whose level has the firing point

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // Where the hand rests: under the firing point, in its parent's reference units.
    engine::Vector2 RestPosition() const;

    engine::Vector2 _laidOut;
    float _phase = 0;
    engine::Tween _slide;
};

}  // namespace game
