#pragma once

namespace engine {
class Scene;
}

namespace game {

class CameraController;
class ScoreFlyController;
class SplatterParticlesPool;

// The parts of the drawing side that the scene wires to the game once it has made it.
struct SceneVisuals {
    CameraController& camera;
    SplatterParticlesPool& decals;
    ScoreFlyController& scoreFlies;
};

// The scene's drawing side: the camera rig (camera, level sky, shake), the sun with soft
// shadows, the paint-decal ring, the flying score numbers, and particle collisions through the
// physics world. It only holds data while no renderer draws the scene.
SceneVisuals AddSceneVisuals(engine::Scene& scene);

// Where the camera rests: behind and above the firing line, looking up the board, so the whole
// board and the cube in hand show on a portrait screen.
struct CameraPose {
    static constexpr float kX = 0, kY = 12, kZ = -5;
    static constexpr float kPitch = 47;
    static constexpr float kFieldOfView = 60;
};

}  // namespace game
