#pragma once

#include <functional>

namespace engine {

class Scene;

// Runs a scene's frame loop without a window, with a fixed delta, as fast as it can.
// Everything it does is a function of the scene and the seed, so runs repeat exactly.
class HeadlessDriver {
public:
    static constexpr float kDefaultDelta = 1.f / 60.f;

    explicit HeadlessDriver(Scene& scene, float delta = kDefaultDelta)
        : _scene(scene), _delta(delta) {}

    void RunFrame();
    void RunFrames(int count);
    // Frames until at least this much unscaled time has passed.
    void RunSeconds(float seconds);
    // Frames until the condition holds (checked after each frame); false if it never did.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);

    float delta() const { return _delta; }

private:
    Scene& _scene;
    float _delta;
};

}  // namespace engine
