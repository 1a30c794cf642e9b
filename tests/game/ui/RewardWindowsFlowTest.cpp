// The milestone windows and the get-item window, played through the real scene: merges that
// open them, the buttons tapped through the input, advertisements watched or left early.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "game/content/GameContent.h"
#include "game/gameplay/TimeUtils.h"
#include "game/localisation/LocaleService.h"
#include "game/progress/CollapseCubeController.h"
#include "game/progress/ItemController.h"
#include "game/save/SaveController.h"
#include "game/ui/BigCubeCollapsedWindow.h"
#include "game/ui/CubeCollapsedWindow.h"
#include "game/ui/GetItemWindow.h"
#include "game/ui/ItemPanel.h"
#include "game/ui/UiConfetti.h"

namespace game::testing {
namespace {

// The manager's slots are typed as the base window, so the cast recovers the concrete one. The
// result is dereferenced at once, so the slot must hold the real window: an empty slot or another
// kind would give a null pointer.
CubeCollapsedWindow& CubeWindow() {
    return *dynamic_cast<CubeCollapsedWindow*>(Ui().cubeCollapsedWindow.Get());
}
BigCubeCollapsedWindow& BigWindow() {
    return *dynamic_cast<BigCubeCollapsedWindow*>(Ui().bigCubeCollapsedWindow.Get());
}
GetItemWindow& ItemWindow() {
    return *dynamic_cast<GetItemWindow*>(Ui().getItemWindow.Get());
}
bool Up(const Window& w) {
    return w.gameObject().activeSelf();
}
// A button that grows in is active before it reaches full size, so the scale is checked as well;
// 0.99 leaves room for rounding. An empty handle counts as not shown.
bool Shows(const engine::Handle<engine::Button>& b) {
    return b && b->gameObject().activeInHierarchy() && b->transform().localScale().x > 0.99f;
}
// The pause is separate from the manager's anyWindowIsActive: a milestone window sets both, while
// the get-item window sets just the second.
bool LevelPaused() {
    return TimeUtils::instance->isPaused;
}
// Returns the live stock by reference, so SetCount on the result changes what the game sees.
// Whatever is not a heart falls through to the bombs, and PanelOf must keep the same mapping.
ItemData& Stock(ItemType type) {
    ItemController& items = *ItemController::instance;
    return type == ItemType::Heart ? items.hearts : items.bombs;
}
ItemPanel& PanelOf(ItemType type) {
    return type == ItemType::Heart ? *Hud().heartsPanel : *Hud().bombsPanel;
}

// The scene with a rewarded advertisement ready and a cube in hand.
struct RewardWindows : ::testing::Test {
    GameHarness h;
    FakeAds* ads = nullptr;

    void SetUp() override {
        ads = &h.ads();
        ads->SetRewardedReady(true);
        ASSERT_TRUE(h.WaitForCubeInHand());
    }
    // A merge made this number; its window comes after the milestone delay.
    void MergeAndWait(int number) {
        // Raises the merge event directly, with no cubes moved on the board. The extra 0.1 s puts
        // the window on the screen and already counts towards its own growth and skip delay, which
        // the timed tests below allow for.
        Bus().cubeCollapsed.Invoke(number);
        h.StepSeconds(CollapseCubeController::kShowDelay + 0.1f);
    }
    // After the window manager's close delay the board takes touches again.
    void ExpectPlayGoesOn() {
        // The manager holds the input for kCloseDelay after a close, so the checks wait 0.05 s
        // past it. Pause, window flag and level timer are separate states, and one could recover
        // without the others.
        h.StepSeconds(UiController::kCloseDelay + 0.05f);
        EXPECT_FALSE(LevelPaused());
        EXPECT_FALSE(Ui().anyWindowIsActive);
        EXPECT_TRUE(h.level().levelTimerRunning());
    }
};

// ---------------------------------------------------------------------------------------------
// The milestone window's offer

struct OfferCase {
    const char* name;
    bool watch;            // tap the reward button, else the skip button
    bool watchedToTheEnd;  // when watching
    int given;
    std::vector<std::string> placements;
    bool closed;
};

class MilestoneOffer : public RewardWindows, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(MilestoneOffer, GivesWhatTheChoiceEarns) {
    const OfferCase& c = GetParam();
    MergeAndWait(256);
    CubeCollapsedWindow& w = CubeWindow();
    ASSERT_TRUE(Up(w));
    EXPECT_EQ(w.currentCubeNumber, 256);
    EXPECT_EQ(w.numberText->text, "256");
    EXPECT_TRUE(LevelPaused());
    EXPECT_TRUE(Ui().anyWindowIsActive);
    const ItemType kind = w.reward.type();
    EXPECT_EQ(kind, ItemType::Heart) << "the first offer of an app run is hearts";
    const int before = Stock(kind).count();
    int closes = 0;
    Bus().cubeCollapsedClosed.AddListener([&] { ++closes; });

    if (c.watch) {
        ASSERT_TRUE(h.TapButton(w.rewardButton.Get()));
        ads->FinishRewarded(c.watchedToTheEnd);
    } else {
        // The skip button comes in after the panel has grown and the delay has passed, then grows
        // itself, so a tap has to wait for the sum of the three.
        h.StepSeconds(CubeCollapsedWindow::kPanelGrow + CubeCollapsedWindow::kSkipDelay +
                      CubeCollapsedWindow::kSkipGrow + 0.1f);
        ASSERT_TRUE(h.TapButton(w.skipButton.Get()));
    }
    h.Step();
    EXPECT_EQ(Stock(kind).count(), before + c.given);
    EXPECT_EQ(PanelOf(kind).counter->text, std::to_string(before + c.given));
    // Loads the file back to show that the gain was saved and not just held in memory. The hearts
    // field fits because this first offer is hearts; another kind would need its own field.
    EXPECT_EQ(SaveController::instance->Load("/gameData.dat").itemHearts, before + c.given);
    EXPECT_EQ(ads->placements, c.placements);
    EXPECT_EQ(Up(w), !c.closed);
    EXPECT_EQ(closes, c.closed ? 1 : 0);
    if (c.closed)
        ExpectPlayGoesOn();
    else
        EXPECT_TRUE(LevelPaused()) << "the window waits for another choice";
}

const OfferCase kOfferCases[] = {
    {"Watched", true, true, 2, {"get_item_new_cube"}, true},
    {"LeftEarly", true, false, 0, {"get_item_new_cube"}, false},
    {"Skipped", false, false, 1, {"new_cube"}, true},
};
// The case name becomes part of the test's name, so it must be unique within the table and hold
// just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(RewardWindows, MilestoneOffer, ::testing::ValuesIn(kOfferCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardWindows, TheSkipButtonGrowsInAfterTheDelayAndWaitsForAnAdvertisementToEnd) {
    MergeAndWait(512);
    CubeCollapsedWindow& w = CubeWindow();
    // About 0.1 s has already run since the window opened, so this stops roughly 0.1 s before the
    // skip button is due. The next wait crosses that point and the button's growth with about 0.2
    // s to spare.
    h.StepSeconds(CubeCollapsedWindow::kPanelGrow + CubeCollapsedWindow::kSkipDelay - 0.2f);
    EXPECT_FALSE(w.skipButton->gameObject().activeSelf());
    h.StepSeconds(0.2f + CubeCollapsedWindow::kSkipGrow + 0.1f);
    ASSERT_TRUE(Shows(w.skipButton));

    // While the advertisement plays neither button answers.
    ASSERT_TRUE(h.TapButton(w.rewardButton.Get()));
    ASSERT_TRUE(ads->showing);
    const int before = Stock(w.reward.type()).count();
    // The handlers are called directly, past the input, so that it is their own check for a
    // running advertisement that is tested.
    w.OnSkipClick();
    w.OnRewardClick();
    EXPECT_TRUE(Up(w));
    EXPECT_EQ(Stock(w.reward.type()).count(), before);
    EXPECT_EQ(ads->placements.size(), 1u);

    ads->FinishRewarded(false);
    ASSERT_TRUE(h.TapButton(w.skipButton.Get()));
    EXPECT_EQ(Stock(w.reward.type()).count(), before + 1);
    EXPECT_FALSE(Up(w));
}

TEST_F(RewardWindows, AWindowShownAgainStartsItsSkipDelayAgain) {
    MergeAndWait(512);
    h.StepSeconds(0.2f);
    MergeAndWait(1024);  // closes the first window and opens the second before its skip
    CubeCollapsedWindow& w = CubeWindow();
    EXPECT_EQ(w.numberText->text, "1024");
    EXPECT_EQ(w.reward.type(), ItemType::Bomb) << "the second offer is bombs";
    // This stops about 0.1 s before the second window's skip button is due. The first window
    // opened earlier by kShowDelay plus 0.3 s, so a delay left over from it would have run out by
    // now and shown the button.
    h.StepSeconds(CubeCollapsedWindow::kPanelGrow + CubeCollapsedWindow::kSkipDelay - 0.2f);
    EXPECT_FALSE(w.skipButton->gameObject().activeSelf()) << "the first window's delay is gone";
}

TEST_F(RewardWindows, ARewardForAWindowClosedMeanwhileClosesNothingAgain) {
    MergeAndWait(128);
    CubeCollapsedWindow& w = CubeWindow();
    const int before = Stock(w.reward.type()).count();
    ASSERT_TRUE(h.TapButton(w.rewardButton.Get()));
    int closes = 0;
    Bus().cubeCollapsedClosed.AddListener([&] { ++closes; });
    Ui().CloseCubeCollapsedWindows();  // as the lose window does when it comes up
    ASSERT_EQ(closes, 1);
    // The reward now arrives with the window already gone. It must add its 2 boosters without
    // raising the close event a second time.
    ads->FinishRewarded(true);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Stock(w.reward.type()).count(), before + 2) << "the watched reward is still paid";
}

// ---------------------------------------------------------------------------------------------
// What each milestone shows

struct ShownCase {
    int number;
    bool big;
    bool win;
    const char* congrats;  // key of the big window's text
};

class MilestoneLooks : public RewardWindows, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(MilestoneLooks, TheNewCubeInItsOwnColourAndNumber) {
    const ShownCase& c = GetParam();
    MergeAndWait(c.number);
    EXPECT_EQ(Up(CubeWindow()), !c.big);
    EXPECT_EQ(Up(BigWindow()), c.big);
    EXPECT_TRUE(LevelPaused());
    const GameContent& content = h.content();
    std::size_t look = 0;
    // Halves the number down to 2 to find its place in the looks, where 2 has index 0: 128 takes
    // six halvings and gives 6, 2048 takes ten and gives 10.
    for (int n = c.number; n > 2; n >>= 1)
        ++look;
    engine::RichLabel* number =
        c.big ? BigWindow().numberText.Get() : CubeWindow().numberText.Get();
    engine::Image* cube = c.big ? BigWindow().cubeImage.Get() : CubeWindow().cubeImage.Get();
    if (c.big) {
        BigCubeCollapsedWindow& w = BigWindow();
        EXPECT_EQ(w.winPanel->activeSelf(), c.win);
        EXPECT_EQ(w.bigCubePanel->activeSelf(), !c.win);
        EXPECT_TRUE(w.confetti->playing());
        // Number, colours and congratulation are compared just for the cube panel. Returning here
        // also keeps 524288, whose index would be 18, away from the bounds check on the looks.
        if (c.win) return;
        EXPECT_EQ(w.congratsText->text, LocaleService::Instance().GetString(c.congrats));
    }
    ASSERT_LT(look, content.looks.size());
    EXPECT_EQ(number->text, std::to_string(c.number));
    EXPECT_EQ(number->color, content.looks[look].textColor);
    EXPECT_EQ(cube->color.r, content.looks[look].color.r);
    EXPECT_EQ(cube->color.g, content.looks[look].color.g);
    EXPECT_EQ(cube->color.b, content.looks[look].color.b);
}

// The cases sit on the borders: 1024 and 2048 between the small window and the big one, 262144 and
// 524288 between the last cube and the win. The congratulation keys rise by one per doubling from
// 2048, so 16384, three doublings on, has 4 and 262144, seven on, has 8.
const ShownCase kShownCases[] = {
    {128, false, false, ""},
    {1024, false, false, ""},
    {2048, true, false, "BIG_CUBE_WINDOW_GRATS_1"},
    {16384, true, false, "BIG_CUBE_WINDOW_GRATS_4"},
    {262144, true, false, "BIG_CUBE_WINDOW_GRATS_8"},
    {524288, true, true, ""},
};
INSTANTIATE_TEST_SUITE_P(RewardWindows, MilestoneLooks, ::testing::ValuesIn(kShownCases),
                         [](const auto& info) {
                             return "Number" + std::to_string(info.param.number);
                         });

TEST_F(RewardWindows, NumberColoursRepeatByStep) {
    CubeCollapsedWindow& w = CubeWindow();
    const engine::Color a{1, 0, 0, 1}, b{0, 1, 0, 1}, c{0, 0, 1, 1};
    // Set before the window is shown, so that showing picks from these three. Steps count from 64,
    // so 128 is 1, 512 is 3 and 1024 is 4; modulo three this gives indices 1, 0 and 1.
    w.numberColors = {a, b, c};
    MergeAndWait(128);
    EXPECT_EQ(w.numberText->color, b);
    w.CloseWindow();
    MergeAndWait(1024);  // step 4 of three colours
    EXPECT_EQ(w.numberText->color, b);
    w.CloseWindow();
    MergeAndWait(512);
    EXPECT_EQ(w.numberText->color, a);
}

// Closing the big window asks for an interstitial, or after the first 2048 hands over to the
// rate-us prompt while one is due.
struct BigCloseCase {
    const char* name;
    int number;
    bool rated;  // the player once pressed the rate button
    std::vector<std::string> placements;
    std::vector<std::string> rateUsPlacements;
};

class BigWindowClose : public RewardWindows, public ::testing::WithParamInterface<BigCloseCase> {};

TEST_P(BigWindowClose, AsksForAnInterstitialOrTheRatingPrompt) {
    const BigCloseCase& c = GetParam();
    h.game().gameData.rateUsWasMade = c.rated;
    std::vector<std::string> prompts;
    Bus().showRateUsWindow.AddListener([&](const std::string& p) { prompts.push_back(p); });
    MergeAndWait(c.number);
    BigCubeCollapsedWindow& w = BigWindow();
    int closes = 0;
    Bus().bigCubeCollapsedClosed.AddListener([&] { ++closes; });
    h.StepSeconds(BigCubeCollapsedWindow::kPanelGrow);
    const int boosters = Stock(ItemType::Heart).count() + Stock(ItemType::Bomb).count();
    ASSERT_TRUE(h.TapButton(w.bigCubeOkButton.Get()));
    EXPECT_FALSE(Up(w));
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(w.confetti->playing());
    EXPECT_EQ(ads->placements, c.placements);
    EXPECT_EQ(prompts, c.rateUsPlacements);
    EXPECT_EQ(Stock(ItemType::Heart).count() + Stock(ItemType::Bomb).count(), boosters)
        << "no booster for the big window";
    if (!prompts.empty()) {
        // Twice the close delay is enough for a gate opening left pending by the closed window to
        // have happened, so the flag still being set shows that the prompt holds the gate.
        h.StepSeconds(UiController::kCloseDelay * 2);
        EXPECT_TRUE(Ui().anyWindowIsActive) << "the prompt took over without a gap";
        EXPECT_TRUE(LevelPaused());
        return;
    }
    ExpectPlayGoesOn();
}

// A player who has not rated still gets the interstitial after 4096, as the prompt is tied to
// 2048. At 2048 the rated flag decides, and the cases expect one or the other, not both.
const BigCloseCase kBigCloseCases[] = {
    {"Later", 4096, false, {"new_cube"}, {}},
    {"FirstWithAPromptDue", 2048, false, {}, {"after_cube_2048"}},
    {"FirstAfterARating", 2048, true, {"new_cube"}, {}},
};
INSTANTIATE_TEST_SUITE_P(RewardWindows, BigWindowClose, ::testing::ValuesIn(kBigCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The get-item window

struct GetItemCase {
    const char* name;
    ItemType kind;
    bool watchedToTheEnd;
    int given;
    const char* placement;
};

class GetItem : public RewardWindows, public ::testing::WithParamInterface<GetItemCase> {};

TEST_P(GetItem, TheAddButtonOffersOneForAWatchedAdvertisement) {
    const GetItemCase& c = GetParam();
    const int before = Stock(c.kind).count();
    ASSERT_TRUE(h.TapButton(PanelOf(c.kind).addButton.Get()));
    GetItemWindow& w = ItemWindow();
    ASSERT_TRUE(Up(w));
    EXPECT_EQ(w.itemData.type(), c.kind);
    EXPECT_EQ(w.itemData.count(), 1);
    EXPECT_TRUE(Ui().anyWindowIsActive);
    EXPECT_FALSE(LevelPaused()) << "the get-item window only holds the input";

    h.StepSeconds(GetItemWindow::kPanelGrow);
    ASSERT_TRUE(h.TapButton(w.okButton.Get()));
    EXPECT_EQ(ads->placements, std::vector<std::string>{c.placement});
    ads->FinishRewarded(c.watchedToTheEnd);
    h.Step();
    EXPECT_EQ(Stock(c.kind).count(), before + c.given);
    EXPECT_EQ(PanelOf(c.kind).counter->text, std::to_string(before + c.given));
    EXPECT_EQ(Up(w), c.given == 0);
    // Reached in the left-early case alone: the close button must shut the window once and leave
    // the stock as it was. After a watched advertisement the window has already closed itself.
    if (Up(w)) {
        int closes = 0;
        Bus().getItemWindowClosed.AddListener([&] { ++closes; });
        ASSERT_TRUE(h.TapButton(w.closeButton.Get()));
        EXPECT_FALSE(Up(w));
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(Stock(c.kind).count(), before);
    }
    ExpectPlayGoesOn();
}

const GetItemCase kGetItemCases[] = {
    {"BombWatched", ItemType::Bomb, true, 1, "get_item_in_game_bomb"},
    {"HeartWatched", ItemType::Heart, true, 1, "get_item_in_game_heart"},
    {"BombLeftEarly", ItemType::Bomb, false, 0, "get_item_in_game_bomb"},
};
INSTANTIATE_TEST_SUITE_P(RewardWindows, GetItem, ::testing::ValuesIn(kGetItemCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardWindows, AnEmptyBoosterAsksForMoreAndTheOfferWaitsForAnAdvertisement) {
    ads->SetRewardedReady(false);
    Stock(ItemType::Bomb).SetCount(0);
    ASSERT_TRUE(h.TapButton(Hud().bombsPanel->useButton.Get()));
    GetItemWindow& w = ItemWindow();
    ASSERT_TRUE(Up(w));
    EXPECT_EQ(w.itemData.type(), ItemType::Bomb);
    EXPECT_FALSE(w.okButton->IsInteractable());
    ads->SetRewardedReady(true);
    // No frame runs between the two checks, so the button's state must follow the advertisement's
    // readiness at the moment it is asked for, not at the next update.
    EXPECT_TRUE(w.okButton->IsInteractable());
}

}  // namespace
}  // namespace game::testing
