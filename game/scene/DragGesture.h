#pragma once

#include "engine/core/Core.h"
#include "engine/math/Math.h"

namespace game {

class LevelController;
class TouchInputRelay;

// The scene's drag set-up. The pointer moves in pixels of the drawable, whose size and density
// vary; the level controller moves the cube by a fixed 60 of its pixels per world unit. This
// turns the one into the other for the cube in hand's depth, so the cube moves on screen as
// far as the finger does: it stays under the finger at every window size and pixel density.
class DragGesture : public engine::Component {
public:
    TouchInputRelay* relay = nullptr;
    // Scene-set: the level whose cube in hand the finger steers.
    LevelController* level = nullptr;

    // Screen pixels one world unit spans sideways at the level's cube in hand (or its firing
    // point); 0 without a camera or a board.
    static float ScreenPixelsPerUnit(engine::Scene& scene, const LevelController* level);
    // The level controller's pixels for a movement of the pointer in screen pixels.
    engine::Vector2 ToLevelPixels(engine::Vector2 screenDelta);

protected:
    void Start() override;
};

}  // namespace game
