// Event parameters are a fixed-size record holding its own copy of every key and string:
// what a caller passed may be gone by the time a back end writes the event.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Core.h"
#include "game/integration/EventParams.h"

namespace game {
namespace {

TEST(EventParams, KeepTheirOwnTextInOrderAndRefuseDuplicates) {
    EventParams p;
    {
        std::string key = "networkName", value = "a network name past the short-string size";
        EXPECT_TRUE(p.Add(key, value));
        key.assign(key.size(), 'x');
        value.assign(value.size(), 'y');
    }
    EXPECT_TRUE(p.Add("value", 0.25));
    EXPECT_FALSE(p.Add("networkName", 3));
    EXPECT_TRUE(p.Add("flag", "text, not a boolean"));
    const EventParams copy = p;
    p = EventParams{};
    ASSERT_EQ(copy.size(), 3u);
    EXPECT_EQ(copy[0].key, "networkName");
    EXPECT_EQ(std::get<std::string_view>(copy[0].value),
              "a network name past the short-string size");
    EXPECT_EQ(std::get<double>(*copy.Find("value")), 0.25);
    EXPECT_EQ(std::get<std::string_view>(copy[2].value), "text, not a boolean");
    EXPECT_FALSE(copy.Find("missing").has_value());
}

TEST(EventParams, PastTheirSizeCutTextAtACharacterAndLogIt) {
    engine::LogCapture log(false);
    EventParams text;
    ASSERT_TRUE(text.Add("k", std::string(EventParams::kTextBytes - 8, 'a')));
    ASSERT_TRUE(text.Add("u", "aaaaa\xC3\xA9\xC3\xA9"));  // 6 bytes left: a cut inside the é
    EXPECT_EQ(std::get<std::string_view>(*text.Find("u")), "aaaaa");
    EXPECT_TRUE(log.Contains("text cut off"));
    EXPECT_FALSE(text.Add("xy", 1));  // one byte left: the key is dropped, never cut
    EXPECT_EQ(text.size(), 2u);

    EventParams keys;
    for (std::size_t i = 0; i < EventParams::kMaxEntries; ++i)
        ASSERT_TRUE(keys.Add(std::string(1, static_cast<char>('A' + i)), int32_t{1}));
    EXPECT_FALSE(keys.Add("one too many", 1));
    EXPECT_EQ(keys.size(), EventParams::kMaxEntries);
    EXPECT_TRUE(log.Contains("dropped one too many"));
}

}  // namespace
}  // namespace game
