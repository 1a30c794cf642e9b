/*
 * Opens a leaderboard over stored files that are damaged in different ways, reports one score and
 * checks what was set aside and what the new table holds. Each case has its own directory, and its
 * file is written before the service is built, because construction reads it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Core.h"
#include "game/integration/LeaderboardService.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestDirectory.h"

namespace game {
namespace {

// A table that does not read is kept as leaderboard.json.bad, so the next score, which writes
// a fresh table, does not destroy it; a good table stays where it is.
TEST(Leaderboard, AFileThatDoesNotReadIsKeptAsideBeforeTheNextScore) {
    // A file is bad only when it fails as a whole. In the last case the odd entry 7 is dropped and
    // the score 5 stays.
    const struct {
        const char* what;
        std::string text;
        bool bad;
    } cases[] = {
        {"not JSON", "[{\"score\": 5, \"time\": 1", true},
        {"not a list", "{\"score\": 5}", true},
        {"nested too deep", "[[[[[1]]]]]", true},
        {"a list with an odd entry", "[{\"score\": 5, \"time\": 1}, 7]", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::test::TestDirectory dir("leaderboard");
        const std::string path = dir.File("leaderboard.json");
        std::ofstream(path) << c.text;
        engine::LogCapture log;
        LeaderboardService board(dir.path(), true);
        EXPECT_EQ(log.Contains("moved it to " + path + ".bad"), c.bad);
        EXPECT_EQ(board.entries().size(), c.bad ? 0u : 1u);
        // The sign-in comes before the report, which is then stored within the call.
        board.Authenticate({});
        bool stored = false;
        board.ReportScore(40, "all_time", [&](bool ok) { stored = ok; });
        EXPECT_TRUE(stored);
        if (c.bad) {
            EXPECT_EQ(engine::test::ReadAll(path + ".bad"), c.text);
        } else {
            EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
        }
        std::vector<LeaderboardService::Entry> table;
        ASSERT_TRUE(LeaderboardService::ParseTable(engine::test::ReadAll(path), table));
        // A bad file leaves 40 alone in the table; the good one holds 40 and 5, with 40 in front.
        ASSERT_EQ(table.size(), c.bad ? 1u : 2u);
        EXPECT_EQ(table[0].score, 40);
    }
}

}  // namespace
}  // namespace game
