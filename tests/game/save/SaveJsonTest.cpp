/*
 * Pins the JSON form of save records: how floats are printed, which texts become a record and
 * which are refused with what message. The table tests hand a class name and a JSON text to
 * ParseSaveRecordJson, which fills either a record or an error string. Errors are matched by a
 * part of the message, so the wording around that part may change. Accepted texts are checked
 * through the record they give or through its dump.
 */
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "game/save/SaveCodec.h"
#include "game/save/SaveJson.h"

namespace game {
namespace {

// A name that matches none of the three comparisons gives ShopData. "Shop.ShopData" gets there
// that way, and so would a misspelt name.
SaveRecord NewRecord(std::string_view className) {
    if (className == "GameData") return GameData();
    if (className == "LevelData") return LevelData();
    if (className == "AnalyticsData") return AnalyticsData();
    return ShopData();
}

TEST(SaveJsonTest, FloatsPrintAsTheShortestOfSevenOrNineDigits) {
    // Seven digits are enough only if they read back as the same float. 2.44999981f to seven
    // digits is 2.45, which parses to the next float up, so nine digits are expected; 1.5f keeps
    // its short form.
    const struct {
        float value;
        const char* text;
    } cases[] = {{1.5f, "1.5"},
                 {0.707106769f, "0.707106769"},
                 {1e-7f, "1E-07"},
                 {-0.0f, "-0"},
                 {0.0f, "0"},
                 {2.44999981f, "2.44999981"},
                 {123456792.0f, "123456792"},
                 {3e38f, "3E+38"},
                 {std::numeric_limits<float>::quiet_NaN(), "NaN"},
                 {-std::numeric_limits<float>::infinity(), "-Infinity"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatSaveFloat(c.value), c.text);
}

TEST(SaveJsonTest, NegativeZeroSurvivesJsonAndLeftOutFieldsKeepTheirDefaults) {
    const char* json = R"({"class": "GameData", "fields": {"timeOnLevel": -0}})";
    SaveRecord record;
    std::string error;
    ASSERT_TRUE(ParseSaveRecordJson("GameData", json, record, error)) << error;
    const GameData& d = std::get<GameData>(record);
    // -0.0f == 0.0f is true, so only the bits tell them apart: the sign bit alone is 0x80000000.
    EXPECT_EQ(std::bit_cast<uint32_t>(d.timeOnLevel), 0x80000000u);
    EXPECT_TRUE(d.settingsMusic);
    // The same record is parsed into on each round, so whatever the previous class left there must
    // be replaced entirely. "{}" names neither class nor fields, which leaves all values to the
    // defaults.
    for (const char* className : {"GameData", "LevelData", "AnalyticsData", "Shop.ShopData"}) {
        ASSERT_TRUE(ParseSaveRecordJson(className, "{}", record, error)) << error;
        EXPECT_EQ(DumpSaveRecordJson(record), DumpSaveRecordJson(NewRecord(className)));
    }
}

// What twofold-save encode is handed from outside: refused with the field named, before any
// record or allocation is made from it.
TEST(SaveJsonTest, HostileValuesAreRefusedNamingTheField) {
    // 1e39 lies above the largest float, about 3.4e38, and -1e-50 is nearer to zero than the
    // smallest subnormal, about 1.4e-45. "Board" and "1" differ as JSON keys but name the same
    // page, so that clash shows only once keys are converted, unlike "level" given twice.
    const struct {
        const char* className;
        const char* json;
        const char* error;
    } cases[] = {
        {"GameData", R"({"fields": {"timeOnLevel": 1e39}})",
         "timeOnLevel: 1e39 is out of a float's range"},
        {"GameData", R"({"fields": {"rateUsTimestamp": "NaN"}})",
         "rateUsTimestamp: NaN is not a finite number"},
        {"GameData", R"({"fields": {"timeOnLevel": "-Infinity"}})",
         "timeOnLevel: -Infinity is not a finite"},
        {"LevelData", R"({"fields": {"cubes": [{"number": 2}, {"vx": "Infinity"}]}})",
         "cubes[1].vx: Infinity is not a finite"},
        {"LevelData", R"({"fields": {"cubes": [{"number": 2, "rz": -1e-50}]}})",
         "cubes[0].rz: -1e-50 is out of a float's range"},
        {"LevelData",
         R"({"fields": {"cubes": []}, "collections": {"cubes": {"capacity": 2147483647, "version": 0}}})",
         "cubes: capacity 2147483647 is more than a save file can hold"},
        {"GameData", R"({"fields": {"level": 1, "level": 2}})", "duplicate key \"level\""},
        {"LevelData", R"({"fields": {"cubes": [{"x": 1, "x": 1}]}})", "duplicate key \"x\""},
        {"AnalyticsData", R"({"fields": {"_adsWatched": {"70": true, "70": false}}})",
         "duplicate key \"70\""},
        {"Shop.ShopData", R"({"fields": {"_selectedItems": {"Board": "a", "1": "b"}}})",
         "_selectedItems: key 1 twice"},
        {"Shop.ShopData", R"({"fields": {"_boughtItems": ["a", "a"]}})", "_boughtItems: a twice"},
        {"GameData", R"({"fields": {"level": 1}, "fields": {}})", "duplicate key \"fields\""},
    };
    for (const auto& c : cases) {
        // Both are new for each case, so a message left by an earlier one cannot satisfy a later
        // check.
        SaveRecord record;
        std::string error;
        EXPECT_FALSE(ParseSaveRecordJson(c.className, c.json, record, error)) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << ": " << error;
    }
}

// Without a "collections" entry a collection is made by plain adds; with one it must be able
// to carry exactly the state given.
TEST(SaveJsonTest, CollectionStateIsBuiltOrRefused) {
    // A dictionary entry needs a bucket, so one entry with hashSize 0 is refused, while hashSize 3
    // with no entries is a state a used dictionary can have. In the last case \xC3 opens a
    // two-byte UTF-8 sequence that the closing quote cuts short; that text is an ordinary literal
    // because a raw string would keep the escape as typed.
    const struct {
        const char* className;
        const char* json;
        const char* error;  // empty: accepted
    } cases[] = {
        {"Shop.ShopData", R"({"fields": {"_itemAdsWatched": {"a": 1, "b": 2, "c": 3, "d": 4}}})",
         ""},
        {"Shop.ShopData",
         R"({"fields": {"_itemAdsWatched": {}}, "collections": {"_itemAdsWatched": {"version": 4, "hashSize": 3}}})",
         ""},
        {"Shop.ShopData",
         R"({"fields": {"_itemAdsWatched": {"a": 1}}, "collections": {"_itemAdsWatched": {"version": 1, "hashSize": 0}}})",
         "cannot hold 1 entries with hashSize 0"},
        {"Shop.ShopData",
         R"({"fields": {"_boughtItems": ["a", "b"]}, "collections": {"_boughtItems": {"version": 2, "capacity": 1}}})",
         "cannot hold 2 items with capacity 1"},
        {"LevelData",
         R"({"fields": {"cubes": [{"number": 2}, {"number": 4}]}, "collections": {"cubes": {"capacity": 1, "version": 2}}})",
         "capacity below"},
        {"Shop.ShopData",
         R"({"fields": {"_boughtItems": null}, "collections": {"_boughtItems": {"version": 0, "capacity": 0}}})",
         "holds no collection"},
        {"GameData", R"({"fields": {"level": 2147483648}})", "32-bit integer"},
        {"GameData", R"({"fields": {"levle": 1}})", "unknown field levle"},
        {"GameData", R"({"class": "LevelData", "fields": {}})", "another class"},
        {"Player", R"({})", "unknown record class"},
        {"GameData", R"({"fields": {"level": 1,}})", "expected a member name"},
        {"Shop.ShopData", "{\"fields\": {\"_boughtItems\": [\"\xC3\"]}}", "not UTF-8"},
    };
    for (const auto& c : cases) {
        SaveRecord record;
        std::string error;
        bool ok = ParseSaveRecordJson(c.className, c.json, record, error);
        if (*c.error == 0) {
            EXPECT_TRUE(ok) << c.json << ": " << error;
        } else {
            EXPECT_FALSE(ok) << c.json;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.json << ": " << error;
        }
    }
}

// Five adds count the version up to 5, and the fifth cube no longer fits a capacity of 4, which
// doubles to 8. A collection the JSON leaves out keeps its initial hashSize of 0.
TEST(SaveJsonTest, PlainAddsGiveTheWritersCounters) {
    SaveRecord record;
    std::string error;
    ASSERT_TRUE(ParseSaveRecordJson(
        "LevelData",
        R"({"fields": {"cubes": [{"number": 2}, {"number": 4}, {"number": 8}, {"number": 16}, {"number": 32}]}})",
        record, error))
        << error;
    const LevelData& d = std::get<LevelData>(record);
    EXPECT_EQ(d.cubes.capacity(), 8);
    EXPECT_EQ(d.cubes.version(), 5);
    EXPECT_EQ(d.shopSelectedItems.hashSize(), 0);
}

}  // namespace
}  // namespace game
