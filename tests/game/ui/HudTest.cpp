/*
 * Checks the HUD on a running game: a test changes the score, level, booster stock or ad
 * readiness, then reads the texts, sizes and active flags that should follow. Each test builds its
 * own GameHarness and waits for a cube in hand before it acts. The panels are looked up in the
 * current scene, so after a relaunch they have to be fetched again. Tests of resumed state go
 * through a save and a relaunch, the others through events in one scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "UiTestSupport.h"
#include "engine/render/Render.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/ItemData.h"
#include "game/progress/ItemController.h"
#include "game/ui/BestScorePanel.h"
#include "game/ui/HintHandMotion.h"
#include "game/ui/HintPanel.h"
#include "game/ui/ItemPanel.h"
#include "game/ui/LevelPanel.h"
#include "game/ui/RewardedAdButton.h"
#include "game/ui/ScorePanel.h"

namespace game::testing {
namespace {

// Looks the panel up on each call, so it holds for the current scene even after a relaunch.
float BarWidth() {
    return HudPart<LevelPanel>().progressImage->rectTransform()->rect().width;
}
// The empty bar's size delta is the full width taken negative, because the width is the parent's
// plus the delta. With a delta of -300, for example, the empty bar measures 300 - 300 = 0 and the
// full one 300.
float FullBar() {
    return -HudPart<LevelPanel>().imageMinSizeDelta.x;
}

TEST(Hud, TheNumbersFollowScoreLevelAndProgress) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    LevelPanel& level = HudPart<LevelPanel>();
    EXPECT_EQ(level.startLevel->text, "1") << "level counter 0";
    EXPECT_EQ(level.endLevel->text, "2");
    EXPECT_EQ(HudPart<ScorePanel>().scoreText->text, "0");
    EXPECT_FLOAT_EQ(BarWidth(), 0);

    h.level().SetScore(2500);
    EXPECT_EQ(HudPart<ScorePanel>().scoreText->text, "2500");
    // 2500 points make half a bar, so a full one takes 5000.
    EXPECT_NEAR(BarWidth(), FullBar() * 0.5f, 0.01f);

    // The right edge snaps home only when the bar is within a thousandth of full.
    struct {
        float p;
        bool edgeHome;
    } const ends[] = {{0.998f, false}, {0.9995f, true}};
    // 0.998 is 0.002 short of full and stays off the edge; 0.9995 is 0.0005 short and snaps. Going
    // back to 0 first keeps one case from starting on the other's bar.
    for (const auto& e : ends) {
        level.UpdateLevelProgress(0);
        level.UpdateLevelProgress(e.p);
        const engine::RectTransform& bar = *level.progressImage->rectTransform();
        EXPECT_EQ(bar.offsetMax() == engine::Vector2(0, 0), e.edgeHome) << e.p;
    }

    // The loop left the bar all but full, so the zero width below is the new level's doing. The
    // labels show the counter plus one and plus two.
    h.game().SetLevel(4);
    EXPECT_EQ(level.startLevel->text, "5");
    EXPECT_EQ(level.endLevel->text, "6");
    EXPECT_FLOAT_EQ(BarWidth(), 0) << "a new level empties the bar";
}

TEST(Hud, TheBestScoreShowsFromTheFirstLevelWithOneAndMovesTheScoreDown) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    BestScorePanel& best = HudPart<BestScorePanel>();
    ScorePanel& score = HudPart<ScorePanel>();
    EXPECT_FALSE(best.scoreText->gameObject().activeSelf()) << "best 0";
    EXPECT_EQ(score.scoreText->rectTransform()->anchoredPosition.y, 0);

    // A best set in an earlier run shows from the next start on.
    h.game().gameData.highScore = 1;
    // The record is written straight into the game data, so it has to be saved by hand to survive
    // the relaunch.
    h.game().SaveGame();
    h.Relaunch();
    ASSERT_TRUE(h.WaitForCubeInHand());
    // The references taken above belong to the scene that the relaunch replaced.
    BestScorePanel& again = HudPart<BestScorePanel>();
    EXPECT_TRUE(again.scoreText->gameObject().activeSelf());
    EXPECT_EQ(again.scoreText->text, FormatBestScore(1));
    // The comparison above uses the same formatter as the panel, so a formatter that lost its
    // wording would pass it; this line would not.
    EXPECT_NE(again.scoreText->text.find("Best"), std::string::npos);
    EXPECT_EQ(HudPart<ScorePanel>().scoreText->rectTransform()->anchoredPosition.y,
              ScorePanel::kBestShownY);
}

// The restored level sets its score while the scene starts, before the HUD listens.
TEST(Hud, AResumedLevelShowsItsScoreFromTheFirstFrame) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.level().SetScore(340);
    h.level().SaveState();
    h.Relaunch();
    h.Step(2);
    EXPECT_EQ(HudPart<ScorePanel>().scoreText->text, "340");
}

TEST(Hud, AResumedLevelShowsItsProgressFromTheFirstFrame) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    LevelPanel& panel = HudPart<LevelPanel>();
    // Kept as a number, since the panel itself goes with the relaunch. It is negative, and half a
    // bar halves it: -300 would become -150.
    const float empty = panel.progressImage->rectTransform()->sizeDelta.x;
    h.level().SetScore(LevelController::kTargetScore / 2);
    h.level().SaveState();
    h.Relaunch();
    h.Step(2);
    LevelPanel& resumed = HudPart<LevelPanel>();
    EXPECT_EQ(h.level().score(), LevelController::kTargetScore / 2);
    EXPECT_FLOAT_EQ(resumed.progressImage->rectTransform()->sizeDelta.x, empty / 2)
        << "half the bar, before any merge";
}

TEST(Hud, ANewBestBringsTheBadgeAndGlowUntilTheNextLevel) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    // Lowers the bar to beat to 100, so that 150 sets a record and 300 raises it within the same
    // level.
    h.game().gameData.highScore = 100;
    engine::GameObject& badge = Hud().highscorePanel->gameObject();
    engine::GameObject& glow = HudPart<ScorePanel>().glowSprite->gameObject();
    h.level().SetScore(150);
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_TRUE(glow.activeSelf());
    h.level().SetScore(300);
    EXPECT_EQ(HudPart<BestScorePanel>().scoreText->text, FormatBestScore(300));
    // Gives the badge time to move off its resting scale if it is animating; the level change must
    // put that scale back as well as hide it.
    h.StepSeconds(0.2f);
    h.game().SetLevel(h.game().level() + 1);
    EXPECT_FALSE(badge.activeSelf());
    EXPECT_FALSE(glow.activeSelf());
    EXPECT_EQ(badge.transform().localScale(), Hud().defaultHighScoreScale);
}

// With none in stock a tap asks for a purchase, with one it uses it, and while the board is being
// shuffled it does neither, even with one in stock.
TEST(Hud, ABoosterTapUsesOneOrAsksForMore) {
    struct Case {
        int count;
        bool busyBoard;
        int uses, purchases;
    } const cases[] = {{0, false, 0, 1}, {1, false, 1, 0}, {1, true, 0, 0}};
    for (const Case& c : cases) {
        // A new game for each case, so neither the listeners nor a shuffle carry over.
        GameHarness h;
        ASSERT_TRUE(h.WaitForCubeInHand());
        ItemData& bombs = ItemController::instance->bombs;
        bombs.SetCount(c.count);
        EXPECT_EQ(Hud().bombsPanel->counter->text, std::to_string(c.count));
        int uses = 0, purchases = 0;
        bombs.use.AddListener([&] { ++uses; });
        bombs.purchase.AddListener([&] { ++purchases; });
        if (c.busyBoard) h.level().ShuffleBlocks(3);
        ASSERT_TRUE(h.TapButton(Hud().bombsPanel->useButton.Get()));
        EXPECT_EQ(uses, c.uses) << c.count << (c.busyBoard ? " busy" : "");
        EXPECT_EQ(purchases, c.purchases);
    }
}

TEST(Hud, AnAdvertisementButtonIsGreyAndDeadUntilOneIsReady) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    FakeAds& ads = h.ads();
    engine::Button& add = *Hud().heartsPanel->addButton;
    auto& rewarded = *add.GetComponent<RewardedAdButton>();
    int purchases = 0;
    ItemController::instance->hearts.purchase.AddListener([&] { ++purchases; });
    // True only when every image is grey. An empty list counts as not grey, so a button wired to
    // no images fails the first check instead of passing it unseen.
    auto grey = [&] {
        for (auto& img : rewarded._imagesToGrayscale)
            if (!img->grayscale()) return false;
        return !rewarded._imagesToGrayscale.empty();
    };
    EXPECT_TRUE(grey());
    // The tap's own result is left open; what counts is that no purchase is asked for.
    h.TapButton(&add);
    EXPECT_EQ(purchases, 0);

    ads.SetRewardedReady(true);
    EXPECT_FALSE(grey());
    h.TapButton(&add);
    EXPECT_EQ(purchases, 1);
}

// The windows' advertisement buttons (revive, the milestone's reward, the get-item offer) hear
// the readiness over the bus their layouts hand them.
TEST(Hud, EveryAdvertisementButtonOfTheSceneFollowsTheReadiness) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    // The windows are closed at this point, so the search below includes inactive objects.
    std::vector<engine::GameObject*> roots;
    h.scene().GetRootObjects(roots);
    std::vector<RewardedAdButton*> buttons;
    for (engine::GameObject* root : roots)
        root->GetComponentsInChildren<RewardedAdButton>(buttons, true);
    // Without a minimum, the loops below would pass on an empty list.
    ASSERT_GE(buttons.size(), 5u) << "two boosters, revive, the milestone's reward, get-item";
    // Up at once, as if each window were open.
    for (RewardedAdButton* b : buttons)
        for (engine::Transform* t = &b->transform(); t; t = t->parent())
            t->gameObject().SetActive(true);
    // Goes both ways and back, so a button that hears only the first change fails.
    for (bool ready : {true, false, true}) {
        h.ads().SetRewardedReady(ready);
        for (RewardedAdButton* b : buttons)
            EXPECT_EQ(b->_button->interactable(), ready) << b->gameObject().name();
    }
}

TEST(Hud, TheHintShowsAtALevelStartAndGoesWithTheFirstShot) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    engine::GameObject& hint = Hud().hintPanel->gameObject();
    EXPECT_TRUE(hint.activeSelf());
    h.AimAndFire(0);
    EXPECT_FALSE(hint.activeSelf());
}

// The hand swings under the cube in hand on every screen shape, not at a fixed height.
TEST(Hud, TheHintsHandSwingsUnderTheCubeInHandOnEveryScreen) {
    const engine::Vector2 screens[] = {{540, 960}, {1080, 2340}, {1280, 720}};
    for (const engine::Vector2 screen : screens) {
        SCOPED_TRACE(::testing::Message() << screen.x << "x" << screen.y);
        GameHarness h;
        // Set before the wait, so that the hand is laid out for this screen from the start.
        engine::UiSystem::For(h.scene()).SetScreenSize(screen);
        ASSERT_TRUE(h.WaitForCubeInHand());
        h.Step(30);
        const HintHandMotion& motion = HudPart<HintHandMotion>();
        const auto& hand = *motion.GetComponent<engine::RectTransform>();
        // The motion's reach and drop are in canvas units, while positions are compared in pixels;
        // this factor converts them.
        const float scale = hand.rootCanvas()->scaleFactor();
        const engine::Vector3 cube = engine::Camera::main()->WorldToScreenPoint(
            h.CubeInHand()->transform().position(), screen);
        // Start values beyond any real offset, so the first frame replaces both.
        float left = 1e9f, right = -1e9f;
        for (int i = 0; i < 100; ++i) {  // more than one swing
            h.Step();
            const engine::Vector2 c = hand.screenRect().center();
            left = std::min(left, c.x - cube.x);
            right = std::max(right, c.x - cube.x);
            // World points count up from the bottom of the screen and UI rectangles down from the
            // top, hence the flip: on a 960 high screen a cube at 200 is 760 from the top, and the
            // drop is added to that.
            EXPECT_NEAR(c.y, screen.y - cube.y + motion.below * scale, 2.f) << "below the cube";
        }
        // A tenth of slack, since the swing is sampled once a frame and its very end can fall
        // between two samples.
        EXPECT_NEAR(left, -motion.reach * scale, motion.reach * scale * 0.1f);
        EXPECT_NEAR(right, motion.reach * scale, motion.reach * scale * 0.1f);
    }
}

TEST(Hud, ButtonsThatOpenNothingYetLeaveThePlayGoing) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    // The leaderboard's own screen is the integration's; here only the request counts.
    int boards = 0;
    // Replaces the hook, so the tap is counted here and opens no screen.
    Ui().hooks.showLeaderBoard = [&] { ++boards; };
    ASSERT_TRUE(h.TapButton(Hud().leaderBoardButton.Get()));
    EXPECT_FALSE(Ui().anyWindowIsActive);
    EXPECT_EQ(boards, 1);
    // A shot still goes off after the tap, so the button has not blocked the play.
    h.AimAndFire(0);
    EXPECT_TRUE(h.level().cubeFired());
}

}  // namespace
}  // namespace game::testing
