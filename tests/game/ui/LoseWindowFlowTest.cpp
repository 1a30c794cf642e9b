/*
 * Plays lost runs against a fake ad service and checks what the lose window offers next. A typical
 * test builds its own GameHarness, loses the run, steps past the fade and then presses a button or
 * lets the countdown run. Bus listeners count the revive and restart events, and those counts are
 * compared with the window, the level and the list of ad placements. The time stepped so far
 * decides which buttons may be up, so the steps inside a test build on each other.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "game/gameplay/LevelField.h"
#include "game/gameplay/SceneSky.h"
#include "game/save/SaveController.h"
#include "game/ui/LoseWindow.h"
#include "game/ui/LoseWindowAdPanel.h"

namespace game::testing {
namespace {

// A null handle counts as not shown. The hierarchy flag is read, so a button whose parent is
// hidden is not shown either, even when its own flag is on.
bool Shows(const engine::Handle<engine::Button>& b) {
    return b && b->gameObject().activeInHierarchy();
}
// Reads the panel's own flag, so the answer is about the offer itself and not about the window
// around it.
bool OfferShown(LoseWindow& w) {
    return w.adPanel && w.adPanel->gameObject().activeSelf();
}

// What a lost run leads to, by what the ad service has and how far the player watches.
struct ReviveCase {
    const char* name;
    bool adReady;
    bool watchedToTheEnd;
    bool revived;
};

class ReviveFlow : public ::testing::TestWithParam<ReviveCase> {};

TEST_P(ReviveFlow, TheWindowRevivesOnlyAfterAFullyWatchedAdvertisement) {
    const ReviveCase& c = GetParam();
    GameHarness h;
    FakeAds& ads = h.ads();
    // Set before the run is lost, so the window finds the service in this state whenever it looks.
    ads.SetRewardedReady(c.adReady);
    int revives = 0, restarts = 0;
    Bus().reviveGame.AddListener([&] { ++revives; });
    Bus().restartGame.AddListener([&] { ++restarts; });
    LoseRun(h);
    LoseWindow& w = h.loseWindow();
    ASSERT_TRUE(h.LoseWindowShown());
    EXPECT_FALSE(OfferShown(w) || Shows(w.nextLevelButton)) << "no button during the fade";

    // The extra 0.05 s puts the checks just behind the end of the fade. From there exactly one of
    // the two is up: the offer with an ad ready, the next level button without.
    h.StepSeconds(LoseWindow::kFadeTime + 0.05f);
    EXPECT_EQ(OfferShown(w), c.adReady);
    EXPECT_EQ(Shows(w.nextLevelButton), !c.adReady);
    if (!c.adReady) {
        EXPECT_TRUE(ads.placements.empty());
        return;
    }
    ASSERT_TRUE(h.TapButton(w.adPanel->reviveButton.Get()));
    ASSERT_EQ(ads.placements, std::vector<std::string>{"revive"});
    EXPECT_FALSE(OfferShown(w));
    EXPECT_TRUE(Shows(w.nextLevelButton)) << "waiting for the reward, the player may move on";

    // Reports how the advertisement ended; the step after it gives the game a frame to act on the
    // result.
    ads.FinishRewarded(c.watchedToTheEnd);
    h.Step();
    EXPECT_EQ(revives, c.revived ? 1 : 0);
    EXPECT_EQ(h.LoseWindowShown(), !c.revived);
    EXPECT_EQ(h.level().isFailed(), !c.revived);
    // Leaving the advertisement early must not restart by itself: the window stays up and the
    // level stays failed.
    EXPECT_EQ(restarts, 0);
    if (c.revived) {
        EXPECT_TRUE(h.WaitForCubeInHand(60)) << "the run goes on";
    }
}

const ReviveCase kReviveCases[] = {
    {"Watched", true, true, true},
    {"LeftEarly", true, false, false},
    {"NoAdvertisement", false, false, false},
};
INSTANTIATE_TEST_SUITE_P(LoseWindow, ReviveFlow, ::testing::ValuesIn(kReviveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoseWindow, ReviveAndSkipExcludeEachOther) {
    GameHarness h;
    FakeAds& ads = h.ads();
    ads.SetRewardedReady(true);
    int restarts = 0;
    Bus().restartGame.AddListener([&] { ++restarts; });
    LoseRun(h);
    h.StepSeconds(LoseWindow::kFadeTime + 0.05f);
    LoseWindowAdPanel& panel = *h.loseWindow().adPanel;
    // The handlers are called directly, because stepping a frame between two taps would lose the
    // case under test.
    panel.OnReviveButton();
    panel.OnSkipButton();  // the same frame: the first press wins
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(ads.placements.size(), 1u);
}

TEST(LoseWindow, TheSkipButtonComesASecondAfterTheOfferAndRestarts) {
    GameHarness h;
    h.ads().SetRewardedReady(true);
    int restarts = 0;
    Bus().restartGame.AddListener([&] { ++restarts; });
    LoseRun(h);
    LoseWindow& w = h.loseWindow();
    h.StepSeconds(LoseWindow::kFadeTime + 0.5f);
    EXPECT_FALSE(Shows(w.adPanel->skipButton));
    // Now 1.7 s past the fade. With the check at 0.5 s this brackets the one second after which
    // skip appears.
    h.StepSeconds(1.2f);
    ASSERT_TRUE(Shows(w.adPanel->skipButton));
    h.StepSeconds(0.4f);
    ASSERT_TRUE(h.TapButton(w.adPanel->skipButton.Get()));
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(h.LoseWindowShown());
}

TEST(LoseWindow, TheCountdownRunsDownToTheNextLevelButtonAlone) {
    GameHarness h;
    h.ads().SetRewardedReady(true);
    LoseRun(h);
    LoseWindow& w = h.loseWindow();
    EXPECT_EQ(w.timerText->text, "5");
    EXPECT_FLOAT_EQ(w.circleTimer->fillAmount, 1);
    // The countdown starts when the fade ends: 5 - 2.5 leaves 2.5 s, shown as 3, and the circle
    // stands at 2.5 / 5 = 0.5. The tolerance absorbs the frame steps.
    h.StepSeconds(LoseWindow::kFadeTime + 2.5f);
    EXPECT_TRUE(w.timerRunning());
    EXPECT_EQ(w.timerText->text, "3") << "2.5 s left, rounded";
    EXPECT_NEAR(w.circleTimer->fillAmount, 0.5f, 0.02f);
    EXPECT_TRUE(OfferShown(w));

    // 2.5 + 2.6 = 5.1 s, just past the five of the countdown.
    h.StepSeconds(2.6f);
    EXPECT_FALSE(w.timerRunning());
    EXPECT_EQ(w.timerText->text, "0");
    EXPECT_EQ(w.circleTimer->fillAmount, 0);
    EXPECT_FALSE(OfferShown(w));
    EXPECT_TRUE(Shows(w.nextLevelButton));
    EXPECT_TRUE(h.LoseWindowShown()) << "only the player closes it";
}

TEST(LoseWindow, TheNextLevelComesOnlyAfterThePlayersChoice) {
    GameHarness h;
    LoseRun(h);
    const int level = h.game().gameData.level;
    const engine::Color sky = SceneSky::Current().zenith;
    engine::Handle<LevelField> board = h.field();
    // A lost run leaves no level save, so it can't be resumed from one.
    EXPECT_FALSE(SaveController::instance->HasLevelSave());
    h.StepSeconds(8);  // long past the countdown
    EXPECT_EQ(h.game().gameData.level, level);
    EXPECT_EQ(h.field(), board.Get());
    EXPECT_EQ(SceneSky::Current().zenith, sky) << "the sky waits for the choice";

    ASSERT_TRUE(h.TapButton(h.loseWindow().nextLevelButton.Get()));
    EXPECT_FALSE(h.LoseWindowShown());
    EXPECT_EQ(h.game().gameData.level, level + 1);
    EXPECT_TRUE(h.level().levelTransition()) << "the old board flies away";
    ASSERT_NE(h.field(), board.Get());
    EXPECT_GT(h.field()->transform().position().z, 0) << "the next board flies in";
    ASSERT_TRUE(h.WaitForCubeInHand());
    EXPECT_FALSE(h.level().isFailed());
}

TEST(LoseWindow, ANewBestIsShownAndStoredWhenTheFadeEnds) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    // The old best must lie below the new score, or the run would set no record: 250 beats 100.
    h.game().gameData.highScore = 100;
    h.level().SetScore(250);
    ASSERT_TRUE(h.level().gotHighScore());
    LoseRun(h);
    LoseWindow& w = h.loseWindow();
    EXPECT_TRUE(w.newBestBadge->activeSelf());
    // Searched for rather than compared whole, so other words around the number don't matter.
    EXPECT_NE(w.scoreText->text.find("250"), std::string::npos);
    EXPECT_NE(w.bestText->text.find("250"), std::string::npos);
    h.StepSeconds(LoseWindow::kFadeTime + 0.05f);
    EXPECT_EQ(h.game().gameData.highScore, 250);
    // Read back from the file, since the record in memory alone would not show that it was saved.
    GameData stored = SaveController::instance->Load(SaveController::DATA_SAVE_FILE);
    EXPECT_EQ(stored.highScore, 250);
}

}  // namespace
}  // namespace game::testing
