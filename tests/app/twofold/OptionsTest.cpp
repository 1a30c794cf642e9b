/*
 * Parses small command lines and checks which of them make a scripted run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/twofold/Options.h"

namespace {

// Runs that end by themselves are not held up by the focus; a player's run is.
TEST(TwofoldOptions, RunsBoundByFramesShotsOrAScreenshotAreScripted) {
    // A limit of 0 frames still counts as a limit, so it must not read as "not given".
    const struct {
        std::vector<const char*> args;
        bool scripted;
    } cases[] = {
        {{}, false},
        {{"--autoplay"}, false},
        {{"--window", "360x640", "--seed", "3"}, false},
        {{"--frames", "0"}, true},
        {{"--frames", "120"}, true},
        {{"--autoplay", "--shots", "5"}, true},
        {{"--screenshot", "out.png"}, true},
    };
    for (const auto& c : cases) {
        // The program's name goes first, as in main, and each case parses into fresh Options so
        // nothing carries over.
        std::vector<const char*> argv{"twofold"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        app::Options opt;
        std::string error;
        ASSERT_TRUE(app::ParseOptions(static_cast<int>(argv.size()), argv.data(), opt, error))
            << error;
        EXPECT_EQ(opt.Scripted(), c.scripted) << argv.size();
    }
}

}  // namespace
