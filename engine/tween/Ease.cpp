/*
 * Maps linear progress to eased progress with one stateless formula per curve; EvaluateEase
 * handles the ends before it picks one.
 */
#include <algorithm>
#include <cmath>

#include "engine/tween/Tween.h"

namespace engine {

namespace {
// Makes OutBack peak about 10% past the target, near t = 0.58.
constexpr float kBackOvershoot = 1.70158f;

// Four parabolas that meet at 1, the last three dipping to 0.75, 0.9375 and 0.984375 at their
// middles.
float OutBounce(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return k * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}
}  // namespace

// The negated test also sends NaN to 0. Past both checks t lies strictly between 0 and 1, which
// keeps InCirc's square root real.
float EvaluateEase(Ease ease, float t) {
    // The ends are pinned so that a finished tween stands exactly on its target.
    if (!(t > 0.f)) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.f);
        case Ease::InOutQuad:
            // Both halves give 0.5 at t = 0.5.
            return t < 0.5f ? 2.f * t * t : -1.f + (4.f - 2.f * t) * t;
        case Ease::InCirc:
            return -(std::sqrt(1.f - t * t) - 1.f);
        case Ease::OutBack: {
            const float u = t - 1.f;
            return u * u * ((kBackOvershoot + 1.f) * u + kBackOvershoot) + 1.f;
        }
        case Ease::OutBounce:
            return OutBounce(t);
    }
    return t;
}

}  // namespace engine
