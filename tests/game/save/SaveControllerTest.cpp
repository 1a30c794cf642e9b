#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <limits>

#include "engine/core/Core.h"
#include "game/save/SaveCodec.h"
#include "game/save/SaveController.h"
#include "tests/game/save/SaveTestFiles.h"
#include "tests/support/TestDirectory.h"

namespace game {
namespace {

class SaveControllerTest : public testing::Test {
protected:
    engine::test::TestDirectory dir;
    SaveController controller{dir.path()};
};

TEST_F(SaveControllerTest, MissingFilesGiveNewRecordsSilently) {
    engine::LogCapture capture;
    EXPECT_EQ(controller.Load(SaveController::DATA_SAVE_FILE), GameData());
    EXPECT_EQ(controller.LoadAnalytics(), AnalyticsData());
    EXPECT_EQ(controller.LoadLevelData(), LevelData());
    EXPECT_FALSE(controller.LoadShopData().has_value());
    EXPECT_FALSE(controller.HasLevelSave());
    controller.DeleteLevelSave();  // deleting a missing file is no error
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(SaveController::instance, &controller);
}

// An unreadable file, or one holding another record, gives a new record; its bytes move to
// NAME.bad (replacing an older one) with one log line, so the fresh save does not destroy them.
TEST_F(SaveControllerTest, UnreadableFilesAreMovedAsideBeforeANewRecord) {
    std::vector<uint8_t> truncatedLevel = test::ReadGoldenBytes("leveldata_20cubes");
    truncatedLevel.resize(truncatedLevel.size() / 2);
    const struct {
        const char* file;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"gameData.dat", test::ReadGoldenBytes("gamedata_wrong_root")},
        {"levelData.dat", truncatedLevel},
        {"analytics.dat", {0, 1, 2, 3, 4, 5}},
        {"shop.dat", {}},
    };
    for (const auto& c : cases) {
        dir.Write(c.file, c.bytes);
        dir.Write(std::string(c.file) + ".bad", {9, 9});  // from an earlier mishap
    }
    engine::LogCapture capture;
    EXPECT_EQ(controller.Load(SaveController::DATA_SAVE_FILE), GameData());
    EXPECT_EQ(controller.LoadLevelData(), LevelData());
    EXPECT_EQ(controller.LoadAnalytics(), AnalyticsData());
    EXPECT_EQ(controller.LoadShopData(), ShopData());
    EXPECT_EQ(capture.Lines().size(), 4u);
    for (const auto& c : cases) {
        EXPECT_EQ(dir.Read(std::string(c.file) + ".bad"), c.bytes) << c.file;
        EXPECT_EQ(capture.Count(std::string(c.file) + ".bad"), 1) << c.file;
    }
    EXPECT_TRUE(capture.Contains("holds AnalyticsData, not GameData"));
    EXPECT_FALSE(controller.HasLevelSave());

    // The fresh record is saved next; the moved bytes stay.
    ASSERT_TRUE(controller.Save(GameData(), SaveController::DATA_SAVE_FILE));
    EXPECT_EQ(dir.Read("gameData.dat.bad"), cases[0].bytes);
    EXPECT_EQ(dir.List().size(), 5u);
}

// A float that is not finite falls back to its default where the record is read, with a log
// line naming the file and the field; the rest of the record is kept.
TEST_F(SaveControllerTest, NonFiniteFloatsFallBackToTheirDefaults) {
    const float inf = std::numeric_limits<float>::infinity();
    GameData game;
    game.level = 9;
    game.timeOnLevel = -inf;
    LevelData level;
    level.cubes.Add({8, 1, 2, 3, 0, 0, 0, 1, 4, 5, 6});
    level.cubes.Add({16, 1, std::nanf(""), 3, 0, 0, 0, 1, 4, inf, 6});
    ASSERT_TRUE(controller.Save(game, SaveController::DATA_SAVE_FILE));
    ASSERT_TRUE(controller.SaveLevelData(level));

    engine::LogCapture capture;
    GameData loadedGame = controller.Load(SaveController::DATA_SAVE_FILE);
    LevelData loadedLevel = controller.LoadLevelData();
    EXPECT_EQ(loadedGame.level, 9);
    EXPECT_EQ(loadedGame.timeOnLevel, 0.0f);
    ASSERT_EQ(loadedLevel.cubes.Count(), 2);
    EXPECT_EQ(loadedLevel.cubes[0], level.cubes[0]);
    EXPECT_EQ(loadedLevel.cubes[1], (CubeData{16, 1, 0, 3, 0, 0, 0, 1, 4, 0, 6}));
    EXPECT_EQ(loadedLevel.cubes.version(), level.cubes.version());
    EXPECT_EQ(capture.Lines().size(), 3u);
    EXPECT_TRUE(capture.Contains("gameData.dat: timeOnLevel is -Infinity, using 0"));
    EXPECT_TRUE(capture.Contains("levelData.dat: cubes[1].y is NaN, using 0"));
    EXPECT_TRUE(capture.Contains("levelData.dat: cubes[1].vy is Infinity, using 0"));
}

TEST_F(SaveControllerTest, RecordsGoToTheirFilesAndReadBack) {
    GameData game;
    game.level = 12;
    game.inited = true;
    AnalyticsData analytics;
    analytics.adsWatched().Set(70, true);
    ShopData shop;
    shop.BoughtItems().Add("board_wood");
    LevelData level;
    level.cubes.Add({64, 1, 0.5f, -2});
    ASSERT_TRUE(controller.Save(game, SaveController::DATA_SAVE_FILE));
    ASSERT_TRUE(controller.SaveAnalytics(analytics));
    ASSERT_TRUE(controller.SaveShopData(shop));
    ASSERT_TRUE(controller.SaveLevelData(level));
    auto files = dir.List();
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"analytics.dat", "gameData.dat", "levelData.dat",
                                               "shop.dat"}));
    EXPECT_EQ(controller.Load(SaveController::DATA_SAVE_FILE), game);
    EXPECT_EQ(controller.LoadAnalytics(), analytics);
    EXPECT_EQ(controller.LoadShopData(), shop);
    EXPECT_EQ(controller.LoadLevelData(), level);
    controller.DeleteLevelSave();
    EXPECT_FALSE(controller.HasLevelSave());
    EXPECT_EQ(controller.DeleteProgress(SaveController::DATA_SAVE_FILE), GameData());
    EXPECT_EQ(controller.Load(SaveController::DATA_SAVE_FILE), GameData());
}

// A write that fails part way is logged, and the last good file stays and still reads.
TEST_F(SaveControllerTest, FailedSaveKeepsTheLastGoodFile) {
    GameData good;
    good.level = 7;
    ASSERT_TRUE(controller.Save(good, SaveController::DATA_SAVE_FILE));
    LevelData big;
    for (int i = 0; i < 100; ++i)
        big.cubes.Add({2, float(i)});
    ASSERT_TRUE(controller.SaveLevelData(big));
    const std::vector<uint8_t> lastGood = dir.Read("levelData.dat");

    // Files may grow to 1000 bytes only: the larger snapshot cannot be written.
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    small.rlim_cur = 1000;
    auto previous = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    big.levelScore = 99;
    engine::LogCapture capture;
    bool saved_ok = controller.SaveLevelData(big);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);

    EXPECT_FALSE(saved_ok);
    EXPECT_TRUE(capture.Contains("[SAVE] -> cannot write"));
    EXPECT_EQ(dir.Read("levelData.dat"), lastGood);
    EXPECT_EQ(controller.LoadLevelData().levelScore, 0);
    EXPECT_EQ(dir.List().size(), 2u);  // no temporary file left behind

    SaveController nowhere(dir.File("missing"));
    EXPECT_FALSE(nowhere.Save(good, SaveController::DATA_SAVE_FILE));
    EXPECT_TRUE(capture.Contains("cannot create"));
}

// A saving process killed at random moments leaves the file holding one of the records it
// was writing, never a broken one.
TEST_F(SaveControllerTest, KilledSaveLeavesTheOldOrTheNewRecord) {
    LevelData first, second;
    for (int i = 0; i < 3000; ++i)
        first.cubes.Add({2, float(i)});
    second = first;
    first.levelScore = 1;
    second.levelScore = 2;
    ASSERT_TRUE(controller.SaveLevelData(first));
    for (int round = 0; round < 12; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i)
                controller.SaveLevelData(i % 2 ? first : second);
        }
        usleep(2000 + 3000 * round);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        SaveRecord record;
        std::string error;
        SaveCodec codec;
        std::vector<uint8_t> bytes = dir.Read("levelData.dat");
        ASSERT_TRUE(codec.Decode(bytes, record, error)) << "round " << round << ": " << error;
        int32_t score = std::get<LevelData>(record).levelScore;
        EXPECT_TRUE(score == 1 || score == 2) << score;
    }
}

}  // namespace
}  // namespace game
