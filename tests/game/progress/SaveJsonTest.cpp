/*
 * Checks the text form of save records in both directions: how single floats are printed, and how
 * JSON is parsed into a record of a named class. The parser gets a class name, the text, a record
 * to fill and an error string; the tests look at its result first and only then take the typed
 * record out of the variant or search the error for a telling part. Besides field values, the JSON
 * can carry the inner counters of a collection, which have to fit its contents.
 */
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "game/progress/SaveCodec.h"
#include "game/progress/SaveJson.h"

namespace game {
namespace {

// Nine digits are used where seven would read back as another float. 123456792 at seven digits is
// 1.234568E+08, which is the next float up, 123456800; 2.44999981 would likewise turn into 2.45.
// 1.5 needs no more than the short form.
TEST(SaveJsonTest, FloatsPrintAsTheShortestOfSevenOrNineDigits) {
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

TEST(SaveJsonTest, SpecialFloatsAndNegativeZeroSurviveJson) {
    const char* json = R"({"class": "GameData", "fields": {"rateUsTimestamp": "NaN",
        "timeOnLevel": -0}})";
    SaveRecord record;
    std::string error;
    ASSERT_TRUE(ParseSaveRecordJson("GameData", json, record, error)) << error;
    const GameData& d = std::get<GameData>(record);
    // The bits are compared because NaN is unequal to itself and -0.0f equals 0.0f. A NaN read
    // from text must come out with its sign bit set, and a bare -0 must not lose its sign by
    // passing through an integer.
    EXPECT_EQ(std::bit_cast<uint32_t>(d.rateUsTimestamp), 0xFFC00000u);
    EXPECT_EQ(std::bit_cast<uint32_t>(d.timeOnLevel), 0x80000000u);
    EXPECT_TRUE(d.settingsMusic);  // a field left out keeps the new record's value
}

// Without a "collections" entry a collection is made by plain adds; with one it must be able
// to carry exactly the state given.
TEST(SaveJsonTest, CollectionStateIsBuiltOrRefused) {
    // An empty dictionary with version 4 and hashSize 3 is accepted, as a dictionary can have held
    // entries and lost them, but one entry cannot sit in a table of size 0. 2147483648 is one more
    // than an int32 holds, and \xC3 opens a two-byte UTF-8 character that the closing quote cuts
    // off.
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
            // The error is matched by a part of its text, so the wording around it may change.
            EXPECT_NE(error.find(c.error), std::string::npos) << c.json << ": " << error;
        }
    }
}

TEST(SaveJsonTest, PlainAddsGiveTheWritersCounters) {
    SaveRecord record;
    std::string error;
    ASSERT_TRUE(ParseSaveRecordJson(
        "LevelData",
        R"({"fields": {"cubes": [{"number": 2}, {"number": 4}, {"number": 8}, {"number": 16}, {"number": 32}]}})",
        record, error))
        << error;
    const LevelData& d = std::get<LevelData>(record);
    // Five items are the fewest that outgrow the first capacity of 4, which doubles to 8. The
    // version rises by one per add, and a dictionary that the JSON leaves out has no table yet.
    EXPECT_EQ(d.cubes.capacity(), 8);
    EXPECT_EQ(d.cubes.version(), 5);
    EXPECT_EQ(d.shopSelectedItems.hashSize(), 0);
}

}  // namespace
}  // namespace game
