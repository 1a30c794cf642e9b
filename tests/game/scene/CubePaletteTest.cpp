// The shipped cube colours, checked for every number and the special cubes as players see
// them, with normal colour vision and through protanopia and deuteranopia: numbers readable on
// their faces, neighbouring numbers apart in hue and lightness, no two cubes alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/content/GameContent.h"
#include "game/scene/GameScene.h"

namespace game {
namespace {

using Rgb = std::array<double, 3>;  // linear light

double Linear(float channel) {
    const double c = channel;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
Rgb ToLinear(engine::Color c) {
    return {Linear(c.r), Linear(c.g), Linear(c.b)};
}

// Full-severity dichromat simulations in linear RGB (Machado, Oliveira and Fernandes, 2009).
using Matrix = std::array<Rgb, 3>;
// The identity lets normal vision run through the same loop as the two simulations.
constexpr Matrix kNormal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// In both simulations each row sums to 1 within rounding, so greys and white stay as they are.
constexpr Matrix kProtanopia{{{0.152286, 1.052583, -0.204868},
                              {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};
struct Vision {
    const char* name;
    // A reference, so the matrix must outlive the entry; the ones used here are constants at
    // namespace scope.
    const Matrix& m;
};
const Vision kVisions[] = {
    {"normal", kNormal}, {"protanopia", kProtanopia}, {"deuteranopia", kDeuteranopia}};

Rgb Seen(const Rgb& c, const Matrix& m) {
    Rgb out{};
    // A matrix can push a channel out of range: pure red under deuteranopia gets a blue of
    // -0.01182, which is clamped to 0.
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(m[i][0] * c[0] + m[i][1] * c[1] + m[i][2] * c[2], 0.0, 1.0);
    return out;
}

double Luminance(const Rgb& c) {
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
}
// The order of the colours does not matter. The result runs from 1 for equal luminance to 1.05 /
// 0.05 = 21 for black on white; the 0.05 also keeps the divisor above zero.
double Contrast(const Rgb& a, const Rgb& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// CIELAB (D65): lightness L* 0..100, a*, b*.
std::array<double, 3> Lab(const Rgb& c) {
    // The divisors are the white point's X and Z, so white comes out near 1 on all three axes,
    // giving L* 100 and a*, b* near 0.
    const double x = (0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2]) / 0.95047;
    const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
    const double z = (0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2]) / 1.08883;
    // The two branches meet at t = 216/24389, where both give 6/29. The straight part avoids the
    // cube root's endless steepness at zero.
    auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
double HueDegrees(const std::array<double, 3>& lab) {
    return std::atan2(lab[2], lab[1]) * 180 / M_PI;
}
// Takes the shorter way round the circle: 170 and -170 differ by 340, so the gap is 20. Without
// this, hues on either side of atan2's jump at 180 would seem far apart.
double HueGap(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360 - d);
}
double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// A text at 3:1 reads at a glance even small; neighbours must differ in lightness by more than
// the shading across a lit face, so the difference survives any colour vision.
constexpr double kMinContrast = 3.0;
constexpr double kMinNeighbourLightness = 15;
constexpr double kMinNeighbourHue = 30;
constexpr double kMinDistance = 12;

struct Named {
    std::string name;
    CubeLook look;
};

struct CubePalette : ::testing::Test {
    // Loaded once and shared by the tests of the suite, which must leave it unchanged. Each test
    // asserts that it is not null first, because Numbers and Specials dereference it unchecked.
    static void SetUpTestSuite() { content = LoadContentWithTemplates(TWOFOLD_CONTENT_DIR); }
    static void TearDownTestSuite() { content.reset(); }
    static inline std::shared_ptr<GameContent> content;

    std::vector<Named> Numbers() const {
        std::vector<Named> out;
        // Index i holds the look of cube 2 << i: 0 is 2, and 17, the last of the 18 expected, is
        // 262144.
        for (std::size_t i = 0; i < content->looks.size(); ++i)
            out.push_back({std::to_string(2 << i), content->looks[i]});
        return out;
    }
    std::vector<Named> Specials() const {
        return {{"dynamite", content->dynamiteLook},
                {"joker", content->jokerLook},
                {"adCube", content->adCubeLook}};
    }
};

TEST_F(CubePalette, EveryLabelStandsOutFromItsFace) {
    ASSERT_NE(content, nullptr);
    std::vector<Named> all = Numbers();
    ASSERT_EQ(all.size(), 18u);
    for (Named& s : Specials())
        all.push_back(s);
    for (const Named& c : all)
        for (const Vision& v : kVisions) {
            // Face and text both go through the same simulation, since it can bring two colours
            // closer together than they are in normal vision.
            const double ratio =
                Contrast(Seen(ToLinear(c.look.color), v.m), Seen(ToLinear(c.look.textColor), v.m));
            EXPECT_GE(ratio, kMinContrast) << c.name << " seen with " << v.name;
        }
}

TEST_F(CubePalette, NeighbouringNumbersDifferInLightnessForEveryVisionAndInHue) {
    ASSERT_NE(content, nullptr);
    const std::vector<Named> numbers = Numbers();
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // list.
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
        const Rgb a = ToLinear(numbers[i].look.color), b = ToLinear(numbers[i + 1].look.color);
        const std::string pair = numbers[i].name + " and " + numbers[i + 1].name;
        for (const Vision& v : kVisions)
            EXPECT_GE(std::fabs(Lab(Seen(a, v.m))[0] - Lab(Seen(b, v.m))[0]),
                      kMinNeighbourLightness)
                << pair << " seen with " << v.name;
        // Hue is compared for normal vision only; under the simulations the lightness check above
        // has to tell neighbours apart.
        EXPECT_GE(HueGap(HueDegrees(Lab(a)), HueDegrees(Lab(b))), kMinNeighbourHue) << pair;
    }
}

TEST_F(CubePalette, NoTwoCubesLookAlike) {
    ASSERT_NE(content, nullptr);
    std::vector<Named> all = Numbers();
    for (Named& s : Specials())
        all.push_back(s);
    // Starting j after i takes each pair once and never a cube with itself: 18 numbers and 3
    // specials make 210 pairs.
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_GE(Distance(Lab(ToLinear(all[i].look.color)), Lab(ToLinear(all[j].look.color))),
                      kMinDistance)
                << all[i].name << " and " << all[j].name;
}

}  // namespace
}  // namespace game
