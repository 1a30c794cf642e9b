#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/QualityGovernor.h"

namespace {

using engine::QualityGovernor;
using engine::QualityLevel;

TEST(QualityGovernor, LadderStepsSamplesDownThenTurnsShadowsOff) {
    using Ladder = std::vector<QualityLevel>;
    EXPECT_EQ(QualityGovernor::LadderFrom(4),
              (Ladder{{4, true}, {2, true}, {0, true}, {0, false}}));
    EXPECT_EQ(QualityGovernor::LadderFrom(2), (Ladder{{2, true}, {0, true}, {0, false}}));
    EXPECT_EQ(QualityGovernor::LadderFrom(0), (Ladder{{0, true}, {0, false}}));
}

// Frame times in milliseconds, run through a governor with a 20 ms budget, a window of 10
// frames and 5 settling frames: the level after each stretch.
TEST(QualityGovernor, StepsDownOneLevelPerSlowWindowAndNeverBackUp) {
    struct Stretch {
        double ms;
        int frames;
        std::size_t level;  // after the stretch
    };
    struct Case {
        std::string name;
        std::vector<Stretch> stretches;
    };
    const std::vector<Case> cases = {
        {"fast frames stay at the best level", {{10, 1000, 0}}},
        {"frames at the budget are not too slow", {{20, 1000, 0}}},
        // Settling (5) plus one window (10): a slow start alone costs nothing.
        {"a slow start settles first", {{500, 5, 0}, {10, 100, 0}}},
        {"slow frames step down after one window", {{30, 14, 0}, {30, 1, 1}}},
        {"each step waits for its own settling and window",
         {{30, 15, 1}, {30, 14, 1}, {30, 1, 2}, {30, 15, 3}}},
        {"the lowest level is the floor", {{30, 1000, 3}}},
        {"a level that holds the budget is kept", {{30, 15, 1}, {15, 1000, 1}}},
        {"no recovery after a long good stretch", {{30, 30, 2}, {5, 100000, 2}}},
        // The median, not the mean: a few stalls in a window are not a slow device.
        {"spikes under half the window are ignored", {{10, 6, 0}, {400, 4, 0}, {10, 100, 0}}},
        {"a window mostly slow steps down", {{10, 5, 0}, {10, 4, 0}, {40, 6, 1}}},
    };
    for (const Case& c : cases) {
        QualityGovernor g(QualityGovernor::LadderFrom(4), {0.020, 10, 5});
        int changes = 0;
        for (const Stretch& s : c.stretches) {
            for (int i = 0; i < s.frames; ++i)
                changes += g.AddFrame(s.ms / 1000) ? 1 : 0;
            EXPECT_EQ(g.level(), s.level) << c.name;
        }
        // Each change is reported once, on the frame that made it.
        EXPECT_EQ(static_cast<std::size_t>(changes), g.level()) << c.name;
    }
}

TEST(QualityGovernor, ReportsTheMedianThatMadeTheChange) {
    QualityGovernor g(QualityGovernor::LadderFrom(4), {0.020, 3, 0});
    EXPECT_FALSE(g.AddFrame(0.025));
    EXPECT_FALSE(g.AddFrame(0.100));
    EXPECT_TRUE(g.AddFrame(0.030));
    EXPECT_DOUBLE_EQ(g.lastMedian(), 0.030);
    EXPECT_EQ(g.current(), (QualityLevel{2, true}));
}

}  // namespace
