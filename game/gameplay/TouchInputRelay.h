#pragma once

#include "engine/core/Core.h"
#include "engine/math/Math.h"

namespace engine {
struct Finger;
}

namespace game {

// Passes the player's drags and releases to the game controller, unless a modal window is
// up, the finger is over a control, or the start-up splash is still showing.
class TouchInputRelay : public engine::Component {
public:
    static constexpr float kMinDrag = 0.00001f;

    void FireCube(const engine::Finger& finger);
    void MoveCube(engine::Vector2 delta);

protected:
    void Start() override;
};

}  // namespace game
