#pragma once

#include "engine/core/Core.h"
#include "engine/math/Math.h"

namespace game {

class CameraController;

// Beside the camera controller: shows the sky the running level set (SceneSky) as the
// camera's gradient, from its horizon at the bottom of the screen to its zenith at the top,
// and tints the ambient light towards it.
class LevelSkyView : public engine::Component {
public:
    CameraController* cameraController = nullptr;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Apply();
    engine::Color _horizon{-1, -1, -1, -1};
    engine::Color _zenith{-1, -1, -1, -1};
};

}  // namespace game
