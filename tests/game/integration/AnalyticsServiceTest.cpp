/*
 * Drives an AnalyticsService inside a test scene and checks what comes out at two ends: the
 * captured log lines and the events that the metrics back end buffers or writes to the events
 * file. The main fixture runs the service, flushes what start-up buffered, deletes the file and
 * clears the log, so a test body sees just what it caused itself. Rewarded watch reports are held
 * back for a second, so their test has to run frames. The adapter cases make one call, flush the
 * buffer and read the file back. Their tables state the event name, the key order and whether the
 * event leaves at once.
 */
#include <functional>

#include "game/integration/AnalyticsService.h"
#include "game/integration/AttributionAdapter.h"
#include "game/integration/IntegrationSettings.h"
#include "game/integration/MetricsAdapter.h"
#include "tests/game/integration/IntegrationFixture.h"

namespace inttest {
namespace {

struct AnalyticsFixture : SceneFixture {
    AnalyticsService* service = nullptr;
    IntegrationSettings settings;

    AnalyticsFixture() {
        service = &scene.CreateObject("Analytics").AddComponent<AnalyticsService>();
        // An unusual number, so that finding 42 in the attribution back end proves it came from
        // these settings.
        settings.attributionSessionTimeoutSec = 42;
        service->Run(settings);
        // The order matters. Events buffered while starting are written out first, then the file
        // holding them is deleted, and the log goes last. Deleting the file before the flush would
        // leave start-up events for a test to count.
        metrics.SendEventsBuffer();
        std::filesystem::remove(events.path());
        log.Clear();
    }
};

TEST_F(AnalyticsFixture, RunStartsTheBackEndsAndBuildsTheAdapterListInOrder) {
    EXPECT_TRUE(metrics.activated());
    EXPECT_TRUE(attribution.started());
    EXPECT_EQ(attribution.minTimeBetweenSessions(), 42);
    EXPECT_TRUE(metrics.hasUserProfileId());
    ASSERT_EQ(service->adapters().size(), 2u);
    // Compared by pointer: the list must hold the very components that sit on the service's own
    // object, metrics ahead of attribution.
    EXPECT_EQ(service->adapters()[0], service->GetComponent<MetricsAdapter>());
    EXPECT_EQ(service->adapters()[1], service->GetComponent<AttributionAdapter>());
}

// Built on SceneFixture directly, because AnalyticsFixture would already have called Run.
struct AnalyticsBeforeRun : SceneFixture {};

TEST_F(AnalyticsBeforeRun, CallsAreLoggedAndReachNobody) {
    auto& service = scene.CreateObject("Analytics").AddComponent<AnalyticsService>();
    service.Tutorial("first_shot");
    // The log line is written even though no adapter list exists yet; the empty buffer below shows
    // that the call went no further.
    EXPECT_TRUE(log.Contains("[ANALYTICS] -> Tutorial - step_name: first_shot"));
    EXPECT_EQ(metrics.buffered(), 0u);
}

// ---------------------------------------------------------------------------------------------

struct WatchCall {
    // Seconds after the test's start. Calls must be listed in ascending order, since the loop
    // looks just at the next one due.
    float at;
    // A higher number replaces the pending report; an equal one leaves it as it is.
    int priority;
    const char* result;
};
struct WatchCase {
    const char* what;
    std::vector<WatchCall> calls;
    std::vector<std::pair<float, std::string>> sent;  // time, result
};

// GoogleTest finds this by argument-dependent lookup and prints the description for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const WatchCase& c, std::ostream* os) {
    *os << c.what;
}

struct WatchTest : AnalyticsFixture, ::testing::WithParamInterface<WatchCase> {};

TEST_P(WatchTest, WatchReportsWaitOneSecondAndKeepTheHighestPriority) {
    const WatchCase& c = GetParam();
    std::vector<std::pair<float, std::string>> sent;
    // Index of the first call not made yet. It lives outside the frame loop so that each call is
    // made once.
    std::size_t next = 0;
    const float start = engine::Time::time();
    // Forty frames of 0.1 s cover 4 s, well past the latest expected send at 2.1 s, so a surplus
    // report would be caught too.
    for (int frame = 0; frame < 40; ++frame) {
        const float t = engine::Time::time() - start;
        // The small tolerance absorbs rounding from adding up 0.1f steps. Without it a call due at
        // 0.5 could slip to the next frame when the sum lands just below.
        for (; next < c.calls.size() && c.calls[next].at <= t + 1e-4f; ++next)
            service->VideoAdsWatch("rewarded", "revive", c.calls[next].result,
                                   c.calls[next].priority);
        // The result is read back as the text after the last space of the line, which works while
        // results are single words.
        for (const engine::LogLine& line : log.Lines())
            if (line.text.starts_with("[ANALYTICS] -> sent VideoAdsWatch"))
                sent.emplace_back(t, line.text.substr(line.text.rfind(' ') + 1));
        // Cleared before the frame runs, so a line is collected once and gets the time at which
        // the frame that wrote it ended.
        log.Clear();
        scene.RunFrame(0.1f);
    }
    ASSERT_EQ(sent.size(), c.sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        // Half a frame of tolerance: the send has to fall on the expected frame.
        EXPECT_NEAR(sent[i].first, c.sent[i].first, 0.05f);
        EXPECT_EQ(sent[i].second, c.sent[i].second);
    }
    EXPECT_EQ(metrics.buffered(), c.sent.size());  // one video_ads_watch event per send
}

// In the first case the call at 0.5 has equal priority and is dropped. In the second, the first
// report leaves at 1.0, so the call at 1.1 finds nothing pending and starts a second of its own,
// ending at 2.1. In the third, priority 2 swaps the result but does not restart the wait: it goes
// out at 1.0, not 1.5.
INSTANTIATE_TEST_SUITE_P(Analytics, WatchTest,
                         ::testing::Values(WatchCase{"two within a second: the first",
                                                     {{0, 1, "clicked"}, {0.5f, 1, "canceled"}},
                                                     {{1.f, "clicked"}}},
                                           WatchCase{"1.1 s apart: both",
                                                     {{0, 1, "clicked"}, {1.1f, 1, "canceled"}},
                                                     {{1.f, "clicked"}, {2.1f, "canceled"}}},
                                           WatchCase{"a higher priority replaces the pending one",
                                                     {{0, 1, "clicked"}, {0.5f, 2, "watched"}},
                                                     {{1.f, "watched"}}}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(AnalyticsFixture, BannerWatchReportsGoOutAtOnce) {
    service->VideoAdsWatch("banner", "banner", "watched", 1);
    // No frame has run since the call, so one buffered event means that there was no wait.
    EXPECT_EQ(metrics.buffered(), 1u);
}

TEST_F(AnalyticsFixture, LevelAndStageFinishReportWholeSecondsSinceTheirStart) {
    const LevelInfo level;
    const StageInfo stage;
    scene.RunFrame(0);
    service->LevelFinish(&level, "classic", "lose", 10, 0);
    EXPECT_TRUE(log.Contains(", time: -1,"));  // no start before it

    // From 10.7 to 25.2 is 14.5 s, which both finish reports give as 15.
    AdvanceTo(10.7f);
    service->LevelStart(&level, "classic");
    service->StageStart(&level, &stage);
    AdvanceTo(25.2f);
    log.Clear();
    service->LevelFinish(&level, "classic", "lose", 10, 0);
    service->StageFinish(&level, &stage, "win", 3, 1);
    // One match comes from the level and one from the stage. The comma in the pattern keeps a
    // longer number such as 150 from matching.
    EXPECT_EQ(log.Count(", time: 15,"), 2);
    log.Clear();
    // The first finish used up the start time, so this one reports -1 as if no level had been
    // started.
    service->LevelFinish(&level, "classic", "lose", 10, 0);  // a second finish without a start
    EXPECT_TRUE(log.Contains(", time: -1,"));
}

TEST(AnalyticsRecords, FreshLevelInfoPrintsEmptyFieldsAndAddsItsKeysInOrder) {
    const LevelInfo level;
    EXPECT_EQ(level.ToString(),
              "LevelNumber: 0, LevelName: , LevelCount: 0, LevelDiff: , LevelLoop: 0, "
              "LevelRandom: False, LevelType: ");
    EventParams p;
    LevelInfo::ParseAndAddLevelInfo(&level, p);
    // A null level adds nothing and is no error; the size of 7 below still counts just the keys of
    // the first call.
    LevelInfo::ParseAndAddLevelInfo(nullptr, p);
    // Capturing starts here so that the count covers the refused duplicates alone: seven keys,
    // seven errors.
    engine::LogCapture log;
    LevelInfo::ParseAndAddLevelInfo(&level, p);  // every key is already there
    EXPECT_EQ(p.size(), 7u);
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), 7);
    // std::get throws when the value holds another type, so this also checks that the flag was
    // stored as a bool and not as text or a number.
    EXPECT_EQ(std::get<bool>(*p.Find("level_random")), false);
}

// ---------------------------------------------------------------------------------------------

struct AdapterCase {
    const char* name;
    std::function<void(AnalyticsService&)> call;
    std::vector<std::string> keys;
    // True when the event must empty the metrics buffer during the call, false when it stays there
    // until a later flush.
    bool flush;
};

void PrintTo(const AdapterCase& c, std::ostream* os) {
    *os << c.name;
}

struct AdapterTest : AnalyticsFixture, ::testing::WithParamInterface<AdapterCase> {};

TEST_P(AdapterTest, EveryOperationBecomesOneMetricsEventWithItsKeysInOrder) {
    const AdapterCase& c = GetParam();
    c.call(*service);
    // Has to be checked before the manual flush below, which empties the buffer in both kinds of
    // case.
    EXPECT_EQ(metrics.buffered() == 0, c.flush);
    // Writes out an event that is still waiting, so both kinds can be read from the file in the
    // same way.
    metrics.SendEventsBuffer();
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["backend"], "metrics");
    EXPECT_EQ(events[0]["name"], c.name);
    std::vector<std::string> keys;
    // A plain nlohmann::json object iterates in sorted key order, so this check needs Events() to
    // return objects that keep the file's order. The case with z ahead of a would fail on a sorted
    // read.
    for (const auto& [k, v] : events[0]["params"].items())
        keys.push_back(k);
    EXPECT_EQ(keys, c.keys);
}

// At namespace scope so that the lambdas in the table can take its address without capturing
// anything. The values do not matter to the adapter test, which compares keys.
const LevelInfo kLevel{3, "desert", 12, "easy", 1, false, "board"};
const StageInfo kStage{2, "second", 5};
const std::vector<std::string> kLevelKeys = {"level_number", "level_name", "level_count",
                                             "level_diff",   "level_loop", "level_random",
                                             "level_type"};
// Takes the first list by value, so kLevelKeys stays unchanged for the next case.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Level, stage, tutorial, technical and error events leave at once, custom events follow their
// last argument, and the others wait in the buffer. A null level drops the seven level keys and
// leaves game_mode. Some event names occur twice, which is why the cases are named by index.
INSTANTIATE_TEST_SUITE_P(
    Analytics, AdapterTest,
    ::testing::Values(
        AdapterCase{
            "video_ads_available",
            [](AnalyticsService& s) { s.VideoAdsAvailable("rewarded", "revive", "success"); },
            {"ad_type", "placement", "result", "connection"},
            false},
        AdapterCase{"video_ads_started",
                    [](AnalyticsService& s) { s.VideoAdsStarted("rewarded", "revive", "start"); },
                    {"ad_type", "placement", "result", "connection"},
                    false},
        AdapterCase{"rate_us",
                    [](AnalyticsService& s) { s.RateUs("after_level_20", 5); },
                    {"show_reason", "rate_result"},
                    false},
        AdapterCase{"level_start", [](AnalyticsService& s) { s.LevelStart(&kLevel, "classic"); },
                    Join(kLevelKeys, {"game_mode"}), true},
        AdapterCase{"level_start",
                    [](AnalyticsService& s) { s.LevelStart(nullptr, "classic"); },
                    {"game_mode"},
                    true},
        AdapterCase{"level_finish",
                    [](AnalyticsService& s) { s.LevelFinish(&kLevel, "classic", "lose", 40, 1); },
                    Join(kLevelKeys, {"game_mode", "result", "time", "progress", "continue"}),
                    true},
        AdapterCase{"stage_start", [](AnalyticsService& s) { s.StageStart(&kLevel, &kStage); },
                    Join(kLevelKeys, {"stage_number", "stage_name", "stage_count"}), true},
        AdapterCase{"stage_finish",
                    [](AnalyticsService& s) { s.StageFinish(&kLevel, &kStage, "win", 100, 0); },
                    Join(kLevelKeys, {"stage_number", "stage_name", "stage_count", "result", "time",
                                      "progress", "continue"}),
                    true},
        AdapterCase{
            "tutorial", [](AnalyticsService& s) { s.Tutorial("aim"); }, {"step_name"}, true},
        AdapterCase{"technical",
                    [](AnalyticsService& s) { s.Technical("boot", true); },
                    {"step_name", "first_start"},
                    true},
        AdapterCase{"level_up", [](AnalyticsService& s) { s.LevelUp(4); }, {"level"}, false},
        AdapterCase{"errors",
                    [](AnalyticsService& s) { s.Errors("save", "load", "eof"); },
                    {"type", "place", "error_name"},
                    true},
        AdapterCase{"skin_unlock",
                    [](AnalyticsService& s) { s.SkinUnlock("set", "neon", "rare", "ads"); },
                    {"skin_type", "skin_name", "skin_rarity", "unlock_type"},
                    false},
        AdapterCase{"my_action",
                    [](AnalyticsService& s) { s.CustomEvent("my_action", {}, false); },
                    {},
                    false},
        AdapterCase{"my_action",
                    [](AnalyticsService& s) {
                        EventParams p;
                        // Added against alphabetical order on purpose, to tell insertion order
                        // from sorted order.
                        p.Add("z", 1);
                        p.Add("a", std::string("x"));
                        s.CustomEvent("my_action", p, true);
                    },
                    {"z", "a"},
                    true},
        AdapterCase{"shop",
                    [](AnalyticsService& s) {
                        s.ShopEvent("buy", "set", "neon", "1", 3, "main", 7, 30, 12);
                    },
                    {"action", "category", "item_id", "value", "progress", "reason", "level_count",
                     "time", "throws"},
                    false},
        AdapterCase{"open_window",
                    [](AnalyticsService& s) { s.OpenWindowEvent("leaderboard", 7, 30, 12); },
                    {"window_id", "level_count", "time", "throws"},
                    false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(AnalyticsFixture, AdvertisementEventsBeforeTheFirstConnectivityCheckReadNotConnected) {
    // No frame has run, so no connectivity check can have finished. The connection key is added on
    // the way to the back end; the log line below carries just the three arguments.
    service->VideoAdsAvailable("interstitial", "level_end", "success");
    metrics.SendEventsBuffer();
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["params"]["connection"], false);
    EXPECT_TRUE(
        log.Contains("[ANALYTICS] -> VideoAdsAvailable - ad_type: interstitial, "
                     "placement: level_end, result: success"));
}

TEST_F(AnalyticsFixture, ShopLogLineHasNoCommaBeforeTheReason) {
    service->ShopEvent("buy", "set", "neon", "1", 3, "main", 7, 30, 12);
    EXPECT_TRUE(
        log.Contains("[ANALYTICS] -> ShopEvent - action: buy, category: set, item_id: "
                     "neon, value: 1, progress: 3 reason: main, level_count: 7, time: 30, "
                     "throws: 12"));
}

}  // namespace
}  // namespace inttest
