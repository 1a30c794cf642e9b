#pragma once

#include "engine/core/Core.h"
#include "engine/math/Math.h"

namespace engine {
struct Finger;
}

namespace game {

class GameController;

// Passes the player's drags and releases to the game controller, unless a modal window is
// up, the finger is over a control, or the start-up splash is still showing.
class TouchInputRelay : public engine::Component {
public:
    static constexpr float kMinDrag = 0.00001f;

    // The game the player's input goes to.
    explicit TouchInputRelay(GameController& game) : _game(game) {}

    void FireCube(const engine::Finger& finger);
    void MoveCube(engine::Vector2 delta);

protected:
    void Start() override;

private:
    bool WindowIsUp() const;

    GameController& _game;
};

}  // namespace game
