#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/Core.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/save/LevelData.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

TEST(Score, BestScoreEventsOnTheFirstRunAndLater) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    std::vector<int> fresh, changed;
    std::vector<float> progress;
    h.game().events.newHighscore.AddListener([&](int v) { fresh.push_back(v); });
    h.game().events.highScoreChanged.AddListener([&](int v) { changed.push_back(v); });
    h.game().events.levelProgressChanged.AddListener([&](float v) { progress.push_back(v); });

    // The very first run has no best to beat; its end makes its score the best.
    h.level().SetScore(2500);
    EXPECT_EQ(progress, std::vector<float>{0.5f});
    EXPECT_TRUE(fresh.empty());
    EXPECT_TRUE(changed.empty());
    h.level().OnCubeInLoseZone(h.BoardCubes().front());
    EXPECT_EQ(h.game().gameData.highScore, 2500);

    h.game().gameData.level = 1;
    for (int s : {0, 2000, 2600, 2700, 3000})
        h.level().SetScore(s);
    EXPECT_EQ(fresh, std::vector<int>{2600});
    EXPECT_EQ(changed, (std::vector<int>{2700, 3000}));
}

// A damaged snapshot can carry any score; adding to it must stop at the top, not wrap.
TEST(Score, AScoreNearTheLimitStaysAtTheLimit) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    LevelData data;
    data.levelScore = INT_MAX - 1;
    h.level().LoadLevel(data);
    h.ClearBoard();
    Cube* a = h.PlaceCube(2, {-0.6f, 0.5f, 7});
    Cube* b = h.PlaceCube(2, {0.6f, 0.5f, 7});
    ASSERT_TRUE(a && b);
    h.level().CollapseCubes(a, b);
    EXPECT_EQ(h.level().score(), INT_MAX);
}

}  // namespace
}  // namespace game
