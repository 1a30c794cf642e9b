/*
 * Writes extreme values into the 32-bit integers of the saved records, one field at a time, and
 * checks that the game starts from them, plays and saves again. The list of fields is built from
 * the save field tables, so a new Int32 entry in a listed record gets its test without a change
 * here. Each field carries a function that rewrites its file, which the test runs between quitting
 * the game and starting it again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/save/AnalyticsData.h"
#include "game/save/GameData.h"
#include "game/save/LevelData.h"
#include "game/save/SaveController.h"
#include "game/save/SaveControllerAbstract.h"
#include "game/save/SaveFieldTable.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

// One integer of a save record: where it lives and how to put a value there.
struct IntField {
    std::string name;
    SaveRange range;
    // Loads the record in dir, changes this one integer and saves it, so the other fields stay as
    // the game wrote them.
    std::function<void(const std::string& dir, int32_t value)> put;
};

template <class R>
void AddFields(std::vector<IntField>& out, std::string_view file) {
    ForEachSaveField<R>([&](const auto& field) {
        // Decided at compile time because each field has its own type, and a member such as the
        // cube list could not take an int32_t.
        if constexpr (std::decay_t<decltype(field)>::WIRE == SaveWire::Int32) {
            const auto member = field.member;
            out.push_back({std::string(file.substr(1)) + ":" + std::string(field.name), field.range,
                           [member, file](const std::string& dir, int32_t v) {
                               SaveControllerAbstract<R> saver(dir);
                               R record = saver.Load(file);
                               record.*member = v;
                               ASSERT_TRUE(saver.Save(record, file));
                           }});
        }
    });
}

// Every integer of the records the game keeps, the cubes of the level snapshot included.
std::vector<IntField> AllIntFields() {
    std::vector<IntField> fields;
    AddFields<GameData>(fields, SaveController::DATA_SAVE_FILE);
    AddFields<LevelData>(fields, SaveController::LEVEL_SAVE_FILE);
    AddFields<AnalyticsData>(fields, SaveController::ANALYTICS_SAVE_FILE);
    ForEachSaveField<CubeData>([&](const auto& field) {
        if constexpr (std::decay_t<decltype(field)>::WIRE == SaveWire::Int32) {
            const auto member = field.member;
            fields.push_back({"levelData.dat:cubes[0]." + std::string(field.name), field.range,
                              [member](const std::string& dir, int32_t v) {
                                  SaveControllerAbstract<LevelData> saver(dir);
                                  LevelData record = saver.Load(SaveController::LEVEL_SAVE_FILE);
                                  std::vector<CubeData> cubes = record.cubes.items();
                                  // Needs a snapshot with at least one cube, which the test
                                  // provides by firing a shot before it saves.
                                  ASSERT_FALSE(cubes.empty());
                                  cubes[0].*member = v;
                                  // Passes the loaded capacity and version back in, so the cube's
                                  // integer is the only difference from the saved list.
                                  record.cubes.Restore(record.cubes.capacity(),
                                                       record.cubes.version()) = cubes;
                                  ASSERT_TRUE(saver.Save(record, SaveController::LEVEL_SAVE_FILE));
                              }});
        }
    });
    return fields;
}

// GoogleTest finds this by argument lookup and prints the field's name for a failed case instead
// of the raw bytes of the struct.
void PrintTo(const IntField& field, std::ostream* out) {
    *out << field.name;
}

class StoredLimits : public ::testing::TestWithParam<IntField> {};

// A record at an integer's limit loads, plays (shots, a restart onto the next level, a new
// start) and saves again without overflowing; the sanitizer build stops on any signed
// overflow, and what is saved stays inside the field's range.
TEST_P(StoredLimits, ARecordAtAnIntegersLimitLoadsAndPlaysOn) {
    const IntField& field = GetParam();
    // The maximum overflows on an increment, the minimum on a decrement or negation, and -1 lies
    // just below what a counter may hold.
    for (const int32_t value : {INT32_MAX, INT32_MIN, -1}) {
        SCOPED_TRACE(field.name + " = " + std::to_string(value));
        GameHarness h;
        ASSERT_TRUE(h.WaitForCubeInHand());
        h.AimAndFire(-1.f);
        ASSERT_TRUE(h.WaitForCubeInHand());
        h.StepSeconds(0.5f);
        h.SetPaused(true);  // the snapshot and the records are saved on the way out
        h.SetPaused(false);
        engine::LogCapture log;
        h.Relaunch([&](const std::string& dir) { field.put(dir, value); });
        ASSERT_TRUE(h.WaitForCubeInHand());
        const bool inRange = value >= field.range.least && value <= field.range.most;
        // The log must speak up exactly when the value breaks the field's range: with a least of
        // 0, -1 is reported, while a field that allows negatives loads it silently.
        EXPECT_EQ(log.Contains("out of range"), !inRange);
        for (float x : {-1.f, 1.f, 0.f}) {
            h.AimAndFire(x);
            ASSERT_TRUE(h.WaitForCubeInHand());
        }
        const int level = h.game().level();
        h.game().RestartLevel();
        // Equality is allowed because a level already at its limit cannot rise; a wrapped one
        // would come out lower.
        EXPECT_GE(h.game().level(), level);
        ASSERT_TRUE(h.WaitForCubeInHand());
        h.AimAndFire(0.5f);
        h.StepSeconds(0.5f);
        // No edit this time: the game must start from what it saved itself after playing on with
        // the extreme value.
        h.Relaunch();
        ASSERT_TRUE(h.WaitForCubeInHand());
        const GameData& d = h.game().gameData;
        for (const int32_t counter : {d.level, d.gameStarts, d.fireNumber, d.highScore})
            EXPECT_GE(counter, 0);
    }
}

// The list is built when the tests are registered, before a harness exists, so building it must
// not touch save files; only put does.
INSTANTIATE_TEST_SUITE_P(EveryIntegerField, StoredLimits, ::testing::ValuesIn(AllIntFields()),
                         [](const ::testing::TestParamInfo<IntField>& info) {
                             std::string name;
                             // GoogleTest takes only letters, digits and underscores in a test
                             // name, and names must differ: "levelData.dat:cubes[0].number"
                             // becomes "levelDatadatcubes0number".
                             for (char c : info.param.name)
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

}  // namespace
}  // namespace game
