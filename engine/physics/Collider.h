#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
class PhysicsState;
}

enum class ColliderShape { Box, Sphere };

// A solid or trigger volume on an object. Under a Rigidbody it is part of that body; without
// one it is a fixed collider that still follows its transform when something moves it.
// Triggers report enter, stay and exit instead of colliding.
class Collider : public Component {
public:
    ColliderShape shape() const { return _shape; }
    // Centre in the object's local space.
    Vector3 center() const { return _center; }
    void SetCenter(Vector3 center);
    bool isTrigger() const { return _trigger; }
    void SetTrigger(bool trigger);
    // Combined with the other collider's by averaging.
    float friction() const { return _friction; }
    void SetFriction(float friction);
    float bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness);

    // The tag of the collider's object.
    const std::string& tag() const { return gameObject().tag(); }
    bool CompareTag(std::string_view tag) const { return gameObject().CompareTag(tag); }
    // The nearest enabled Rigidbody on this object or above it, or null.
    Rigidbody* attachedRigidbody() const;

    // World-space centre of the volume.
    Vector3 WorldCenter() const;

protected:
    explicit Collider(ColliderShape shape) : _shape(shape) {}

    void OnEnable() override;
    void OnDisable() override;
    void ShapeChanged();

    Vector3 _size{1, 1, 1};  // box
    float _radius = 0.5f;    // sphere

private:
    friend class detail::PhysicsState;

    ColliderShape _shape;
    Vector3 _center;
    bool _trigger = false;
    float _friction = 0.6f;
    float _bounciness = 0;
    PhysicsWorld* _world = nullptr;
    int _slot = -1;  // the world's collider slot while registered
};

class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}
    explicit BoxCollider(Vector3 size, Vector3 center = {}) : Collider(ColliderShape::Box) {
        _size = size;
        SetCenter(center);
    }
    // Edge lengths in the object's local space (scaled by the transform).
    Vector3 size() const { return _size; }
    void SetSize(Vector3 size) {
        _size = size;
        ShapeChanged();
    }
};

class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}
    explicit SphereCollider(float radius, Vector3 center = {}) : Collider(ColliderShape::Sphere) {
        _radius = radius;
        SetCenter(center);
    }
    // Scaled by the largest axis of the transform's scale.
    float radius() const { return _radius; }
    void SetRadius(float radius) {
        _radius = radius;
        ShapeChanged();
    }
};

}  // namespace engine
