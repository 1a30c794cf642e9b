/*
 * Checks that reading a text table refuses nesting that is too deep and reports a path that is not
 * a regular file, without crashing or waiting. The first test gives strings straight to
 * ReadTextTable, the second goes through TextResources and a temporary content folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "LocaleFixture.h"
#include "game/localisation/TextTableReader.h"

namespace game {
namespace {

using testing::TempContent;

// One element whose "text" is an array nested `depth` deep, two levels below the root.
std::string NestedText(int depth) {
    return R"([{"id": "DEEP", "text": )" + std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']') + "}]";
}

TEST(TextTableReader, DeepNestingIsRefusedBeforeTheTextIsWalked) {
    // The root array and its object already count as two levels, so 30 nested arrays reach the
    // limit of 32 and 31 make 33. The largest depth could exhaust the stack of a reader that
    // recursed before checking.
    const struct {
        int depth;
        bool read;
    } cases[] = {{3, true}, {30, true}, {31, false}, {1000, false}, {100000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        engine::LogCapture log;
        std::vector<LocaleData> entries;
        EXPECT_EQ(ReadTextTable(NestedText(c.depth), "text_XX.json", entries), c.read);
        if (c.read) {
            ASSERT_EQ(entries.size(), 1u);
            // A text that is no string is kept as its JSON source.
            EXPECT_EQ(entries[0].Text(), std::string(static_cast<std::size_t>(c.depth), '[') +
                                             std::string(static_cast<std::size_t>(c.depth), ']'));
        } else {
            EXPECT_TRUE(entries.empty());
            EXPECT_TRUE(log.Contains("text_XX.json nests deeper than 32 levels"));
        }
    }
    // Brackets inside strings are text, not nesting.
    std::vector<LocaleData> entries;
    const std::string brackets(5000, '[');
    // The escaped quote must not end the string, or the bracket after it would count as nesting.
    EXPECT_TRUE(ReadTextTable(R"([{"id": "B", "text": ")" + brackets + R"(\"["}])", "t", entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Text(), brackets + "\"[");
}

TEST(TextTableReader, ATableThatIsNoRegularFileIsMalformedNotWaitedFor) {
    TempContent content("fifo");
    // Nothing writes to the FIFO: opening it for reading the usual way would wait for ever.
    ASSERT_EQ(::mkfifo((content.root / "Localization" / "text_DE.json").c_str(), 0600), 0);
    engine::LogCapture log;
    // The root is shared by the whole process, so the shipped one is put back at the end.
    TextResources::SetContentRoot(content.root.string());
    std::vector<LocaleData> entries;
    EXPECT_EQ(TextResources::Load("Localization/text_DE", entries), TextTableLoad::Malformed);
    EXPECT_TRUE(log.Contains("text_DE.json is not a regular file"));
    EXPECT_EQ(TextResources::Load("Localization/text_FR", entries), TextTableLoad::Missing);
    TextResources::SetContentRoot(TWOFOLD_CONTENT_DIR);
}

}  // namespace
}  // namespace game
