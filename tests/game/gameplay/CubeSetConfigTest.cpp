#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "engine/core/Core.h"
#include "game/gameplay/CubeLabels.h"
#include "game/gameplay/CubeSetConfig.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/MainConfig.h"
#include "game/gameplay/StableShuffle.h"

namespace game {
namespace {

// A cube set over plain templates of the given numbers.
struct SetFixture {
    std::deque<CubeTemplate> templates;
    CubeSetConfig set;

    const CubeTemplate* T(int number) {
        for (auto& t : templates)
            if (t.number == number) return &t;
        templates.push_back({number, {}});
        return &templates.back();
    }
    void Easy(std::initializer_list<int> n) { Fill(set.cubesForSpawn, n); }
    void Medium(std::initializer_list<int> n) { Fill(set.cubesForSpawnMedium, n); }
    void Hard(std::initializer_list<int> n) { Fill(set.cubesForSpawnHard, n); }
    void All(std::initializer_list<int> n) { Fill(set.cubesAll, n); }
    void Fill(std::vector<const CubeTemplate*>& list, std::initializer_list<int> n) {
        for (int v : n)
            list.push_back(T(v));
    }
};

TEST(CubeSetConfig, FireNumberChoosesTheListAtItsBoundaries) {
    SetFixture f;
    f.Easy({2});
    f.Medium({16});
    f.Hard({128});
    const struct {
        int fireNumber, expected;
    } cases[] = {{0, 2}, {19, 2}, {20, 16}, {49, 16}, {50, 128}, {500, 128}};
    for (const auto& c : cases) {
        const CubeTemplate* t = f.set.GetCubeTemplate(c.fireNumber, 0);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->number, c.expected) << "fire number " << c.fireNumber;
    }
}

TEST(CubeSetConfig, AntiRepeatRedrawsButGivesUpAfterTenDraws) {
    SetFixture f;
    f.Easy({4});
    engine::Random::InitState(3);
    EXPECT_EQ(f.set.GetCubeTemplate(0, 4)->number, 4);  // the only entry stands after 10 draws

    // With two entries a repeat needs ten repeating draws in a row: rare, where a plain
    // draw would repeat half the time.
    f.Easy({8});
    engine::Random::InitState(7);
    int last = 4, repeats = 0;
    for (int i = 0; i < 400; ++i) {
        int n = f.set.GetCubeTemplate(5, last)->number;
        repeats += n == last;
        last = n;
    }
    EXPECT_LE(repeats, 3);
}

TEST(CubeSetConfig, FirstShotsFollowTheBoardNumbersInOrder) {
    SetFixture f;
    f.Easy({2, 4});
    f.All({2, 4, 8});
    const CubeTemplate* t = f.set.GetCubeFromNumberList(0, {8, 2, 4});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t, f.set.cubesAll[0]);  // the template of 2 from cubesAll

    // No board number in the easy list: a plain draw from it (anti-repeat off).
    engine::Random::InitState(1);
    for (int i = 0; i < 20; ++i) {
        int n = f.set.GetCubeFromNumberList(1, {64, 128})->number;
        EXPECT_TRUE(n == 2 || n == 4);
    }
}

TEST(CubeSetConfig, MissingNumbersAndEmptyListsAreLoggedNotCrashes) {
    SetFixture f;
    f.All({2});
    engine::LogCapture log;
    EXPECT_EQ(f.set.GetCubeByNumber(1024), nullptr);
    EXPECT_TRUE(log.Contains("Cant find cube with number 1024"));
    EXPECT_EQ(f.set.GetCubeTemplate(0, 0), nullptr);  // empty easy list
    EXPECT_EQ(f.set.GetCubeFromNumberList(0, {2}), nullptr);
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), 3);
}

TEST(MainConfig, LevelQueueRepeatsAndRefusesWhenEmpty) {
    engine::Scene scene;
    auto& cfg = scene.CreateObject("Config").AddComponent<MainConfig>();
    {
        engine::LogCapture log;
        EXPECT_EQ(cfg.GetLevelConfig(0), nullptr);
        EXPECT_TRUE(log.Contains("level queue is empty"));
    }
    cfg.levels.levels.resize(3);
    const int expected[] = {0, 1, 2, 0, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cfg.GetLevelConfig(i), &cfg.levels.levels[expected[i]]);
    EXPECT_EQ(cfg.GetLevelConfig(-1), &cfg.levels.levels[2]);
}

TEST(MainConfig, TheRandomFirstLevelSwitchDrawsTheFirstBoardFromTheWholeQueue) {
    engine::Scene scene;
    auto& cfg = scene.CreateObject("Config").AddComponent<MainConfig>();
    cfg.levels.levels.resize(4);
    for (bool on : {false, true}) {
        GameController::randomFirstLevel = on;
        std::set<const LevelConfig*> firsts;
        for (int i = 0; i < 200; ++i)
            firsts.insert(cfg.GetLevelConfig(0));
        EXPECT_EQ(firsts.size(), on ? 4u : 1u) << (on ? "on" : "off");
        // Only the first level is drawn; the queue goes on in order after it.
        EXPECT_EQ(cfg.GetLevelConfig(1), &cfg.levels.levels[1]);
        EXPECT_EQ(cfg.GetLevelConfig(4), &cfg.levels.levels[0]);
    }
    GameController::randomFirstLevel = false;
}

TEST(CubeLabels, FaceTextShortensFromTenThousand) {
    const struct {
        int number;
        const char* text;
    } cases[] = {{2, "2"}, {8192, "8192"}, {16384, "16k"}, {262144, "256k"}, {524288, "512k"}};
    for (const auto& c : cases)
        EXPECT_EQ(CubeLabels::GetCubeText(c.number), c.text);
}

TEST(StableShuffle, KeyedShuffleIsFixedPerKey) {
    EXPECT_EQ(StableShuffle::GetNewIndex(1, 0, 3), 2);
    EXPECT_EQ(StableShuffle::GetNewIndex(1, 1, 3), 1);
    EXPECT_EQ(StableShuffle::GetNewIndex(1, 2, 3), 1);
    const std::vector<char> abc = {'a', 'b', 'c'};
    EXPECT_EQ(StableShuffle::Shuffle(abc, 1), (std::vector<char>{'c', 'a', 'b'}));
    EXPECT_EQ(abc, (std::vector<char>{'a', 'b', 'c'}));

    // Past the first pass an endless index walks the list in the shuffled order.
    EXPECT_EQ(StableShuffle::GetStableRandomElement(abc, 1), 'b');
    EXPECT_EQ(StableShuffle::GetStableRandomElement(abc, 3), 'c');  // key 1, element 0
    EXPECT_EQ(StableShuffle::GetStableRandomElement(std::vector<char>{}, 5), '\0');

    // A key whose cube overflows 32 bits wraps instead of misbehaving; a negative index
    // from the wrapped sum leaves the element in place.
    const int wrapped = StableShuffle::GetNewIndex(100000, 1, 7);
    EXPECT_GT(wrapped, -7);
    EXPECT_LT(wrapped, 7);
    EXPECT_EQ(StableShuffle::Shuffle(abc, 100000).size(), 3u);
}

}  // namespace
}  // namespace game
