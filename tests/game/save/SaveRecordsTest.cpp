/*
 * Checks the save records by themselves and through the binary codec: the values a new record
 * starts with, the collections made on first access, the log output, and equality after encoding
 * and decoding. The accessors of AnalyticsData change the record by creating what is null, so the
 * order of dumps and accesses matters. Golden files supply stored records, and the last test
 * builds its own with awkward numbers and collection states.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "game/save/SaveCodec.h"
#include "game/save/SaveJson.h"
#include "tests/game/save/SaveTestFiles.h"

namespace game {
namespace {

TEST(SaveRecordsTest, NewGameDataHasTheSettingsOnAndAllElseZero) {
    // The values are matched to fields by position, so reordering the fields of GameData changes
    // what this list means.
    EXPECT_EQ(GameData(), (GameData{0, 0, 0, 0, false, 0.0f, true, true, true, 0, 0, false, false,
                                    false, 0, false, false, 0.0f}));
}

TEST(SaveRecordsTest, AnalyticsCollectionsAreCreatedOnFirstAccess) {
    AnalyticsData d;
    // Dumped before any accessor runs, since the calls below create both collections and the dump
    // would no longer show null.
    std::string fresh = DumpSaveRecordJson(d);
    EXPECT_NE(fresh.find("\"_achievedNumbers\": null"), std::string::npos) << fresh;
    EXPECT_NE(fresh.find("\"_adsWatched\": null"), std::string::npos) << fresh;
    EXPECT_EQ(d.achievedNumbers(), std::vector<bool>(9, false));
    std::vector<int32_t> keys;
    for (const auto& entry : d.adsWatched()) {
        keys.push_back(entry.key);
        EXPECT_FALSE(entry.value);
    }
    EXPECT_EQ(keys, (std::vector<int32_t>{70, 100, 140, 220, 300, 550}));
}

// A stored record whose collections are null gets them made on first access, and a stored
// dictionary is used as stored.
TEST(SaveRecordsTest, StoredNullCollectionsAreMadeLaterAndStoredOnesKept) {
    SaveCodec codec;
    SaveRecord record;
    std::string error;
    ASSERT_TRUE(codec.Decode(test::ReadGoldenBytes("analytics_new"), record, error)) << error;
    auto& fresh = std::get<AnalyticsData>(record);
    EXPECT_EQ(fresh.adsWatched().Count(), 6);
    EXPECT_EQ(fresh.achievedNumbers().size(), 9u);

    // fresh refers into record, which this decode fills anew, so it must not be used from here on.
    ASSERT_TRUE(codec.Decode(test::ReadGoldenBytes("analytics_used"), record, error)) << error;
    auto& used = std::get<AnalyticsData>(record);
    EXPECT_TRUE(*used.adsWatched().Find(70));
    // The stored version shows that the accessor did not build a new dictionary.
    EXPECT_EQ(used.adsWatched().version(), 8);
    EXPECT_TRUE(used.achievedNumbers()[4]);
}

TEST(SaveRecordsTest, ShopCollectionsStartWithTheDefaultSelections) {
    ShopData d;
    std::vector<std::pair<Page, std::string>> selected;
    for (const auto& entry : d.SelectedItems())
        selected.emplace_back(entry.key, entry.value);
    EXPECT_EQ(selected,
              (std::vector<std::pair<Page, std::string>>{
                  {Page::Background, "background"}, {Page::Board, "board"}, {Page::Set, "set"}}));
    EXPECT_EQ(d.BoughtItems().Count(), 0);
    EXPECT_EQ(d.ItemAdsWatched().Count(), 0);
}

TEST(SaveRecordsTest, AnalyticsLogWritesOneLinePerMilestone) {
    AnalyticsData d;
    // Index i stands for cube 2048 << i: 1 is 4096, and 8, the last of nine, is 524288.
    d.achievedNumbers()[1] = true;
    engine::LogCapture capture;
    d.Log();
    EXPECT_EQ(capture.Lines().size(), 9u);
    EXPECT_TRUE(capture.Contains("cube2048 = False"));
    EXPECT_TRUE(capture.Contains("cube4096 = True"));
    EXPECT_TRUE(capture.Contains("cube524288 = False"));
}

// Every record the game can make reads back equal, and on the direct path.
TEST(SaveRecordsTest, RecordsReadBackEqualFieldByField) {
    GameData g;
    g.level = -5;
    g.rateUsTimestamp = -0.0f;
    g.timeOnLevel = 1e-40f;  // subnormal
    g.inited = true;
    LevelData l;
    l.cubes.Add({2048, 1, 2, 3, 0, 0, 0, 1, -0.5f, 0, 0, 0, 9, 0});
    l.savedCubeNumber = 8;
    LevelData crowded;  // 600 cubes in 1024 slots: a null run past 255
    // Doubling reaches 1024 slots at the 513th cube, which leaves 1024 - 600 = 424 empty. The
    // numbers run from 2 to 2 << 16 = 131072 and then repeat.
    for (int i = 0; i < 600; ++i)
        crowded.cubes.Add({2 << (i % 17), float(i), 0.5f});
    AnalyticsData a;
    a.achievedNumbers().assign(12, true);  // a stored array may be longer than nine
    a.adsWatched().Set(100, true);
    a.adsWatched().Remove(70);
    a.adsWatched().Add(5, true);
    ShopData s;
    s.BoughtItems().Add("é✓");
    s.ItemAdsWatched().Set("set_neon", 2);
    // Adding and removing leaves a dictionary that is empty but has been used, a different state
    // from one never touched.
    s.ItemAdsWatched().Remove("set_neon");
    ShopData busy;  // shared strings, grown tables, freed places reused
    for (int i = 0; i < 9; ++i) {
        busy.BoughtItems().Add("item" + std::to_string(i));
        busy.ItemAdsWatched().Set("item" + std::to_string(i), i);
    }
    busy.BoughtItems().Remove("item3");
    busy.ItemAdsWatched().Remove("item5");
    // Comes after the removal of item5 so that "board" takes the freed place; the gap item3 left
    // in the other collection stays open.
    busy.ItemAdsWatched().Add("board", 1);
    // "item1" is now a value here, an entry of BoughtItems and a key of ItemAdsWatched, so one
    // text is reached from three collections.
    busy.SelectedItems().Set(Page::Board, "item1");
    for (const SaveRecord& original : {SaveRecord(g), SaveRecord(l), SaveRecord(crowded),
                                       SaveRecord(a), SaveRecord(s), SaveRecord(busy)}) {
        SaveCodec codec;
        std::vector<uint8_t> bytes;
        codec.Encode(original, bytes);
        SaveRecord back;
        std::string error;
        ASSERT_TRUE(codec.Decode(bytes, back, error)) << error;
        // Asks about the decode just made, so no other decode may come between.
        EXPECT_TRUE(codec.lastDecodeWasDirect()) << SaveRecordClassName(original);
        EXPECT_TRUE(back == original) << SaveRecordClassName(original);
    }
}

}  // namespace
}  // namespace game
