#pragma once

#include <array>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    // Points from the other collider towards the receiving one.
    Vector3 normal;
    // Distance between the surfaces; negative while they overlap.
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter receives: the other side of a pair of solid colliders that began
// touching in the last step, seen from the receiver.
struct Collision {
    static constexpr int kMaxContacts = 8;

    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // its body, or null for a fixed collider
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // Velocity of the other body relative to the receiver's, before the step.
    Vector3 relativeVelocity;
    // Total impulse the step applied to resolve the contact.
    Vector3 impulse;
    int contactCount = 0;
    std::array<ContactPoint, kMaxContacts> contacts{};

    const ContactPoint& GetContact(int index) const {
        return contacts[static_cast<std::size_t>(index)];
    }
};

// What a sphere cast reports about the first collider it meets.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;      // of the surface hit, facing the cast
    float distance = 0;  // how far the sphere travelled
    Collider* collider = nullptr;
};

}  // namespace engine
