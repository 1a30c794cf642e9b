#pragma once

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"

namespace tween_test {

// A fresh scene at 60 frames per second with one object to animate.
struct TweenFixture : ::testing::Test {
    engine::Scene scene;
    engine::HeadlessDriver driver{scene};
    engine::GameObject& object = scene.CreateObject("animated");
    engine::Transform& transform = object.transform();

    void Frames(int n) { driver.RunFrames(n); }
};

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace tween_test
