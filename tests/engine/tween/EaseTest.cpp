/*
 * Checks the easing curves against hand-worked values within a small tolerance, then checks
 * separately that both ends are exact and that input outside 0 to 1 is clamped.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tween.h"

using namespace engine;

namespace {

struct EaseCase {
    const char* name;
    Ease ease;
    float t;
    float expected;  // worked out by hand from Penner's equations
};

// Piecewise curves have points on different pieces. InOutQuad gives 2 × 0.25² = 0.125 in its first
// half and 1 - 2 × 0.25² = 0.875 in its second. OutBack passes 1 midway, so results are not
// confined to 0 to 1.
const EaseCase kCases[] = {
    {"Linear", Ease::Linear, 0.f, 0.f},
    {"Linear", Ease::Linear, 0.5f, 0.5f},
    {"Linear", Ease::Linear, 1.f, 1.f},
    {"InQuad", Ease::InQuad, 0.5f, 0.25f},
    {"InQuad", Ease::InQuad, 1.f, 1.f},
    {"OutQuad", Ease::OutQuad, 0.f, 0.f},
    {"OutQuad", Ease::OutQuad, 0.5f, 0.75f},
    {"OutQuad", Ease::OutQuad, 1.f, 1.f},
    {"InOutQuad", Ease::InOutQuad, 0.25f, 0.125f},
    {"InOutQuad", Ease::InOutQuad, 0.5f, 0.5f},
    {"InOutQuad", Ease::InOutQuad, 0.75f, 0.875f},
    {"InCirc", Ease::InCirc, 0.f, 0.f},
    {"InCirc", Ease::InCirc, 0.5f, 0.1339746f},  // 1 - sqrt(0.75)
    {"InCirc", Ease::InCirc, 1.f, 1.f},
    {"OutBack", Ease::OutBack, 0.f, 0.f},
    {"OutBack", Ease::OutBack, 0.5f, 1.0876975f},  // overshoot 1.70158
    {"OutBack", Ease::OutBack, 1.f, 1.f},
    // One point in each of the four bounces.
    {"OutBounce", Ease::OutBounce, 0.f, 0.f},
    {"OutBounce", Ease::OutBounce, 0.2f, 0.3025f},
    {"OutBounce", Ease::OutBounce, 0.5f, 0.765625f},
    {"OutBounce", Ease::OutBounce, 0.8f, 0.94f},
    {"OutBounce", Ease::OutBounce, 0.95f, 0.98453125f},
    {"OutBounce", Ease::OutBounce, 1.f, 1.f},
};

}  // namespace

TEST(EaseTest, MatchesPennersEquations) {
    for (const EaseCase& c : kCases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << c.name << " at " << c.t;
}

TEST(EaseTest, EndsAreExactAndOutsideInputsClamp) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCirc,
                   Ease::OutBack, Ease::OutBounce}) {
        // Compared without tolerance, because tweens are expected to finish exactly on their
        // target and a rounding error at t = 1 would leave them just off it.
        EXPECT_EQ(EvaluateEase(e, 0.f), 0.f);
        EXPECT_EQ(EvaluateEase(e, 1.f), 1.f);
        EXPECT_EQ(EvaluateEase(e, -0.5f), 0.f);
        EXPECT_EQ(EvaluateEase(e, 2.f), 1.f);
    }
}
