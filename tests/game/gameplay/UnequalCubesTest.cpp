// Cubes of different numbers never merge, whichever path brings them together: a contact
// between resting cubes, the late overlap check of a cube made by a merge, or a fired cube.
// An equal pair in each arrangement shows the arrangement does reach that path.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

enum class Meeting {
    Touching,        // one resting cube pushed into another
    LateCheck,       // a cube just made by a merge, resting on another, when its guard ends
    ThrownTogether,  // the cube in hand fired straight at a cube ahead
};

struct Pair {
    const char* what;
    Meeting meeting;
    int a, b;  // a meets b; fired, a is the cube in hand and b the factor of the cube ahead
    bool merges;
};

void PrintTo(const Pair& p, std::ostream* os) {
    *os << p.what;
}

class UnequalCubes : public ::testing::TestWithParam<Pair> {};

TEST_P(UnequalCubes, StayTwoCubesWhileEqualOnesMerge) {
    const Pair& p = GetParam();
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.ClearBoard();
    std::vector<int> merged;
    h.game().events.cubeCollapsed.AddListener([&merged](int n) { merged.push_back(n); });
    int a = p.a;
    int b = p.b;
    switch (p.meeting) {
        case Meeting::Touching: {
            h.PlaceCube(b, {0, 0.5f, 8});
            Cube* pushed = h.PlaceCube(a, {0, 0.5f, 6.5f});
            ASSERT_NE(pushed, nullptr);
            h.Step();
            pushed->rb->SetVelocity({0, 0, 3});
            break;
        }
        case Meeting::LateCheck: {
            h.PlaceCube(b, {0, 0.5f, 8});
            Cube* made = h.PlaceCube(a, {0, 1.5f, 8});
            ASSERT_NE(made, nullptr);
            made->StartInvulnerability();
            break;
        }
        case Meeting::ThrownTogether: {
            a = h.CubeInHand()->number;
            b = a * p.b;
            h.PlaceCube(b, {0, 0.5f, 7});
            h.AimAndFire(0);
            break;
        }
    }
    h.StepSeconds(3);
    if (p.merges) {
        ASSERT_EQ(merged.size(), 1u);
        EXPECT_EQ(merged[0], 2 * a);
        EXPECT_EQ(h.CountBoardCubes(2 * a), 1);
    } else {
        EXPECT_TRUE(merged.empty()) << "merged into " << merged[0];
        EXPECT_EQ(h.CountBoardCubes(a), 1);
        EXPECT_EQ(h.CountBoardCubes(b), 1);
        EXPECT_EQ(h.level().score(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Merging, UnequalCubes,
    ::testing::Values(Pair{"touching 2 and 4", Meeting::Touching, 2, 4, false},
                      Pair{"touching 8 and 4", Meeting::Touching, 8, 4, false},
                      Pair{"touching 2 and 2048", Meeting::Touching, 2, 2048, false},
                      Pair{"touching 16 and 16", Meeting::Touching, 16, 16, true},
                      Pair{"late check of a 4 on an 8", Meeting::LateCheck, 4, 8, false},
                      Pair{"late check of a 16 on a 2", Meeting::LateCheck, 16, 2, false},
                      Pair{"late check of an 8 on an 8", Meeting::LateCheck, 8, 8, true},
                      Pair{"fired at twice its number", Meeting::ThrownTogether, 0, 2, false},
                      Pair{"fired at eight times its number", Meeting::ThrownTogether, 0, 8, false},
                      Pair{"fired at its own number", Meeting::ThrownTogether, 0, 1, true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace game
