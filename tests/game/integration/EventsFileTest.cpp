// The events file's lines are written by hand: each must parse back as JSON holding the event
// as sent, whatever its strings and numbers, and the file must rotate past its size.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Core.h"
#include "game/integration/EventsFile.h"
#include "tests/support/Fifo.h"
#include "tests/support/TestDirectory.h"

namespace game {
namespace {

using nlohmann::json;

// A full JSON parser judges the handwritten lines. The event's name holds quotes and the second
// key a control character, so escaping is checked in names and keys as well as in values.
TEST(EventsFile, LinesParseBackAsTheEventsSent) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        AnalyticsValue value;
        json expected;
    };
    // In the broken sequence, 0xff cannot start a character and 0xc3 lacks its continuation byte,
    // so each becomes U+FFFD, while the z after them is kept. JSON has no infinity or NaN, hence
    // null for both.
    const Case cases[] = {
        {"plain text", std::string_view("USD"), "USD"},
        {"quotes, backslash, controls", std::string_view("a\"b\\c\n\t\x01\x7f"),
         "a\"b\\c\n\t\x01\x7f"},
        {"UTF-8 kept", std::string_view("Größe 得分"), "Größe 得分"},
        {"a broken sequence replaced", std::string_view("a\xff\xc3z"),
         "a\xEF\xBF\xBD\xEF\xBF\xBDz"},
        {"integer", int32_t{-2147483647 - 1}, -2147483648},
        {"bool", true, true},
        {"null", std::monostate{}, nullptr},
        {"whole double stays a float", 3.0, 3.0},
        {"shortest double", 0.1, 0.1},
        {"tiny double", 1.5e-9, 1.5e-9},
        {"infinity is null", inf, nullptr},
        {"NaN is null", std::nan(""), nullptr},
    };
    for (const Case& c : cases) {
        RecordedEvent e{1712345678.25, "metrics", 7, "ad_\"revenue\"", {}};
        e.params.Add("p", c.value);
        e.params.Add("k\x02", int32_t{1});
        const json line = json::parse(EventsFile::ToJsonLine(e));
        EXPECT_EQ(line["time"].get<double>(), 1712345678.25) << c.what;
        EXPECT_EQ(line["backend"], "metrics") << c.what;
        EXPECT_EQ(line["session"], 7) << c.what;
        EXPECT_EQ(line["name"], "ad_\"revenue\"") << c.what;
        EXPECT_EQ(line["params"]["p"], c.expected) << c.what;
        // The parser's comparison treats 3 and 3.0 as equal, so the check above would pass even if
        // a double were written without its decimal part.
        EXPECT_EQ(line["params"]["p"].is_number_float(), c.expected.is_number_float()) << c.what;
        EXPECT_EQ(line["params"]["k\x02"], 1) << c.what;
        EXPECT_EQ(line["params"].size(), 2u) << c.what;
    }
}

TEST(EventsFile, AppendsLinesMakesItsFolderAndRotatesPastItsSize) {
    engine::test::TestDirectory dir("events");
    EventsFile file(dir.path(), 300);
    RecordedEvent e{1.5, "analytics", 0, "level_start", {}};
    e.params.Add("level", int32_t{3});
    const std::string line = EventsFile::ToJsonLine(e) + "\n";
    // Guards the test's own premise: two lines must fit in 300 bytes, or the file would rotate
    // before the step that is meant to cause it.
    ASSERT_LT(line.size() * 2, 300u);
    ASSERT_TRUE(file.Append(e));
    ASSERT_TRUE(file.Append(std::vector<RecordedEvent>{e}));
    // Binary mode keeps line endings untouched, so the contents compare byte for byte.
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(read(file.path()), line + line);
    // More than fits moves the full file aside before writing.
    ASSERT_TRUE(file.Append(std::vector<RecordedEvent>(10, e)));
    EXPECT_EQ(read(file.path() + ".1"), line + line);
    // The batch goes whole into the new file, although ten lines are more than the size limit on
    // their own.
    EXPECT_EQ(std::filesystem::file_size(file.path()), line.size() * 10);
}

// Opening a FIFO for writing normally blocks until a reader appears, which would hang the game, so
// Append has to return at once with false.
TEST(EventsFile, AFifoInThePlaceOfTheFileIsRefusedAtOnceAndLoggedOnce) {
    engine::test::TestDirectory dir("eventsfifo");
    // The FIFO is made before any Append, so the folder that Append would create must already be
    // there.
    std::filesystem::create_directory(dir / "analytics");
    EventsFile file(dir.path(), 1 << 20);
    ASSERT_TRUE(engine::test::MakeFifo(file.path()));
    const RecordedEvent e{1.5, "analytics", 0, "level_start", {}};
    engine::LogCapture log;
    // Starts as true so that the test also fails if the lambda never gets to run.
    bool written = true;
    EXPECT_TRUE(engine::test::ReturnsWithoutWaitingOn(file.path(), [&] {
        written = file.Append(e);
        // Append stands on the left of the || so that the second attempt is made whatever the
        // first returned; a success in either leaves written true. Two failures must still give
        // one log line.
        written = file.Append(e) || written;
    }));
    EXPECT_FALSE(written);
    EXPECT_EQ(log.Count("cannot write the events file"), 1);
    EXPECT_TRUE(log.Contains(file.path()));
}

}  // namespace
}  // namespace game
