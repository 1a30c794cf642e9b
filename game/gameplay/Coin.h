#pragma once

#include "engine/core/Core.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
}

namespace game {

// A coin on the board: a trigger tagged "coin" that a cube collects by touching it. It
// drops onto whatever lies below once its support is gone.
class Coin : public engine::Component {
public:
    engine::Transform* coinModel = nullptr;  // the spinning visual
    bool isFlying = true;
    int counter = 1;

    static constexpr float kJumpPower = 3;
    static constexpr float kJumpDuration = 1;

    void Jump(engine::Vector3 targetPos);
    void Clear();

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
