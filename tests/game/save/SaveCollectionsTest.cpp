#include <gtest/gtest.h>

#include "game/save/HashPrimes.h"
#include "game/save/SaveDictionary.h"
#include "game/save/SaveList.h"
#include "game/save/StringHashSet.h"

namespace game {
namespace {

// Capacities and counters grow as the files' writer grows its own, so that the state the
// game writes matches what that writer would have written.
TEST(SaveCollectionsTest, ListCapacityDoublesFromFour) {
    SaveList<int> list;
    const int expected[] = {4, 4, 4, 4, 8, 8, 8, 8, 16};
    for (int i = 0; i < 9; ++i) {
        list.Add(i);
        EXPECT_EQ(list.capacity(), expected[i]) << i;
    }
    EXPECT_EQ(list.version(), 9);
}

TEST(SaveCollectionsTest, HashSizesFollowThePrimeTable) {
    SaveDictionary<int32_t, bool> d;
    EXPECT_EQ(d.hashSize(), 0);
    const struct {
        int count, hashSize;
    } steps[] = {{1, 3}, {3, 3}, {4, 7}, {7, 7}, {8, 17}, {17, 17}, {18, 37}, {38, 89}};
    int added = 0;
    for (const auto& step : steps) {
        while (added < step.count)
            d.Add(added++, false);
        EXPECT_EQ(d.hashSize(), step.hashSize) << step.count;
    }
    EXPECT_EQ(HashPrimeAtLeast(7199370), 7199371);  // past the table: next prime the same way
    EXPECT_EQ(HashExpandedSize(431), 919);
}

TEST(SaveCollectionsTest, DictionaryCountsEveryChangeAndReusesFreedPlaces) {
    SaveDictionary<std::string, int32_t> d;
    d.Set("a", 1);
    d.Set("a", 1);  // an overwrite with the same value still counts
    d.Add("b", 2);
    d.Add("c", 3);
    EXPECT_FALSE(d.Add("c", 4));
    EXPECT_TRUE(d.Remove("a"));
    EXPECT_FALSE(d.Remove("a"));
    d.Add("d", 4);  // takes the place "a" left
    EXPECT_EQ(d.version(), 6);
    std::vector<std::string> order;
    for (const auto& entry : d)
        order.push_back(entry.key);
    EXPECT_EQ(order, (std::vector<std::string>{"d", "b", "c"}));
    EXPECT_EQ(*d.Find("c"), 3);
    EXPECT_EQ(d.Find("a"), nullptr);
}

TEST(SaveCollectionsTest, HashSetCountsInsertsAndRestartsWhenEmptied) {
    StringHashSet set;
    EXPECT_TRUE(set.Add("x"));
    EXPECT_FALSE(set.Add("x"));
    set.Add("y");
    set.Add("z");
    set.Add("w");
    EXPECT_EQ(set.capacity(), 7);
    set.Remove("y");
    set.Add("v");
    EXPECT_EQ(set.Elements(), (std::vector<std::string>{"x", "v", "z", "w"}));
    for (const char* item : {"x", "v", "z", "w"})
        set.Remove(item);
    set.Add("u");
    EXPECT_EQ(set.Elements(), (std::vector<std::string>{"u"}));
    EXPECT_EQ(set.version(), 11);
    EXPECT_EQ(set.capacity(), 7);
}

}  // namespace
}  // namespace game
