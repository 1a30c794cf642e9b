/*
 * Plays the real game through the harness with house advertisements cut to a few seconds and
 * checks how advertisements, events and the leaderboard behave in it. Each test calls Relaunch
 * first, which writes a settings file into the harness's data directory and starts the game over
 * it; tests about advertisements then step time until the network has one loaded. They act through
 * the services reached from the IntegrationSubsystem instance and judge by callbacks, captured log
 * lines and the events file. Tests that read the events file relaunch once more before reading,
 * because quitting the game writes out what is still buffered.
 */
#include <fstream>
#include <sstream>

#include "engine/platform/Platform.h"
#include "engine/ui/Ui.h"
#include "game/gameplay/LevelController.h"
#include "game/integration/ABController.h"
#include "game/integration/AdsService.h"
#include "game/integration/EventsFile.h"
#include "game/integration/HouseAdNetwork.h"
#include "game/integration/HouseAdOverlay.h"
#include "game/integration/IntegrationSubsystem.h"
#include "game/integration/LeaderboardScreen.h"
#include "game/integration/LeaderboardService.h"
#include "game/integration/SocialController.h"
#include "game/ui/IngameUiController.h"
#include "game/ui/ItemPanel.h"
#include "game/ui/UiController.h"
#include "tests/game/integration/IntegrationFixture.h"
#include "tests/support/GameHarness.h"

namespace inttest {
namespace {

// The real game scene with short house advertisements and the given extra settings.
struct GameFixture : ::testing::Test {
    // Declared before the log capture, so the harness is built first and torn down last.
    GameHarness harness;
    engine::LogCapture log;

    // The extra settings are spliced in as raw text before the closing brace, so they must start
    // with a comma and form valid JSON members. A key may repeat one written here: the test that
    // closes by hand gives both timings again and counts on the later 5 and 2 replacing 2 and 1.
    void Relaunch(const std::string& extraSettings = "") {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the relaunch reads it.
        std::ofstream(harness.dataDirectory() + "/IntegrationSettings.json")
            << R"({"houseAdSeconds": 2, "houseAdCloseDelaySeconds": 1, "houseAdLoadSeconds": 0.2)"
            << extraSettings << "}";
        harness.Relaunch();
        harness.Step(2);
    }
    // Looked up on every call, so a test that relaunches halfway does not hold on to the subsystem
    // of the game that quit.
    IntegrationSubsystem& integration() { return *IntegrationSubsystem::Instance; }
    // Needs settings that loaded: without them the service pointer is null, and the test for that
    // case looks at the pointer itself.
    IAdsService& ads() { return *integration().AdsService; }
    // Returns the raw text, not parsed events, so a search covers every character written. A
    // missing file gives an empty string.
    std::string EventsText() {
        std::ifstream in(harness.dataDirectory() + "/analytics/events.jsonl");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// Being accepted and being watched are separate answers: failed_to_display has shown true, yet
// brings no reward and no close report.
struct OutcomeCase {
    const char* outcome;
    bool shown;         // ShowVideo's answer
    int rewards;        // times the reward callback ran
    const char* watch;  // the close report's result; null: none
};

// Lets GoogleTest name a case by its outcome instead of dumping the bytes of the struct. It is
// found through the namespace of its argument, so it has to stay beside the type.
void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.outcome;
}

// Takes the parameter interface alone, because GameFixture already derives from Test and
// TestWithParam would add a second Test base.
struct OutcomeTest : GameFixture, ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(OutcomeTest, RewardedRequestAfterStartUpPlaysOutAsTheSettingsSay) {
    const OutcomeCase& c = GetParam();
    Relaunch(std::string(R"(, "houseAdHeadlessOutcome": ")") + c.outcome + "\"");
    // Start-up: 2 s, the network, the first interstitial, then the rewarded one.
    harness.StepSeconds(4);
    EXPECT_EQ(ads().IsRewardVideoReady(), c.shown);

    // Rewards and close results go into one list, so a single comparison at the end checks both
    // how often they came and in which order.
    std::vector<std::string> order;
    ads().OnVideoAdsWatch().AddListener([&](const std::string&, const std::string&,
                                            const std::string& result,
                                            int32_t) { order.push_back(result); });
    const bool shown = ads().ShowVideo(
        true, GameController::PL_REWARDED_REVIVE, [&] { order.push_back("reward"); }, false);
    ASSERT_EQ(shown, c.shown);
    // No frame has run since the call, so the freeze has to be in place when ShowVideo returns,
    // even for an advertisement that then fails to display.
    if (shown) {
        EXPECT_TRUE(ads().IsAdRunning());
        EXPECT_EQ(engine::Time::timeScale(), 0.f);  // the game freezes while it comes up
    }
    // Only an outcome with a close report was on screen. Half a second is shorter than both the 1
    // s close delay and the 2 s length, so it is still up at the check.
    if (c.watch) {
        const float gameTime = engine::Time::time();
        harness.StepSeconds(0.5f);
        EXPECT_EQ(engine::Time::time(), gameTime);  // and stands still while it is on screen
    }
    harness.StepSeconds(3);
    EXPECT_FALSE(ads().IsAdRunning());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    // The reward comes before the close report: watched gives reward, clicked; closed_early gives
    // canceled alone; failed_to_display gives an empty list.
    std::vector<std::string> expected(c.rewards, "reward");
    if (c.watch) expected.push_back(c.watch);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(log.Contains("MuteGame True"), c.shown);
}

// The result "clicked" stands for a full view as well as a click: the outcomes watched and clicked
// both report it and both pay one reward.
INSTANTIATE_TEST_SUITE_P(Game, OutcomeTest,
                         ::testing::Values(OutcomeCase{"watched", true, 1, "clicked"},
                                           OutcomeCase{"clicked", true, 1, "clicked"},
                                           OutcomeCase{"closed_early", true, 0, "canceled"},
                                           OutcomeCase{"failed_to_display", true, 0, nullptr},
                                           OutcomeCase{"not_filled", false, 0, nullptr},
                                           // a name the game does not know is not watched
                                           OutcomeCase{"watched_twice", true, 0, "canceled"}));

TEST_F(GameFixture, OnScreenThePlayerClosesAfterTheDelayAndAnEarlyCloseCancelsTheReward) {
    // With 5 s of play and a 2 s delay, the check at 1 s falls before the close button appears and
    // the one at 2.5 s falls after it, well before the advertisement would end by itself.
    Relaunch(R"(, "houseAdSeconds": 5, "houseAdCloseDelaySeconds": 2)");
    // Set after the relaunch, since the flag belongs to the network of the running game.
    integration().network()->interactive = true;
    harness.StepSeconds(4);
    int rewards = 0;
    std::vector<std::string> results;
    ads().OnVideoAdsWatch().AddListener([&](const std::string&, const std::string&,
                                            const std::string& result,
                                            int32_t) { results.push_back(result); });
    ASSERT_TRUE(ads().ShowVideo(
        true, "revive", [&] { ++rewards; }, false));
    harness.StepSeconds(1);
    HouseAdOverlay* overlay = integration().network()->overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->closeVisible());
    overlay->closeButton()->onClick.Invoke();  // not there yet: nothing happens
    overlay->cardButton()->onClick.Invoke();   // a click opens nothing, once
    overlay->cardButton()->onClick.Invoke();
    EXPECT_EQ(integration().network()->overlay(), overlay);
    harness.StepSeconds(1.5f);
    ASSERT_TRUE(overlay->closeVisible());
    overlay->closeButton()->onClick.Invoke();
    // The overlay is looked for again only after two frames, which give the close time to go
    // through.
    harness.Step(2);
    EXPECT_EQ(integration().network()->overlay(), nullptr);
    EXPECT_EQ(rewards, 0);
    // Exactly one result, although the close button was invoked twice: the press before the delay
    // must leave no report behind.
    EXPECT_EQ(results, std::vector<std::string>{"canceled"});
    EXPECT_EQ(engine::Time::timeScale(), 1.f);

    // The next advertisement presents the same overlay again, from its start.
    harness.StepSeconds(4);
    ASSERT_TRUE(ads().ShowVideo(
        true, "revive", [&] { ++rewards; }, false));
    harness.StepSeconds(1);
    EXPECT_EQ(integration().network()->overlay(), overlay);
    // The first showing ended with the button visible, so finding it hidden 1 s into the second
    // proves that the delay starts over.
    EXPECT_FALSE(overlay->closeVisible());
    EXPECT_FALSE(overlay->closeButton()->gameObject().activeSelf());
}

// Keys stay out of every log line and event; an ad unit identifier ships in every copy of the
// game and is reported with the revenue it earned.
TEST_F(GameFixture, ASessionLeavesItsEventsInTheFileAndNoKeyAnywhere) {
    Relaunch();
    harness.StepSeconds(4);
    ASSERT_TRUE(ads().ShowVideo(
        true, "revive", [] {}, false));
    harness.StepSeconds(4);
    // A copy, because the relaunch below ends the game that owns the settings while the checks
    // still need them.
    const IntegrationSettings settings = *integration().Settings;
    harness.Relaunch();  // quits the game the way the app does

    // Back end and name are joined, since one name can come from several back ends: session_start
    // is expected from both metrics and attribution. Only presence is checked, not order or count.
    std::vector<std::string> seen;
    for (const auto& e : ReadEvents(harness.dataDirectory() + "/analytics/events.jsonl"))
        seen.push_back(e["backend"].get<std::string>() + " " + e["name"].get<std::string>());
    for (const char* expected :
         {"metrics session_start", "attribution session_start", "metrics video_ads_available",
          "metrics video_ads_started", "analytics purchase", "metrics video_ads_watch",
          "metrics session_pause"})
        EXPECT_NE(std::find(seen.begin(), seen.end(), expected), seen.end()) << expected;

    // Each purchase line overwrites the flag, so the last one in the file decides.
    bool purchaseNamesTheUnit = false;
    for (const auto& e : ReadEvents(harness.dataDirectory() + "/analytics/events.jsonl"))
        if (e["name"] == "purchase")
            purchaseNamesTheUnit = e["params"]["adUnitIdentifier"] == settings.RewardedAdUnitId;
    EXPECT_TRUE(purchaseNamesTheUnit);

    const std::string file = EventsText();
    for (const std::string& secret :
         {settings.metricsApiKey, settings.attributionDevKey, settings.attributionAppId,
          settings.adSdkKey, settings.leaderboardAllTimeId}) {
        // An empty key would be found at position 0 of any text, so the searches below mean
        // something only for keys that are set.
        ASSERT_FALSE(secret.empty());
        EXPECT_EQ(file.find(secret), std::string::npos) << secret;
        for (const engine::LogLine& line : log.Lines())
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
}

// Asks for a run both through the start-up service and on the subsystem directly; the log may show
// just one.
TEST_F(GameFixture, RunTakesEffectOnce) {
    Relaunch();
    harness.game().services().startup->RunIntegration();
    integration().Run();
    EXPECT_EQ(log.Count("[INTEGRATION] -> Run"), 1);
    EXPECT_EQ(log.Count("[ADS] -> Service run"), 1);
    // Counts the components as well, because a second service that logged nothing would escape the
    // check above.
    std::vector<AdsService*> services;
    integration().gameObject().GetComponentsInChildren(services, true);
    EXPECT_EQ(services.size(), 1u);
}

TEST_F(GameFixture, TheBannerShowsAtTheBottomOnceLoadedAndTheBoostersMakeRoomForIt) {
    Relaunch(R"(, "autoShowBannerDelay": 1)");
    IngameUiController& hud = *UiController::instance->ingameUi.Get();
    auto* bombs = hud.bombsPanel->GetComponent<engine::RectTransform>();
    // Read before the banner is up, so both later positions are measured against the panel's own
    // height in the scene.
    const float restingY = bombs->anchoredPosition.y;
    // Long enough for the 2 s start-up, the load and the 1 s banner delay.
    harness.StepSeconds(7);
    EXPECT_TRUE(integration().network()->bannerVisible());
    EXPECT_TRUE(log.Contains("[ADS] -> Show Banner"));
    EXPECT_EQ(bombs->anchoredPosition.y, restingY + HouseAdNetwork::kBannerHeight);

    ads().HideBanner();
    harness.Step(2);
    EXPECT_EQ(bombs->anchoredPosition.y, restingY);
}

TEST_F(GameFixture, WithoutSettingsTheGamePlaysOnWithoutAdvertisements) {
    Relaunch();
    // The data directory still holds the file Relaunch wrote, so this also shows that a local file
    // alone does not switch advertisements on.
    engine::Resources::SetContentDir("/nonexistent");
    harness.Relaunch();
    // The content directory is global state: put back at once, so the rest of this test and later
    // tests find the real content.
    engine::Resources::SetContentDir(TWOFOLD_CONTENT_DIR);
    harness.Step(5);
    EXPECT_EQ(integration().AdsService, nullptr);
    // Asks through the game's own services, the way gameplay does, since ads() would dereference a
    // null pointer here.
    EXPECT_FALSE(harness.game().services().ads->ShowVideo(true, "revive", nullptr, false));
    EXPECT_TRUE(harness.WaitForCubeInHand());
}

// ---------------------------------------------------------------------------------------------

TEST_F(GameFixture, ScoresWaitForSignInAndTheLeaderboardOpensAfterThePost) {
    Relaunch();
    SocialController& social = *integration().social();
    for (int score : {10, 30, 20})
        social.PostScore(score);
    EXPECT_TRUE(integration().leaderboard()->entries().empty());

    // Sign-in, post and screen all happen inside this call; no frame is stepped before the checks.
    // Of 10, 30 and 20 only the last was kept waiting, so the table gets one entry, and not the
    // highest.
    social.ShowLeaderBoard();
    ASSERT_EQ(integration().leaderboard()->entries().size(), 1u);
    EXPECT_EQ(integration().leaderboard()->entries()[0].score, 20);  // the latest wins
    ASSERT_NE(LeaderboardScreen::Current(), nullptr);
    EXPECT_EQ(LeaderboardScreen::Current()->rowCount(), 1);
    EXPECT_TRUE(social.scoreWasPosted);
    EXPECT_FALSE(social.needToShowLeaderboard);

    // Signed in with nothing pending: the screen opens at once and is reported once.
    LeaderboardScreen::Current()->Close();
    harness.Step(1);
    log.Clear();
    social.ShowLeaderBoard();
    EXPECT_NE(LeaderboardScreen::Current(), nullptr);
    EXPECT_EQ(log.Count("[ANALYTICS] -> OpenWindowEvent - window_id: leaderboard"), 1);

    // The table lasts.
    harness.Relaunch();
    EXPECT_EQ(integration().leaderboard()->entries().size(), 1u);
}

// The windows reach the leaderboard and the window-open report through the scene's wiring.
TEST_F(GameFixture, TheLoseWindowPostsTheRunsScoreAndTheHudOpensTheLeaderboard) {
    Relaunch();
    ASSERT_TRUE(harness.WaitForCubeInHand());
    // The loss is set up by hand: on a cleared board, the one cube placed here has to bring up the
    // lose window.
    harness.ClearBoard();
    harness.PlaceCube(32, {1, 0.5f, 1.2f});
    ASSERT_TRUE(harness.StepUntil([&] { return harness.LoseWindowShown(); }, 120));
    SocialController& social = *integration().social();
    EXPECT_EQ(social.lastScore, harness.level().score());
    EXPECT_FALSE(social.scoreWasPosted) << "waits for the sign-in the leaderboard brings";

    log.Clear();
    UiController::instance->ingameUi->OnLeaderBoardButton();
    harness.Step(1);
    ASSERT_NE(LeaderboardScreen::Current(), nullptr);
    ASSERT_EQ(integration().leaderboard()->entries().size(), 1u);
    // The score left waiting at the loss is stored by the sign-in that the button sets off.
    EXPECT_EQ(integration().leaderboard()->entries()[0].score, harness.level().score());
    EXPECT_EQ(log.Count("[ANALYTICS] -> OpenWindowEvent - window_id: leaderboard"), 1);
}

TEST_F(GameFixture, AFirstDayMilestoneReachesEveryBackEndOnce) {
    Relaunch();
    harness.StepSeconds(3);  // the back ends start 2 s after the launch
    // The same milestone twice; the second must add no report.
    for (int i = 0; i < 2; ++i) {
        harness.game().events.cubeCollapsed.Invoke(2048);
        harness.StepSeconds(0.5f);
    }
    harness.Relaunch();  // quitting flushes the buffered back end
    std::map<std::string, int> reports;
    std::istringstream lines(EventsText());
    for (std::string line; std::getline(lines, line);) {
        // Parsing without exceptions turns a line that is not JSON into a discarded value, which
        // is skipped instead of ending the test.
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_discarded() && event.value("name", "") == "Progress_d0_2048")
            ++reports[event.value("backend", "")];
    }
    // Comparing whole maps catches a back end that is missing, one that reported twice and one
    // that should not be there.
    EXPECT_EQ(reports,
              (std::map<std::string, int>{{"analytics", 1}, {"attribution", 1}, {"metrics", 1}}));
}

TEST_F(GameFixture, ARefusedSignInShowsNothingAndKeepsTheLeaderboardWanted) {
    Relaunch(R"(, "leaderboardSignInSucceeds": false)");
    SocialController& social = *integration().social();
    social.ShowLeaderBoard();
    EXPECT_TRUE(log.Contains("SC::Authenticate status Canceled"));
    EXPECT_EQ(LeaderboardScreen::Current(), nullptr);
    // The wish to see the leaderboard outlives the refusal.
    EXPECT_TRUE(social.needToShowLeaderboard);
    EXPECT_FALSE(social.socialActive);
    EXPECT_TRUE(ABController::instance->installationId.empty());
}

}  // namespace
}  // namespace inttest
