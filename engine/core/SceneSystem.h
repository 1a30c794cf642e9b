#pragma once

namespace engine {

class Scene;

// A service that the frame loop calls at fixed points (physics, tweens, input, drawing).
// Systems are owned by the scene and called in the order they were added.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Before Update: read the platform's events.
    virtual void OnInput(Scene&) {}
    // After Update, with coroutines and delayed calls: advance animations.
    virtual void OnAfterUpdate(Scene&) {}
    // After every component's FixedUpdate in one fixed step: step physics, send contacts.
    virtual void OnFixedStep(Scene&) {}
    // After LateUpdate and end-of-frame routines.
    virtual void OnEndOfFrame(Scene&) {}
    // Last: draw and present.
    virtual void OnDraw(Scene&) {}
};

}  // namespace engine
