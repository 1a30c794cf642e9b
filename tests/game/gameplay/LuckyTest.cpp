#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Core.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/LevelField.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

// The 1st, 4th, 7th ... cube put in hand in a level is lucky, through real shots.
TEST(LuckyShots, EveryThirdCubeInHandFromTheFirstIsLucky) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.ClearBoard();
    const float lanes[] = {-2.4f, -1.2f, 0, 1.2f, 2.4f};
    std::vector<bool> lucky;
    for (int shot = 0; shot < 8; ++shot) {
        ASSERT_TRUE(h.WaitForCubeInHand()) << "before shot " << shot + 1;
        lucky.push_back(h.CubeInHand()->isLucky);
        h.AimAndFire(lanes[shot % 5]);
    }
    EXPECT_EQ(lucky, (std::vector<bool>{true, false, false, true, false, false, true, false}));
}

// A merge passes the lucky flag on when either cube carries it, and a lucky cube made by a
// merge jumps to the nearest cube of its number: here one beside it, which a random hop (up
// the board) never reaches.
TEST(LuckyMerges, TheNewCubeIsLuckyWhenEitherCubeWasAndThenJumpsToItsTwin) {
    const struct Case {
        const char* name;
        bool firedLucky, restingLucky;
    } cases[] = {
        {"a lucky shot hits a plain cube", true, false},
        {"a plain shot hits a lucky cube", false, true},
        {"a plain shot hits a plain cube", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> collapsed;
        GameHarness h;
        ASSERT_TRUE(h.WaitForCubeInHand());
        h.ClearBoard();
        const int n = h.CubeInHand()->number;
        engine::Handle<Cube> resting;
        if (c.restingLucky) {
            // The level's first cube is lucky: fire it and let it come to rest.
            resting = h.CubeInHand();
            h.AimAndFire(0);
        } else {
            if (!c.firedLucky) h.AimAndFire(-2.4f);  // spends the lucky first cube aside
            resting = h.PlaceCube(n, {0, 0.5f, 7});
        }
        ASSERT_TRUE(h.WaitForCubeInHand());
        h.StepSeconds(1.5f);
        ASSERT_TRUE(resting);
        ASSERT_EQ(resting->isLucky, c.restingLucky);
        Cube* shot = h.CubeInHand();
        ASSERT_NE(shot, nullptr);
        ASSERT_EQ(shot->number, n) << "the first shots follow the board";
        ASSERT_EQ(shot->isLucky, c.firedLucky);

        const engine::Vector3 at = resting->transform().position();
        // Beside the lane and a little behind where the two meet: a random hop goes up the board,
        // away from it.
        engine::Handle<Cube> twin(h.PlaceCube(2 * n, {at.x + 1.2f, 0.5f, at.z - 1.0f}));
        h.game().events.cubeCollapsed.AddListener([&](int v) { collapsed.push_back(v); });
        h.AimAndFire(at.x);
        ASSERT_TRUE(h.StepUntil([&] { return !collapsed.empty(); }, 120));
        ASSERT_EQ(collapsed[0], 2 * n);

        Cube* made = nullptr;
        for (auto& cube : h.field()->cubes)
            if (Cube* m = cube.Get(); m && m != twin.Get() && m->number == 2 * n && !m->clearing)
                made = m;
        ASSERT_NE(made, nullptr);
        const bool lucky = c.firedLucky || c.restingLucky;
        EXPECT_EQ(made->isLucky, lucky);
        h.StepSeconds(3);
        const bool metTwin =
            std::find(collapsed.begin(), collapsed.end(), 4 * n) != collapsed.end();
        EXPECT_EQ(metTwin, lucky) << "merges seen: " << ::testing::PrintToString(collapsed);
    }
}

}  // namespace
}  // namespace game
