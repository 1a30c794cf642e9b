#pragma once

#include <memory>

#include "engine/core/Core.h"
#include "engine/render/Render.h"

namespace engine {
class MeshRenderer;
class PoolDictionary;
}  // namespace engine

namespace game {

// A flying score number: a picture of the amount that turns to face the camera, jumps up to
// a height of 4 and goes back to the pool "score_fly".
class ScoreFly : public engine::Component {
public:
    static constexpr float kJumpHeight = 4;
    static constexpr float kJumpDuration = 1;
    static constexpr float kPixelsPerUnit = 80;

    engine::MeshRenderer* _filter = nullptr;
    // Set by whoever spawned it: the pools it goes back to.
    engine::PoolDictionary* home = nullptr;

    // Shows the amount's picture at its size.
    void SetText(const std::shared_ptr<engine::Material>& amount);
    void Jump();
    void OnJumpComplete();

protected:
    void LateUpdate() override;
};

}  // namespace game
