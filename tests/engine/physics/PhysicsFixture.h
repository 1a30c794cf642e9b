/*
 * Gives physics tests a scene, builders for fixed and moving boxes, and a component that writes
 * down the messages its object gets. A test builds its objects first, adds a Recorder where it
 * wants to watch, lets time pass with Steps or Seconds, and then reads the recorded lists and the
 * positions.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

namespace physics_test {

using namespace engine;

// Counts the physics messages its object receives.
struct Recorder : Component {
    std::vector<std::string> enters;  // names of the other objects, in order
    // Filled together with enters, so the same index in both lists is the same contact.
    std::vector<Collision> collisions;
    std::vector<std::string> triggerEnters, triggerStays, triggerExits;
    void OnCollisionEnter(const Collision& c) override {
        enters.push_back(c.gameObject->name());
        collisions.push_back(c);
    }
    void OnTriggerEnter(Collider& other) override {
        triggerEnters.push_back(other.gameObject().name());
    }
    void OnTriggerStay(Collider& other) override {
        triggerStays.push_back(other.gameObject().name());
    }
    void OnTriggerExit(Collider& other) override {
        triggerExits.push_back(other.gameObject().name());
    }
    int CountEnters(const std::string& name) const {
        // Compares names, not objects: two objects that share a name are counted together.
        return static_cast<int>(std::count(enters.begin(), enters.end(), name));
    }
};

struct PhysicsTest : ::testing::Test {
    Scene scene;

    // One fixed step per frame.
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            scene.RunFrame(Scene::kFixedDeltaTime);
    }
    // Rounded to the nearest step, since cutting off the fraction would lose a step whenever the
    // float division lands just below a whole number.
    void Seconds(float s) { Steps(static_cast<int>(std::lround(s / Scene::kFixedDeltaTime))); }

    // A fixed box: no rigidbody.
    GameObject& Wall(const std::string& name, Vector3 center, Vector3 size,
                     Transform* parent = nullptr) {
        GameObject& go = scene.CreateObject(name, parent);
        go.transform().SetPosition(center);
        go.AddComponent<BoxCollider>(size);
        return go;
    }
    // The floor's top is at y = 0.
    GameObject& Floor(Transform* parent = nullptr) {
        return Wall("floor", {0, -0.5f, 0}, {40, 1, 40}, parent);
    }

    GameObject& Cube(const std::string& name, Vector3 center, Transform* parent = nullptr) {
        GameObject& go = scene.CreateObject(name, parent);
        go.SetTag("cube");
        go.transform().SetPosition(center);
        go.AddComponent<BoxCollider>();
        go.AddComponent<Rigidbody>();
        return go;
    }
    // The object must have a Rigidbody, as those from Cube do and those from Wall do not; the
    // pointer is not checked.
    static Rigidbody& Body(GameObject& go) { return *go.GetComponent<Rigidbody>(); }
    static Vector3 Pos(GameObject& go) { return go.transform().position(); }
};

}  // namespace physics_test
