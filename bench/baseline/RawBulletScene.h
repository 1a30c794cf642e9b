#pragma once

#include <memory>

#include "engine/math/Math.h"

namespace bench {

// Plain Bullet with the settings the engine's physics gives its world and bodies, but none of
// our layer: the baseline the physics benchmark compares a step against.
using engine::Vector3;

class RawBulletScene {
public:
    RawBulletScene();
    ~RawBulletScene();
    RawBulletScene(const RawBulletScene&) = delete;
    RawBulletScene& operator=(const RawBulletScene&) = delete;

    void AddFixedBox(Vector3 center, Vector3 halfExtents, float friction);
    // Returns the body's index.
    int AddDynamicBox(Vector3 center, Vector3 halfExtents, float mass, float friction);
    // Acts during the next step only.
    void AddForce(int body, Vector3 force);
    void Step(float dt);
    Vector3 Position(int body) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace bench
