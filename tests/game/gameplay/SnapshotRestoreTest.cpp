#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/CubeSetConfig.h"
#include "game/gameplay/CubeTemplate.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/LevelField.h"
#include "game/gameplay/SnapshotCubes.h"
#include "game/save/GameData.h"
#include "game/save/LevelData.h"
#include "game/save/SaveController.h"
#include "game/save/SaveControllerAbstract.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A snapshot cube at rest at (x, y, z), not turned.
CubeData At(int number, float x, float y, float z) {
    CubeData d;
    d.number = number;
    d.x = x;
    d.y = y;
    d.z = z;
    d.qW = 1;
    return d;
}

template <class Edit>
CubeData Edited(CubeData d, Edit edit) {
    edit(d);
    return d;
}

// Quits the game, puts this snapshot in its data directory and starts it again.
void RestoreOn(GameHarness& h, const std::vector<CubeData>& cubes) {
    h.Relaunch([&](const std::string& dir) {
        LevelData data;
        for (const CubeData& c : cubes)
            data.cubes.Add(c);
        ASSERT_TRUE(
            SaveControllerAbstract<LevelData>(dir).Save(data, SaveController::LEVEL_SAVE_FILE));
    });
    h.Step();
}

bool Finite(engine::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Every cube on the board is where a restored cube may be, and moves at a finite speed.
void ExpectRestoredBoard(GameHarness& h) {
    const CubeArea& a = h.field()->cubeArea;
    const float e = 1e-3f;
    for (Cube* c : h.BoardCubes()) {
        const engine::Vector3 p =
            h.field()->transform().InverseTransformPoint(c->transform().position());
        EXPECT_TRUE(p.x >= a.min.x - e && p.y >= a.min.y - e && p.z >= a.min.z - e &&
                    p.x <= a.max.x + e && p.y <= a.max.y + e && p.z <= a.max.z + e)
            << c->number << " at " << p.x << ", " << p.y << ", " << p.z;
        EXPECT_TRUE(Finite(c->Velocity()) && Finite(c->AngularVelocity())) << c->number;
    }
}

// After some play: no number has turned infinite or NaN.
void ExpectFiniteBoard(GameHarness& h) {
    for (Cube* c : h.BoardCubes())
        EXPECT_TRUE(Finite(c->transform().position()) && Finite(c->Velocity())) << c->number;
}

std::vector<CubeData> Many(int count, CubeData cube) {
    return std::vector<CubeData>(static_cast<std::size_t>(count), cube);
}

// Columns of six cubes, one edge apart, over the far part of the board: more than the cap.
std::vector<CubeData> Stacks() {
    std::vector<CubeData> cubes;
    for (int x = 0; x < 5; ++x)
        for (int z = 0; z < 10; ++z)
            for (int y = 0; y < 6; ++y)
                cubes.push_back(
                    At(2 << ((x + y + z) % 6), -2.1f + 1.05f * x, 0.5f + y, 3.5f + 1.0f * z));
    return cubes;
}

TEST(SnapshotRestore, HostileSnapshotsRestoreInBoundsWithTheFaultLogged) {
    const CubeData good = At(2, -1.5f, 0.5f, 8);
    const struct Case {
        const char* name;
        std::vector<CubeData> cubes;
        int kept;
        const char* logged;
    } cases[] = {
        // The save file's reader gives a float that is not finite its default, 0.
        {"a speed that is not a number",
         {good, Edited(At(4, 1, 0.5f, 8), [](CubeData& d) { d.vx = kNaN; })},
         2,
         "cubes[1].vx is NaN, using 0"},
        {"an infinite height", {good, At(4, 1, kInf, 8)}, 2, "cubes[1].y is Infinity, using 0"},
        {"an infinite spin",
         {Edited(At(4, 1, 0.5f, 8), [](CubeData& d) { d.rz = -kInf; }), good},
         2,
         "cubes[0].rz is -Infinity, using 0"},
        {"a position far beyond the board", {good, At(4, 1e30f, 0.5f, 8)}, 1, "far off the board"},
        {"a rotation that is no rotation",
         {good, Edited(At(4, 1, 0.5f, 8), [](CubeData& d) { d.qX = 1e20f; })},
         1,
         "not a rotation"},
        {"a speed no shot gives",
         {good, Edited(At(4, 1, 0.5f, 8), [](CubeData& d) { d.vz = 1e6f; })},
         1,
         "the velocity vx, vy, vz is 1e+06"},
        {"a spin no merge gives",
         {good, Edited(At(4, 1, 0.5f, 8), [](CubeData& d) { d.ry = 5000; })},
         1,
         "the angular velocity"},
        {"a cube beside the board", {good, At(4, 40, -3, 90)}, 2, "moved to (2.5, 0.5, 13.5)"},
        {"two cubes at one point", {good, At(4, -1.5f, 0.5f, 8)}, 1, "lies inside cubes[0]"},
        {"5000 cubes at one point", Many(5000, At(8, 0, 0.5f, 6)), 1, "of 5000 cubes 4999 dropped"},
        {"more cubes than the cap", Stacks(), MAX_RESTORED_CUBES, "past the cap of 256 cubes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        ASSERT_TRUE(h.WaitForCubeInHand());
        engine::LogCapture log;
        RestoreOn(h, c.cubes);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(static_cast<int>(h.BoardCubes().size()), c.kept);
        ExpectRestoredBoard(h);
        h.StepSeconds(2);
        ExpectFiniteBoard(h);
    }
}

// A snapshot handed over with numbers that are not finite loses those cubes, each named.
TEST(SnapshotRestore, CubesWithNumbersThatAreNotFiniteAreDroppedByField) {
    CubeTemplate two;
    two.number = 2;
    CubeSetConfig set;
    set.cubesAll = {&two};
    const char* names[] = {"x",  "y",  "z",  "qX", "qY", "qZ", "qW",
                           "vx", "vy", "vz", "rx", "ry", "rz"};
    for (std::size_t field = 0; field < std::size(names); ++field) {
        SCOPED_TRACE(names[field]);
        LevelData data;
        data.cubes.Add(At(2, 0, 0.5f, 8));
        CubeData bad = At(2, 1.5f, 0.5f, 8);
        float* fields[] = {&bad.x,  &bad.y,  &bad.z,  &bad.qX, &bad.qY, &bad.qZ, &bad.qW,
                           &bad.vx, &bad.vy, &bad.vz, &bad.rx, &bad.ry, &bad.rz};
        *fields[field] = field % 2 ? kInf : kNaN;
        data.cubes.Add(bad);
        engine::LogCapture log;
        EXPECT_EQ(CheckSnapshotCubes(data, CubeArea{}, set).size(), 1u);
        EXPECT_TRUE(log.Contains(std::string("snapshot: cubes[1]: ") + names[field] + " is "));
    }
}

// Cubes the game itself saves come back as they were: side by side, turned, moving.
TEST(SnapshotRestore, CubesOfARealBoardAreKeptAsStored) {
    CubeData turned = At(4, 0.5f, 0.5f, 8);
    turned.qY = std::sin(0.3f);
    turned.qW = std::cos(0.3f);
    turned.vz = 3;
    turned.ry = 2;
    // Side by side, against a wall, sunk a little into the floor, stacked, one pushing another
    // (saved while the shot still moves them).
    CubeData pushed = At(2, 1.5f, 0.5f, 11.1f), pushing = At(4, 1.5f, 0.5f, 10.22f);
    pushed.vz = pushing.vz = 4.5f;
    const std::vector<CubeData> cubes = {At(2, -0.49f, 0.5f, 8),
                                         turned,
                                         At(8, 2.51f, 0.5f, 13.5f),
                                         At(32, 0, 0.49f, 4),
                                         At(16, 0, 1.48f, 8),
                                         pushed,
                                         pushing};
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    engine::LogCapture log;
    RestoreOn(h, cubes);
    EXPECT_FALSE(log.Contains("snapshot:"));
    const std::vector<Cube*> board = h.BoardCubes();
    ASSERT_EQ(board.size(), cubes.size());
    for (std::size_t i = 0; i < cubes.size(); ++i) {
        EXPECT_EQ(board[i]->number, cubes[i].number);
        const engine::Vector3 p = board[i]->transform().position();
        EXPECT_NEAR(p.x, cubes[i].x, 0.011) << i;  // back inside by what they had sunk
        EXPECT_NEAR(p.y, cubes[i].y, 0.011) << i;
        EXPECT_NEAR(p.z, cubes[i].z, 0.011) << i;
    }
    EXPECT_NEAR(board[1]->transform().rotation().y, std::sin(0.3f), 1e-5);
    EXPECT_NEAR(board[1]->Velocity().z, 3, 1e-4);
}

// The level timer resumes from the stored time, unless that is no time at all.
TEST(SnapshotRestore, TheStoredLevelTimeResumesUnlessItIsNoTime) {
    const struct {
        float stored, resumed;
    } cases[] = {{12.5f, 12.5f}, {kNaN, 0}, {kInf, 0}, {-5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        GameHarness h;
        ASSERT_TRUE(h.WaitForCubeInHand());
        engine::LogCapture log;
        h.Relaunch([&](const std::string& dir) {
            SaveControllerAbstract<GameData> saver(dir);
            GameData d = saver.Load(SaveController::DATA_SAVE_FILE);
            d.timeOnLevel = c.stored;
            ASSERT_TRUE(saver.Save(d, SaveController::DATA_SAVE_FILE));
        });
        h.Step();
        EXPECT_NEAR(h.level().LevelTime(), c.resumed, 0.05f);
        EXPECT_EQ(log.Contains("timeOnLevel is"), c.resumed != c.stored);
    }
}

// A snapshot the game wrote, mutated many ways (cube counts, positions, rotations, speeds and
// numbers set to extremes, NaN and infinity): every one restores to a board of at most the
// cap, with every cube where a cube can be, and the game plays on without a number going bad.
TEST(SnapshotRestore, MutatedSnapshotsRestoreToASaneBoard) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    for (float x : {-2.f, 0.f, 2.f, 1.f}) {
        h.AimAndFire(x);
        ASSERT_TRUE(h.WaitForCubeInHand());
    }
    h.StepSeconds(0.5f);
    h.SetPaused(true);  // the game saves its snapshot on the way to the background
    h.SetPaused(false);
    const LevelData real =
        SaveControllerAbstract<LevelData>(h.dataDirectory()).Load(SaveController::LEVEL_SAVE_FILE);
    ASSERT_GE(real.cubes.Count(), 3);

    std::mt19937 random(20250101);
    auto pick = [&](auto& list) { return list[random() % std::size(list)]; };
    const float floats[] = {kNaN,
                            kInf,
                            -kInf,
                            1e30f,
                            -1e30f,
                            1e6f,
                            -40,
                            40,
                            0,
                            1e-40f,
                            std::numeric_limits<float>::max()};
    const int32_t numbers[] = {0, -2, 3, 1024, 262144, 524288, INT32_MAX, INT32_MIN};
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<CubeData> cubes(real.cubes.begin(), real.cubes.end());
        const int copies = round % 4 == 0 ? 1 + static_cast<int>(random() % 3000) : 1;
        for (int k = 1; k < copies; ++k)
            cubes.push_back(cubes[random() % real.cubes.items().size()]);
        const int edits = 1 + static_cast<int>(random() % 6);
        for (int e = 0; e < edits; ++e) {
            CubeData& d = cubes[random() % cubes.size()];
            float* fields[] = {&d.x,  &d.y,  &d.z,  &d.qX, &d.qY, &d.qZ, &d.qW,
                               &d.vx, &d.vy, &d.vz, &d.rx, &d.ry, &d.rz};
            if (random() % 5 == 0)
                d.number = pick(numbers);
            else
                *pick(fields) = pick(floats);
        }
        RestoreOn(h, cubes);
        EXPECT_LE(h.BoardCubes().size(), static_cast<std::size_t>(MAX_RESTORED_CUBES));
        ExpectRestoredBoard(h);
        h.Step(30);
        ExpectFiniteBoard(h);
    }
}

}  // namespace
}  // namespace game
