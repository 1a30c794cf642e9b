// The developer panel's actions on the real game scene, without any drawing.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Core.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/integration/HouseAdNetwork.h"
#include "game/integration/IntegrationSubsystem.h"
#include "game/progress/ItemController.h"
#include "game/save/SaveController.h"
#include "game/tools/DebugActions.h"
#include "game/ui/LoseWindow.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

// Runs each panel action on a live scene and reads its effect back from the level, the save
// controller, the ad services or the HUD. A test starts only once a cube is in hand, since the
// drops and the end of a run depend on the state of play. The harness brings a fake ad service;
// the tests that look at banners and overlays call WithHouseAds first, which relaunches on the
// real one. The actions are bound to one scene's game controller, so a relaunch calls for a new
// DebugActions before the next action.
struct DebugActionsTest : ::testing::Test {
    GameHarness harness;
    // Must stay below the harness: members are built in order of declaration, and this one takes
    // the harness's game controller.
    DebugActions actions{harness.game()};

    void SetUp() override { ASSERT_TRUE(harness.WaitForCubeInHand()); }
    // The flag is static and outlives the scene, so a test that left it on would hand footage mode
    // to the next one.
    void TearDown() override { GameController::movieMode = false; }

    // The real ad service on short, always filled house advertisements, loaded and ready.
    void WithHouseAds() {
        std::ofstream(harness.dataDirectory() + "/IntegrationSettings.json")
            << R"({"houseAdSeconds": 1, "houseAdCloseDelaySeconds": 0.5,)"
            << R"( "houseAdLoadSeconds": 0.1, "houseAdFillRate": 1, "autoShowBannerDelay": 0.5})";
        // The stream above is a temporary, closed at the end of its statement, so the settings are
        // complete on disk before the new scene starts.
        harness.Relaunch();
        actions = DebugActions(harness.game());  // the panel of the new scene
        ASSERT_TRUE(harness.WaitForCubeInHand());
        // Well past the 0.1 s load and the 0.5 s banner delay set above.
        harness.StepSeconds(6);
    }
    HouseAdNetwork& network() { return *IntegrationSubsystem::Instance->network(); }
    bool HasSnapshot() { return SaveController::instance->HasLevelSave(); }
};

// The counter walks 0, 1, 2, 1, 0 and stays at 0: a step down from the first level still returns
// true but changes nothing. The snapshot is stored first so that its absence at the end means
// something.
TEST_F(DebugActionsTest, LevelUpAndDownMoveTheCounterNotBelowZeroAndDropTheSnapshot) {
    ASSERT_TRUE(actions.SaveLevel());
    ASSERT_TRUE(HasSnapshot());
    struct Step {
        bool up;
        int level;
    };
    for (const Step s :
         {Step{true, 1}, Step{true, 2}, Step{false, 1}, Step{false, 0}, Step{false, 0}}) {
        ASSERT_TRUE(s.up ? actions.LevelUp() : actions.LevelDown());
        EXPECT_EQ(harness.game().level(), s.level);
        EXPECT_EQ(harness.level().levelIndex(), s.level);
        ASSERT_TRUE(harness.WaitForCubeInHand()) << "level " << s.level;
    }
    EXPECT_FALSE(HasSnapshot());
    // From 0 to 1, so that the value after the relaunch differs from that of a fresh start.
    actions.LevelUp();
    harness.Relaunch();
    harness.Step();
    EXPECT_EQ(harness.game().level(), 1);  // the counter was saved
}

TEST_F(DebugActionsTest, WinAndLoseEndTheRunOnceThroughTheLevelsFinish) {
    struct Case {
        bool win;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.win ? "win" : "lose");
        // Stored anew in each pass, so that the finish has a snapshot to drop.
        actions.SaveLevel();
        harness.level().AddScore(40);
        ASSERT_TRUE(c.win ? actions.Win() : actions.Lose());
        EXPECT_EQ(harness.level().isCompleted(), c.win);
        EXPECT_EQ(harness.level().isFailed(), !c.win);
        // Whichever action ended the run, both now refuse.
        EXPECT_FALSE(actions.Win());
        EXPECT_FALSE(actions.Lose());
        harness.Step(3);
        EXPECT_TRUE(harness.LoseWindowShown());
        EXPECT_FALSE(HasSnapshot());
        EXPECT_EQ(harness.CubeInHand(), nullptr);
        EXPECT_GE(harness.game().gameData.highScore, 40);
        // On to the next level, as the player would from the window.
        harness.loseWindow().OnRestartButton();
        // The next pass needs a run that is still open, so the window has to be gone and a new
        // cube in hand before the loop goes round.
        ASSERT_TRUE(harness.StepUntil([&] { return !harness.LoseWindowShown(); }, 200));
        ASSERT_TRUE(harness.WaitForCubeInHand());
    }
}

TEST_F(DebugActionsTest, ALoadBringsBackTheBoardAsSaved) {
    harness.ClearBoard();
    // Two different values set apart, so each can be counted alone after the board settles.
    harness.PlaceCube(64, {0, 0.5f, 8});
    harness.PlaceCube(16, {2, 0.5f, 10});
    harness.level().SetScore(300);
    harness.StepSeconds(0.5f);
    ASSERT_TRUE(actions.SaveLevel());

    // The board and score now differ from the stored ones in every value checked, so a load that
    // did nothing, or only added cubes, would show.
    harness.ClearBoard();
    harness.PlaceCube(2, {0, 0.5f, 8});
    harness.level().SetScore(10);
    harness.StepSeconds(0.5f);
    ASSERT_TRUE(actions.LoadLevel());
    harness.Step(2);
    EXPECT_EQ(harness.level().score(), 300);
    EXPECT_EQ(harness.CountBoardCubes(64), 1);
    EXPECT_EQ(harness.CountBoardCubes(16), 1);
    EXPECT_EQ(harness.CountBoardCubes(2), 0);
    EXPECT_TRUE(harness.WaitForCubeInHand());

    // Nothing stored: the board stays.
    SaveController::instance->DeleteLevelSave();
    EXPECT_FALSE(actions.LoadLevel());
    EXPECT_EQ(harness.CountBoardCubes(64), 1);
}

TEST_F(DebugActionsTest, TestAdvertisementsGoOutUnderThePanelsPlacements) {
    FakeAds& ads = harness.ads();
    ads.SetRewardedReady(true);
    EXPECT_TRUE(actions.ShowTestRewarded());
    // The reward counts once the advertisement has been watched to its end.
    ads.FinishRewarded(true);
    EXPECT_EQ(actions.rewardsGranted(), 1);
    actions.ShowTestInterstitial();
    // Comparing the whole list checks the order too, and that nothing else was requested.
    EXPECT_EQ(ads.placements, (std::vector<std::string>{GameController::PL_REWARDED_CHEAT,
                                                        GameController::PL_INTER_CHEAT}));
}

TEST_F(DebugActionsTest, TheBannerTogglesAndTheMediationDebuggerOpens) {
    WithHouseAds();
    ASSERT_TRUE(network().bannerVisible());
    // The toggle returns the new state, not success: false here means the banner is now hidden.
    EXPECT_FALSE(actions.ToggleBanner());
    EXPECT_FALSE(network().bannerVisible());
    EXPECT_TRUE(actions.ToggleBanner());
    EXPECT_TRUE(network().bannerVisible());

    ASSERT_TRUE(actions.ShowMediationDebugger());
    harness.Step();
    EXPECT_NE(harness.scene().Find("MediationDebugger"), nullptr);
}

TEST_F(DebugActionsTest, WithAdvertisementsOffNoneIsShownUntilTheyAreOnAgain) {
    WithHouseAds();
    actions.SetAdsEnabled(false);
    EXPECT_FALSE(actions.adsEnabled());
    EXPECT_FALSE(network().bannerVisible());
    EXPECT_FALSE(actions.ShowTestRewarded());
    EXPECT_FALSE(actions.ShowTestInterstitial());
    // False again means hidden: the toggle cannot bring the banner back while advertisements are
    // off.
    EXPECT_FALSE(actions.ToggleBanner());
    actions.LevelUp();  // a level start asks for the banner
    // Four times the 0.5 s banner delay, so a banner on its way would have appeared.
    harness.StepSeconds(2);
    EXPECT_FALSE(network().bannerVisible());
    EXPECT_EQ(network().overlay(), nullptr);

    actions.SetAdsEnabled(true);
    EXPECT_TRUE(actions.ShowTestRewarded());
    harness.Step(2);
    EXPECT_NE(network().overlay(), nullptr);
    // Long enough for the 1 s advertisement and its 0.5 s close delay, after which the reward is
    // counted.
    harness.StepSeconds(3);
    EXPECT_EQ(actions.rewardsGranted(), 1);
}

TEST_F(DebugActionsTest, FootageModeHidesTheHudAndItsBoostersCostNothing) {
    engine::GameObject* hud = harness.scene().Find("IngameUi");
    ASSERT_NE(hud, nullptr);
    // A copy, so later changes to the live data cannot reach it.
    const GameData before = harness.game().gameData;
    actions.SetMovieMode(true);
    EXPECT_TRUE(GameController::movieMode);
    EXPECT_FALSE(hud->activeSelf());

    // With boosters in stock, so that a shot that spent one would show.
    ItemController& items = *harness.scene().Find("GameController")->GetComponent<ItemController>();
    items.bombs.SetCount(3);
    items.hearts.SetCount(2);
    ASSERT_TRUE(actions.DropBomb());
    EXPECT_NE(dynamic_cast<Dynamite*>(harness.CubeInHand()), nullptr);
    // The bomb has not been fired: the heart takes its place in the hand.
    ASSERT_TRUE(actions.DropHeart());
    EXPECT_NE(dynamic_cast<Joker*>(harness.CubeInHand()), nullptr);
    harness.Fire();
    EXPECT_FALSE(actions.DropBomb());  // nothing in hand
    ASSERT_TRUE(harness.WaitForCubeInHand());
    ASSERT_TRUE(actions.DropBomb());
    harness.Fire();
    harness.StepSeconds(1);
    // A heart and a bomb have been fired by now, yet both the live stock and the counts in the
    // game data are unchanged.
    EXPECT_EQ(items.bombs.count(), 3) << "free means free";
    EXPECT_EQ(items.hearts.count(), 2);
    EXPECT_EQ(harness.game().gameData.itemBombs, before.itemBombs);
    EXPECT_EQ(harness.game().gameData.itemHearts, before.itemHearts);
    // A booster from the stock still spends one.
    ASSERT_TRUE(harness.WaitForCubeInHand());
    // Footage mode is still on here. The bomb is made through the level and not the panel, and the
    // stock falls from 3 to 2, so it is the panel's drop that is free, not the mode.
    harness.level().CreateBomb();
    harness.Fire();
    harness.StepSeconds(1);
    EXPECT_EQ(items.bombs.count(), 2);

    actions.SetMovieMode(false);
    EXPECT_FALSE(GameController::movieMode);
    EXPECT_TRUE(hud->activeSelf());
}

}  // namespace
}  // namespace game
