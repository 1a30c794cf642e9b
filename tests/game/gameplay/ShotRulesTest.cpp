// The first spawns of a level, a shot that stops in the lose zone by itself, and special cubes
// that act only on the first hit after their shot.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "game/content/GameContent.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/CubeSetConfig.h"
#include "game/gameplay/CubeTemplate.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelConfig.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/LevelField.h"
#include "game/gameplay/MainConfig.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

// Fires the cube in hand and takes it off the board a few frames later, so the board stays
// as the test laid it out while the next cubes come into hand.
int FireAndDiscard(GameHarness& h) {
    Cube* c = h.CubeInHand();
    if (!c) return 0;
    const int number = c->number;
    engine::Handle<Cube> fired(c);
    h.AimAndFire(-2);
    h.Step(3);
    if (fired) h.field()->RemoveCube(fired.Get());
    return number;
}

TEST(FirstSpawns, TheFirstFiveFollowTheBoardThenTheSpawnListsTakeOver) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.ClearBoard();
    const CubeSetConfig& set = *h.level().levelConfig()->cubeSet;
    // The rarest number of the easy list, so a chance match is unlikely; ahead of it on the
    // board a number the easy list does not offer, which the rule must pass over.
    std::map<int, int> weight;
    for (const CubeTemplate* t : set.cubesForSpawn)
        ++weight[t->number];
    int rare = 0;
    for (auto [n, w] : weight)
        if (!rare || w < weight[rare]) rare = n;
    int absent = 2;
    while (weight.count(absent))
        absent *= 2;
    ASSERT_NE(h.PlaceCube(absent, {2.3f, 0.5f, 12}), nullptr);
    ASSERT_NE(h.PlaceCube(rare, {-2.3f, 0.5f, 12.5f}), nullptr);

    // The cube already in hand was chosen from the level's own board; the next four and the
    // one after them are chosen now.
    FireAndDiscard(h);
    std::vector<int> spawned;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(h.WaitForCubeInHand());
        spawned.push_back(FireAndDiscard(h));
    }
    EXPECT_EQ(spawned, std::vector<int>(4, rare)) << "spawns 2 to 5 match the board";
    ASSERT_TRUE(h.WaitForCubeInHand());
    EXPECT_EQ(h.level().fireNumber(), 6);
    EXPECT_TRUE(weight.count(h.CubeInHand()->number)) << "the sixth comes from the easy list";
}

TEST(LoseZone, AShotStoppedShortByAPackedBoardEndsTheRunAfterItsWindow) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.ClearBoard();
    // A packed block five deep right behind the lose zone, in numbers that never match the
    // cube in hand or each other: the shot runs into it and stops partly inside the zone.
    const BoxShape& lose = h.content().board.loseTrigger;
    const float zoneEnd = lose.center.z + lose.size.z / 2;
    for (int z = 0; z < 5; ++z)
        for (int x = 0; x < 5; ++x)
            ASSERT_NE(h.PlaceCube((x + z) % 2 ? 1024 : 2048,
                                  {-2.2f + 1.1f * x, 0.5f, zoneEnd + 0.62f + 1.02f * z}),
                      nullptr);
    h.StepSeconds(0.5f);
    ASSERT_FALSE(h.level().isFailed()) << "the block itself lies outside the zone";
    Cube* c = h.CubeInHand();
    ASSERT_NE(c, nullptr);
    engine::Handle<Cube> fired(c);
    h.AimAndFire(0);
    const float firedAt = engine::Time::time();
    h.StepSeconds(0.4f);
    ASSERT_TRUE(fired);
    EXPECT_FALSE(fired->flying) << "it hit the block";
    EXPECT_LT(std::abs(fired->rb->velocity().z), 0.5f) << "and came to rest";
    EXPECT_LT(fired->transform().position().z, zoneEnd + 0.4f) << "overlapping the zone";
    EXPECT_FALSE(h.level().isFailed()) << "still inside its just-fired window";
    ASSERT_TRUE(h.StepUntil([&] { return h.level().isFailed(); }, 30));
    const float endedAfter = engine::Time::time() - firedAt;
    EXPECT_GE(endedAfter, Cube::kJustFiredWindow);
    EXPECT_LT(endedAfter, Cube::kJustFiredWindow + 0.1f) << "as soon as the window closed";
    EXPECT_TRUE(h.LoseWindowShown());
    EXPECT_EQ(h.CountBoardCubes(1024) + h.CountBoardCubes(2048), 25) << "nothing merged";
}

TEST(SpecialCubes, ADynamiteNudgedWhileRestingDoesNothing) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.ClearBoard();
    // A dynamite lying on the board, not fired: a cube pushed into it sets nothing off.
    engine::GameObject& go =
        h.scene().Instantiate(h.game().config->dynamite->tmpl, &h.field()->transform());
    go.transform().SetPosition({0, 0.5f, 8});
    auto* dynamite = go.GetComponent<Dynamite>();
    ASSERT_NE(dynamite, nullptr);
    dynamite->levelController = &h.level();
    h.field()->AddCube(dynamite);
    engine::Handle<Cube> dynamiteH(dynamite);
    engine::Handle<Cube> beside(h.PlaceCube(64, {1.1f, 0.5f, 8}));
    Cube* pusher = h.PlaceCube(128, {0, 0.5f, 5.5f});
    int sounds = 0;
    h.game().events.playSound.AddListener(
        [&](const std::string& id) { sounds += id == "SOUND_BOMB_EXPLOSION"; });
    h.StepSeconds(0.3f);
    pusher->rb->SetVelocity({0, 0, 8});
    h.StepSeconds(1);
    ASSERT_TRUE(dynamiteH);
    EXPECT_FALSE(dynamiteH->clearing);
    EXPECT_GT(dynamiteH->transform().position().z, 8.05f) << "it was pushed along";
    EXPECT_TRUE(beside && !beside->clearing);
    EXPECT_EQ(sounds, 0);
    EXPECT_EQ(h.level().score(), 0);
}

}  // namespace
}  // namespace game
