#pragma once

#include <memory>

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "engine/render/Render.h"

namespace game {

class CameraController;

// Beside the camera controller: shows the sky the running level set (SceneSky) as the
// camera's gradient, from its horizon at the bottom of the screen to its zenith at the top,
// and tints the ambient light towards it. A new level's sky eases in over the board's fly-in
// instead of jumping.
class LevelSkyView : public engine::Component {
public:
    static constexpr float kEaseSeconds = 1;
    CameraController* cameraController = nullptr;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Apply(engine::Color horizon, engine::Color zenith);
    engine::Color _horizon{-1, -1, -1, -1};  // the sky asked for
    engine::Color _zenith{-1, -1, -1, -1};
    engine::Color _fromHorizon, _fromZenith;  // what showed when it was asked for
    engine::Color _shownHorizon, _shownZenith;
    engine::Gradient _gradient;
    std::shared_ptr<engine::SkyMaterial> _sky;
    float _blend = 1;  // 0 to 1 through the ease
};

}  // namespace game
