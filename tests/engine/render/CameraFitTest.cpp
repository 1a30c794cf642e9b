/*
 * Checks that Camera::FieldOfViewFor widens the vertical angle when a screen is so narrow that the
 * horizontal angle would fall below the set minimum, and otherwise leaves it alone. HorizontalFov
 * supplies that minimum and converts the widened results back for comparison.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Core.h"
#include "engine/render/Render.h"

namespace {

using namespace engine;

float HorizontalFov(float verticalDeg, float aspect) {
    return 2.f * std::atan(std::tan(verticalDeg * 0.5f * Mathf::Deg2Rad) * aspect) * Mathf::Rad2Deg;
}

// A camera framed for 9:16 keeps its horizontal view on taller screens and its vertical view on
// wider ones.
TEST(CameraFit, TallScreensWidenTheViewToKeepTheWidth) {
    Scene scene;
    auto& cam = scene.CreateObject("cam").AddComponent<Camera>();
    cam.fieldOfView = 50;
    // tan 25° is 0.466, times 9/16 gives 0.262, so the minimum is about 29.4 degrees. Holding it
    // at 9:19.5 takes about 59.2 degrees vertically.
    cam.minHorizontalFieldOfView = HorizontalFov(50, 9.f / 16.f);
    struct Case {
        float aspect;
        bool widened;
    } cases[] = {{9.f / 16.f, false}, {9.f / 19.5f, true}, {3.f / 4.f, false}, {9.f / 21.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aspect);
        const float v = cam.FieldOfViewFor(c.aspect);
        if (c.widened) {
            EXPECT_GT(v, 50.f);
            EXPECT_NEAR(HorizontalFov(v, c.aspect), cam.minHorizontalFieldOfView, 1e-3f);
        } else {
            EXPECT_NEAR(v, 50.f, 1e-3f);
        }
    }
    cam.minHorizontalFieldOfView = 0;
    EXPECT_EQ(cam.FieldOfViewFor(0.2f), 50.f) << "off by default";
}

}  // namespace
