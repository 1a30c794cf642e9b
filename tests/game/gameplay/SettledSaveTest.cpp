// The level is saved during play once a shot has settled, so a kill loses at most the shot in
// flight; never while a cube flies, during the start animation or after the run ended.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/LevelDataSerializer.h"
#include "game/save/SaveController.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

// Every write replaces the snapshot file by renaming a new one over it, so each save shows as
// a new inode; 0 while there is no file.
struct SnapshotWatch {
    std::string path;
    ino_t last = 0;
    int writes = 0;
    explicit SnapshotWatch(const GameHarness& h)
        : path(h.dataDirectory() + std::string(SaveController::LEVEL_SAVE_FILE)), last(Inode()) {}
    ino_t Inode() const {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    }
    // True when the file was written since the last look.
    bool Written() {
        const ino_t now = Inode();
        const bool changed = now != 0 && now != last;
        last = now;
        writes += changed;
        return changed;
    }
};

bool InFlight(const Cube* c) {
    return c && !c->clearing && (c->flying || c->justFired);
}

TEST(SettledSave, AShotIsSavedOnceWhenItsMergesHaveSettledAndNeverInFlight) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.ClearBoard();
    const int n = h.CubeInHand()->number;
    h.PlaceCube(n, {0, 0.5f, 7});
    h.StepSeconds(0.5f);
    SnapshotWatch watch(h);
    int merges = 0;
    h.game().events.cubeCollapsed.AddListener([&](int) { ++merges; });

    engine::Handle<Cube> fired(h.CubeInHand());
    h.AimAndFire(0);
    for (int frame = 0; frame < 240; ++frame) {
        h.Step();
        if (watch.Written()) {
            EXPECT_FALSE(InFlight(fired.Get())) << "frame " << frame;
        }
    }
    EXPECT_GE(merges, 1) << "the shot hit its equal";
    EXPECT_EQ(watch.writes, 1) << "one save for the shot and its merge";

    const LevelData saved = SaveController::instance->LoadLevelData();
    EXPECT_EQ(saved.levelScore, h.level().score());
    ASSERT_EQ(saved.cubes.Count(), 1);
    EXPECT_EQ(saved.cubes[0].number, 2 * n) << "the merged cube, not the two it replaced";
    EXPECT_EQ(saved.savedCubeNumber, h.CubeInHand() ? h.CubeInHand()->number : 0);
}

TEST(SettledSave, AKillLosesOnlyTheShotInFlight) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    for (float x : {-1.5f, 1.5f, 0.f}) {
        ASSERT_TRUE(h.WaitForCubeInHand());
        h.AimAndFire(x);
        h.StepSeconds(2.5f);
    }
    ASSERT_TRUE(h.WaitForCubeInHand());
    ASSERT_FALSE(h.level().savePending());
    std::vector<int> numbers;
    for (Cube* c : h.BoardCubes())
        numbers.push_back(c->number);
    const int score = h.level().score();

    engine::Handle<Cube> fired(h.CubeInHand());
    h.AimAndFire(-0.5f);
    h.Step(5);
    ASSERT_TRUE(InFlight(fired.Get()));
    h.RelaunchAfterKill();
    h.Step();

    EXPECT_EQ(h.level().score(), score);
    std::vector<int> resumed;
    for (Cube* c : h.BoardCubes())
        resumed.push_back(c->number);
    EXPECT_EQ(resumed, numbers) << "the board of the last settled shot, without the one in flight";
}

// The saves of play reuse one record and one buffer: each file must hold what a fresh record of
// the board encodes, with no cube, capacity or change count left over from the save before,
// also when the board shrank between saves. (The poses moved on since the save, within the
// frame, so the cubes are compared by number.)
TEST(SettledSave, EverySaveHoldsWhatAFreshRecordHolds) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    SnapshotWatch watch(h);
    int compared = 0;
    for (float x : {-1.5f, 1.5f, 0.f, -0.5f}) {
        ASSERT_TRUE(h.WaitForCubeInHand());
        if (compared == 2) h.ClearBoard();
        h.AimAndFire(x);
        for (int frame = 0; frame < 180; ++frame) {
            h.Step();
            if (!watch.Written()) continue;
            const LevelData saved = SaveController::instance->LoadLevelData();
            const LevelData fresh = LevelDataSerializer::Serialize(h.level());
            EXPECT_EQ(saved.levelScore, fresh.levelScore);
            EXPECT_EQ(saved.savedCubeNumber, fresh.savedCubeNumber);
            EXPECT_EQ(saved.cubes.capacity(), fresh.cubes.capacity()) << "save " << compared;
            EXPECT_EQ(saved.cubes.version(), fresh.cubes.version()) << "save " << compared;
            std::vector<int> savedNumbers, freshNumbers;
            for (const CubeData& c : saved.cubes)
                savedNumbers.push_back(c.number);
            for (const CubeData& c : fresh.cubes)
                freshNumbers.push_back(c.number);
            EXPECT_EQ(savedNumbers, freshNumbers) << "save " << compared;
            ++compared;
        }
    }
    EXPECT_GE(compared, 4);
}

TEST(SettledSave, NothingIsSavedAfterTheRunEndedNorDuringTheNextStartAnimation) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.AimAndFire(0);
    h.Step(3);
    // The run ends while the shot still flies: its save is dropped with the snapshot.
    ASSERT_FALSE(h.BoardCubes().empty());
    h.level().OnCubeInLoseZone(h.BoardCubes().front());
    ASSERT_TRUE(h.level().isFailed());
    SnapshotWatch watch(h);
    h.StepSeconds(3);
    EXPECT_EQ(watch.Inode(), 0u) << "deleted when the run ended, not written again";

    GameController::instance->events.restartGame.Invoke();  // the lose window's restart
    ASSERT_TRUE(h.level().startAnimationPlaying());
    bool savedDuringStart = false;
    ASSERT_TRUE(h.StepUntil([&] {
        savedDuringStart |= watch.Inode() != 0;
        return h.CubeInHand() != nullptr;
    }));
    EXPECT_FALSE(savedDuringStart) << "the fly-in and start animation";
    h.StepSeconds(1);
    EXPECT_EQ(watch.Inode(), 0u) << "nothing has changed on the new board yet";
    h.AimAndFire(0);
    h.StepSeconds(3);
    EXPECT_NE(watch.Inode(), 0u) << "the first settled shot of the new level";
}

}  // namespace
}  // namespace game
