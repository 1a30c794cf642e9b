/*
 * Runs an AdsService against a fake ad network and checks when it agrees to show, what it reports
 * and how it counts. A test sets the network's ready flags, asks for a show with ShowVideo, then
 * invokes the network's callbacks by hand in the order a real show has them: displayed, then
 * reward or click, then hidden. AdsFixture writes what the service raises into calls and
 * readyStates, which the tests compare whole, so order matters as much as content. Tests that show
 * an advertisement call Start() first, because the service has to pass through its initialization
 * and first loads.
 */
#include <optional>

#include "game/gameplay/Timestamp.h"
#include "game/integration/AdsService.h"
#include "game/integration/IntegrationSettings.h"
#include "tests/game/integration/IntegrationFixture.h"

namespace inttest {
namespace {

struct AdsFixture : SceneFixture {
    FakeAdNetwork network;
    AdsService* ads = nullptr;
    IntegrationSettings settings;
    std::vector<std::string> calls;  // callbacks and rewards, in order
    // Every value raised by adReadyStateChanged, repeats included, so a test can see how often it
    // was raised as well as how it ended.
    std::vector<bool> readyStates;

    // Each listener flattens its event into one line of text, so a whole exchange compares as a
    // list of strings. A close, for example, reads "watch rewarded x clicked 1", the number being
    // the event's last argument.
    AdsFixture() {
        ads = &scene.CreateObject("Ads").AddComponent<AdsService>(network, nullptr);
        ads->game = game;
        ads->OnVideoAdsAvailable().AddListener(
            [this](const std::string& t, const std::string& p, const std::string& r) {
                calls.push_back("available " + t + " " + p + " " + r);
            });
        ads->OnVideoAdsStarted().AddListener(
            [this](const std::string& t, const std::string& p, const std::string& r) {
                calls.push_back("started " + t + " " + p + " " + r);
            });
        ads->OnVideoAdsWatch().AddListener(
            [this](const std::string& t, const std::string& p, const std::string& r, int32_t n) {
                calls.push_back("watch " + t + " " + p + " " + r + " " + std::to_string(n));
            });
        game->events.adReadyStateChanged.AddListener([this](bool r) { readyStates.push_back(r); });
    }

    // Runs the service through its start-up with both advertisements loaded.
    void Start() {
        // The steps follow the order the service itself keeps: by 2.5 s it has initialized the
        // network once, then it waits for sdkInitialized, then for a ready interstitial before it
        // turns to the rewarded advertisement.
        ads->Run(settings);
        AdvanceTo(2.5f);
        ASSERT_EQ(network.initializations, 1);
        network.sdkInitialized.Invoke();
        network.interstitialReady = true;
        Frames(2);
        network.rewardedReady = true;
        network.rewardedLoaded.Invoke({});
        Frames(2);
        // Drops what start-up raised, so that a test's expectations hold just the events it causes
        // itself.
        calls.clear();
        readyStates.clear();
    }

    // Shows an interstitial at time t and closes it `length` seconds later.
    void InterstitialAt(float t, float length = 0) {
        // The gap is ignored here but the first delay is not, so t must be 60 or more or the show
        // is refused. On return the clock stands at t + length, the moment of the close.
        AdvanceTo(t);
        network.interstitialReady = true;
        ASSERT_TRUE(ads->ShowVideo(false, "level_end", nullptr, true));
        network.interstitialDisplayed.Invoke({});
        AdvanceTo(t + length);
        network.interstitialHidden.Invoke({});
    }
    // A rewarded advertisement shown at time t, rewarded halfway and closed `length` seconds
    // after it showed.
    void RewardedAt(float t, float length = 0) {
        // The reward and the close come at different times so that a test can tell which of them a
        // delay counts from. With t = 100 and length = 30 the reward comes at 115 and the close at
        // 130.
        AdvanceTo(t);
        network.rewardedReady = true;
        ASSERT_TRUE(ads->ShowVideo(
            true, "revive", [] {}, false));
        network.rewardedDisplayed.Invoke({});
        AdvanceTo(t + length / 2);
        network.rewardedReceivedReward.Invoke({}, "reward", 1);
        AdvanceTo(t + length);
        network.rewardedHidden.Invoke({});
    }
};

// ---------------------------------------------------------------------------------------------

enum class Prior { None, Interstitial, Rewarded };

// One earlier advertisement, or none, followed by one interstitial request. With Prior::None the
// two prior times are unused; otherwise requestAt must not lie before priorAt + priorLength, since
// the clock only runs forward.
struct PacingCase {
    const char* what;
    Prior prior;
    float priorAt;
    float priorLength;  // seconds from the advertisement's display to its close
    float requestAt;
    bool ignoreTimeout;
    bool shows;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// the struct. Without it a failing case would be printed as raw bytes instead of its description.
void PrintTo(const PacingCase& c, std::ostream* os) {
    *os << c.what;
}

struct PacingTest : AdsFixture, ::testing::WithParamInterface<PacingCase> {};

// The interstitial is marked ready just before the request, so a refusal can come from pacing
// alone. The log is cleared at the same point, so the failure line, if present, belongs to this
// request and not to the earlier advertisement.
TEST_P(PacingTest, InterstitialShowsOnlyUnderThePacingRules) {
    const PacingCase& c = GetParam();
    Start();
    if (c.prior == Prior::Interstitial) InterstitialAt(c.priorAt, c.priorLength);
    if (c.prior == Prior::Rewarded) RewardedAt(c.priorAt, c.priorLength);
    AdvanceTo(c.requestAt);
    network.interstitialReady = true;
    log.Clear();
    EXPECT_EQ(ads->ShowVideo(false, "new_cube", nullptr, c.ignoreTimeout), c.shows);
    EXPECT_EQ(log.Contains("[ADS] -> Fail: INTERSTITIAL CAN'T BE SHOWN"), !c.shows);
}

// Two waits are pinned from both sides: 60 s before the first interstitial, and 60 s after the
// close of the last advertisement of either kind. Ignoring the timeout lifts the second wait but
// not the first: 59.9 s is refused and 119 s, 59 s after a close, is allowed. An interstitial
// shown at 60 for 30 s closes at 90, so a request at 149 is refused and one at 150 shows.
INSTANTIATE_TEST_SUITE_P(
    Ads, PacingTest,
    ::testing::Values(
        PacingCase{"before the first delay, even ignoring the gap", Prior::None, 0, 0, 59.9f, true,
                   false},
        PacingCase{"at the first delay", Prior::None, 0, 0, 60.f, false, true},
        PacingCase{"59 s after an interstitial", Prior::Interstitial, 60, 0, 119, false, false},
        PacingCase{"59 s after, ignoring the gap", Prior::Interstitial, 60, 0, 119, true, true},
        PacingCase{"60 s after an interstitial", Prior::Interstitial, 60, 0, 120, false, true},
        PacingCase{"30 s after a rewarded one", Prior::Rewarded, 100, 0, 130, false, false},
        PacingCase{"30 s after a rewarded one, ignoring the gap", Prior::Rewarded, 100, 0, 130,
                   true, true},
        PacingCase{"60 s after a rewarded one", Prior::Rewarded, 100, 0, 160, false, true},
        // The gaps count from the close: an advertisement that runs 30 s holds them back.
        PacingCase{"60 s after a 30 s interstitial was shown, 30 s after its close",
                   Prior::Interstitial, 60, 30, 120, false, false},
        PacingCase{"59 s after a 30 s interstitial closed", Prior::Interstitial, 60, 30, 149, false,
                   false},
        PacingCase{"60 s after a 30 s interstitial closed", Prior::Interstitial, 60, 30, 150, false,
                   true},
        PacingCase{"60 s after a 30 s rewarded one was shown, 30 s after its close",
                   Prior::Rewarded, 100, 30, 160, false, false},
        PacingCase{"61 s after a 30 s rewarded one's reward, 46 s after its close", Prior::Rewarded,
                   100, 30, 176, false, false},
        PacingCase{"60 s after a 30 s rewarded one closed", Prior::Rewarded, 100, 30, 190, false,
                   true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The message lists the state of each condition, so it is matched with its line breaks and spaces
// exactly as logged.
TEST_F(AdsFixture, RefusedInterstitialLogsTheSixPartMessageAndRaisesNothing) {
    Start();
    AdvanceTo(59.9f);
    network.interstitialReady = true;
    log.Clear();
    EXPECT_FALSE(ads->ShowVideo(false, "level_end", nullptr, true));
    EXPECT_TRUE(
        log.Contains("[ADS] -> Fail: INTERSTITIAL CAN'T BE SHOWN: \n"
                     "TimeOut: True \n"
                     "Ignore timeout: True \n"
                     "Timeout <= 0 : True \n"
                     "Ad Show: True \n"
                     "First Interstitial: False"));
    // A refusal by pacing raises no "available" event, unlike a request that passes pacing and
    // finds nothing loaded, which reports "not_available".
    EXPECT_TRUE(calls.empty());

    // The last veto holds an interstitial back even past every delay.
    AdvanceTo(70.f);
    // At 70 s the 60 s first delay is over and no advertisement has been shown, so this function's
    // false is the one thing left that can refuse.
    ads->SetAdShowFunc([] { return false; });
    EXPECT_FALSE(ads->ShowVideo(false, "level_end", nullptr, true));
    EXPECT_TRUE(log.Contains("Ad Show: False"));
    EXPECT_EQ(network.interstitialShows, 0);
}

// ---------------------------------------------------------------------------------------------

struct ReadyCase {
    bool rewarded;
    bool loaded;
    // The exact events expected from the request, in order; an event too many fails the case as
    // much as a missing one.
    std::vector<std::string> calls;
    const char* failLine;  // null when it shows
};

void PrintTo(const ReadyCase& c, std::ostream* os) {
    *os << (c.rewarded ? "rewarded" : "interstitial") << (c.loaded ? ", loaded" : ", not loaded");
}

struct ReadyTest : AdsFixture, ::testing::WithParamInterface<ReadyCase> {};

// At 61 s, with no earlier advertisement, pacing allows both kinds, so the loaded flag decides the
// result. The second half covers the time between an accepted request and its display: the game is
// frozen and muted from the request, and the displayed callback, not the close, releases it.
TEST_P(ReadyTest, ShowRequestReportsAvailabilityAndFreezesTheGameUntilDisplayed) {
    const ReadyCase& c = GetParam();
    Start();
    AdvanceTo(61);
    network.interstitialReady = network.rewardedReady = c.loaded;
    int notReady = 0, mutes = 0;
    ads->SetOnAdNotReady([&] { ++notReady; });
    // Counts a mute as +1 and an unmute as -1. A value of 1 after the request means one mute still
    // in force, and 0 after the display means it was undone exactly once.
    ads->OnMuteGame().AddListener([&](bool m) { mutes += m ? 1 : -1; });
    const bool shown = ads->ShowVideo(c.rewarded, "p", nullptr, false);

    EXPECT_EQ(shown, c.loaded);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(notReady, c.loaded ? 0 : 1);
    if (c.failLine) {
        EXPECT_TRUE(log.Contains(c.failLine));
    }
    EXPECT_EQ(ads->IsAdRunning(), shown);
    EXPECT_EQ(engine::Time::timeScale(), shown ? 0.f : 1.f);
    EXPECT_EQ(network.muted, shown);
    EXPECT_EQ(mutes, shown ? 1 : 0);
    // A refused request has frozen nothing, so there is no display to simulate and nothing to
    // restore.
    if (!shown) return;
    (c.rewarded ? network.rewardedDisplayed : network.interstitialDisplayed).Invoke({});
    EXPECT_FALSE(ads->IsAdRunning());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(network.muted);
    EXPECT_EQ(mutes, 0);
}

// A loaded advertisement gives two events, "available" and then "started"; one that is not loaded
// gives a single "not_available" and a failure line in the log.
INSTANTIATE_TEST_SUITE_P(
    Ads, ReadyTest,
    ::testing::Values(
        ReadyCase{
            true, true, {"available rewarded p success", "started rewarded p start"}, nullptr},
        ReadyCase{true,
                  false,
                  {"available rewarded p not_available"},
                  "[ADS] -> Fail: REWARDED IS NOT READY"},
        ReadyCase{false,
                  true,
                  {"available interstitial p success", "started interstitial p start"},
                  nullptr},
        ReadyCase{false,
                  false,
                  {"available interstitial p not_available"},
                  "[ADS] -> Fail: INTERSTITIAL IS NOT READY"}));

// ---------------------------------------------------------------------------------------------

TEST_F(AdsFixture, CloseReportsSayHowTheAdvertisementEnded) {
    // The same "clicked" result stands for an earned reward on a rewarded advertisement and for a
    // click on an interstitial. Without either, a rewarded one ends as "canceled" and an
    // interstitial as "watched".
    Start();
    struct Case {
        bool rewarded;
        bool rewardOrClick;
        const char* result;
    };
    const Case cases[] = {{true, true, "clicked"},
                          {true, false, "canceled"},
                          {false, true, "clicked"},
                          {false, false, "watched"}};
    float t = 61;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // The requests do not ignore the timeout, so each comes 61 s after the last close, just
        // past the 60 s gap: 122, 183, 244 and 305 s.
        AdvanceTo(t += 61);
        calls.clear();
        network.interstitialReady = network.rewardedReady = true;
        ASSERT_TRUE(ads->ShowVideo(
            c.rewarded, "x", [this] { calls.push_back("reward"); }, false));
        // Removes the "available" and "started" lines of the request, leaving the close to be
        // compared on its own.
        calls.clear();
        if (c.rewarded) {
            network.rewardedDisplayed.Invoke({});
            if (c.rewardOrClick) network.rewardedReceivedReward.Invoke({}, "coins", 5);
            network.rewardedHidden.Invoke({});
        } else {
            network.interstitialDisplayed.Invoke({});
            if (c.rewardOrClick) network.interstitialClicked.Invoke({});
            network.interstitialHidden.Invoke({});
        }
        std::vector<std::string> expected;
        // The caller's reward callback is expected ahead of the "watch" report, and not at all
        // when no reward was received.
        if (c.rewarded && c.rewardOrClick) expected.push_back("reward");
        expected.push_back(std::string("watch ") + (c.rewarded ? "rewarded" : "interstitial") +
                           " x " + c.result + " 1");
        EXPECT_EQ(calls, expected);
        EXPECT_FALSE(ads->IsAdRunning());
        EXPECT_EQ(engine::Time::timeScale(), 1.f);
    }
}

// The show at 10 s succeeds because the 60 s first delay holds back interstitials but not rewarded
// advertisements.
TEST_F(AdsFixture, RewardedReadinessFollowsLoadsShowsAndFailuresAndLoadsRetry) {
    Start();
    AdvanceTo(10);
    network.rewardedReady = true;
    ASSERT_TRUE(ads->ShowVideo(true, "revive", nullptr, false));
    network.rewardedDisplayed.Invoke({});
    // Taken after the display, so the difference counts just the loads that the close and the
    // retry ask for.
    const int loads = network.rewardedLoads;
    network.rewardedHidden.Invoke({});
    EXPECT_EQ(network.rewardedLoads, loads + 1);  // reloaded after the close
    network.rewardedLoadFailed.Invoke("unit", 204);
    EXPECT_TRUE(log.Contains("[ADS] -> Rewarded Ad Load Failed: 204"));
    // The load failed at 10 s, so the retry is due at 13 s. Looking at 12.9 and 13.1 s catches a
    // retry that comes early, late or twice.
    AdvanceTo(12.9f);
    EXPECT_EQ(network.rewardedLoads, loads + 1);
    AdvanceTo(13.1f);
    EXPECT_EQ(network.rewardedLoads, loads + 2);  // once, 3 s after the failure
    network.rewardedLoaded.Invoke({});
    // False is raised three times between the show and the failed load, without merging repeats;
    // the load that succeeds ends the list with true.
    EXPECT_EQ(readyStates, (std::vector<bool>{false, false, false, true}));
}

// Start() is not used here because the test has to stop between its stages: interstitial load,
// then rewarded load, then banner, each waiting for the one before.
TEST_F(AdsFixture, NoRewardedAdvertisementBeforeTheFirstInterstitialHasLoaded) {
    ads->Run(settings);
    AdvanceTo(2.5f);
    network.sdkInitialized.Invoke();
    Frames(5);
    EXPECT_EQ(network.interstitialLoads, 1);
    EXPECT_EQ(network.rewardedLoads, 0);
    network.rewardedLoaded.Invoke({});  // not heard yet
    EXPECT_TRUE(readyStates.empty());
    // No loaded event is invoked, so the service must notice the interstitial by asking the
    // network for its readiness from frame to frame.
    network.interstitialReady = true;
    Frames(2);
    EXPECT_EQ(network.rewardedLoads, 1);
    EXPECT_EQ(network.banners, 0);  // the banner waits for the rewarded advertisement
    network.rewardedReady = true;
    Frames(2);
    EXPECT_EQ(network.banners, 1);
}

// ---------------------------------------------------------------------------------------------

struct CountCase {
    const char* what;
    // Added to a fixed first start, so that the cases can sit exactly on the edges of a day.
    int64_t secondsSinceFirstStart;
    int32_t countBefore;
    // Marks the count about to be reached, countBefore + 1, as sent already.
    bool alreadyReported;
    int32_t countAfter;
    const char* event;  // null: nothing sent
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.what;
}

struct ReportAdTest : AdsFixture, ::testing::WithParamInterface<CountCase> {
    // The override is static and would outlast the test, leaving later tests with a frozen clock.
    ~ReportAdTest() override { Timestamp::SetNowOverride(std::nullopt); }
};

// Start() is not needed: ReportAd works from the analytics data and the clock, without a running
// network. Counting and reporting are separate, so the count may rise with nothing sent.
TEST_P(ReportAdTest, CountsOnTheFirstDayAndDaySevenAndReportsEachMilestoneOnce) {
    const CountCase& c = GetParam();
    const int32_t first = 1'700'000'000;
    Timestamp::SetNowOverride(
        Timestamp::TimePoint(std::chrono::seconds(first + c.secondsSinceFirstStart)));
    AnalyticsData& data = game->analyticsData;
    data.firstStartTimestamp = first;
    data.adsCount = c.countBefore;
    // ReportAd looks a milestone up by the new count: with 69 before, the entry to set is 70.
    if (c.alreadyReported) data.adsWatched().Set(c.countBefore + 1, true);

    ads->ReportAd();
    // Metrics events are held in a buffer, so they have to be flushed before Events() can list
    // them with the other two back ends.
    metrics.SendEventsBuffer();

    EXPECT_EQ(data.adsCount, c.countAfter);
    std::vector<std::string> sent;
    for (const auto& e : Events())
        sent.push_back(e["backend"].get<std::string>() + " " + e["name"].get<std::string>());
    if (!c.event) {
        EXPECT_TRUE(sent.empty());
        return;
    }
    EXPECT_EQ(sent, (std::vector<std::string>{std::string("analytics ") + c.event,
                                              std::string("attribution ") + c.event,
                                              std::string("metrics ") + c.event}));
    // The milestone must be marked once sent, since this mark is what silences it on a later
    // launch.
    EXPECT_TRUE(*data.adsWatched().Find(c.countAfter));
}

constexpr int64_t kDay = 86400;
// The first day ends just before 86400 s: 86399 counts and 86400 does not. Day 7 excludes both of
// its ends, 518400 and 604800, while 518401 counts. Each period has its own marks, so reaching 100
// on the first day or 70 on day 7 raises the count without an event.
INSTANTIATE_TEST_SUITE_P(
    Ads, ReportAdTest,
    ::testing::Values(
        CountCase{"70th on the first day", 100, 69, false, 70, "ads_watched_d0_70"},
        CountCase{"70th again on a later launch", 100, 69, true, 70, nullptr},
        CountCase{"100th on the first day: a day-7 mark", 100, 99, false, 100, nullptr},
        CountCase{"140th at the first day's last second", kDay - 1, 139, false, 140,
                  "ads_watched_d0_140"},
        CountCase{"exactly one day: not counted", kDay, 69, false, 69, nullptr},
        CountCase{"exactly six days: not counted", 6 * kDay, 99, false, 99, nullptr},
        CountCase{"100th on day 7", 6 * kDay + 1, 99, false, 100, "ads_watched_d7_100"},
        CountCase{"70th on day 7: a first-day mark", 6 * kDay + 1, 69, false, 70, nullptr},
        CountCase{"exactly seven days: not counted", 7 * kDay, 99, false, 99, nullptr}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Both payments go through the same kind of callback, but the negative one must leave neither a
// log line nor an event.
TEST_F(AdsFixture, RevenueIsReportedAsAPurchaseNamingTheUnitThatEarnedIt) {
    Start();
    network.interstitialRevenuePaid.Invoke({"tf-unit-inter", "house", "level_end", 0.25});
    network.rewardedRevenuePaid.Invoke({"tf-unit-rewarded", "house", "revive", -1});  // dropped
    EXPECT_TRUE(
        log.Contains("[GET REVENUE] Interstitial revenue: 0.25 | countryCode: DE | "
                     "networkName: house | adUnitIdentifier: tf-unit-inter | placement: "
                     "level_end"));
    EXPECT_FALSE(log.Contains("Rewarded revenue"));
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "purchase");
    // Comparing the dumped text checks the order of the keys as well as their values.
    EXPECT_EQ(events[0]["params"].dump(),
              R"j({"value":0.25,"currency":"USD","location":"DE","networkName":"house",)j"
              R"j("adUnitIdentifier":"tf-unit-inter","placement":"level_end"})j");
}

}  // namespace
}  // namespace inttest
