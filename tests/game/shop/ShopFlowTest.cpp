// The shop in the real game scene: opened from the HUD over the frozen level, its pages and
// tiles, swipes, the preview on the live level, the pack overlay, the look after a relaunch.
#include <gtest/gtest.h>

#include "ShopTestSupport.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/TimeUtils.h"
#include "game/presentation/BackgroundController.h"
#include "game/shop/ShopAdButton.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopPackPreviewWindow.h"
#include "game/shop/ShopPageButton.h"
#include "game/shop/ShopPreviewWindow.h"
#include "game/shop/ShopWindow.h"
#include "game/shop/ShopWindowContent.h"
#include "game/ui/IngameUiController.h"
#include "game/ui/UiController.h"
#include "tests/support/GameHarness.h"

namespace game::shoptest {
namespace {

// Drives the shop in the full game scene by taps, swipes and the back key, and checks the windows,
// the selection and the look of the level behind them. Short helpers reach the shop through its
// single instance, and they need a running harness because that instance lives in the scene. Most
// tests begin by opening the shop from the HUD, then go to a page, a preview or the pack overlay,
// and compare with the look applied before. Pausing is shared state, so several tests also check
// that the level stands still under a window and goes on afterwards.
ShopController& Shop() {
    return *ShopController::Instance();
}
ShopWindow& Window() {
    return *Shop()._shopWindow.Get();
}
ShopPreviewWindow& Preview() {
    return *Shop()._previewWindow.Get();
}
// The list is copied so that it can be indexed. The items themselves are not: the pointers are the
// shop's own, and tests compare them by address.
std::vector<AbstractItemData*> Items(Page page) {
    const auto& list = Shop().GetPageItems(page);
    return {list.begin(), list.end()};
}
// Looks for the tile in the window's present content, so tests open the item's page before asking
// for it.
ShopItem* Tile(const AbstractItemData& item) {
    return Window()._shopWindowContent->GetItemWithId(item.ItemId());
}

// Opens the shop the way the player does, and waits out the moment its controls ignore taps.
void OpenFromHud(GameHarness& h) {
    ASSERT_TRUE(h.WaitForCubeInHand());
    ASSERT_TRUE(h.TapButton(UiController::instance->ingameUi->shopButton.Get()));
    ASSERT_TRUE(Window().Opened());
    // The extra 0.05 seconds carry the test safely past the end of the pause; a tap sent earlier
    // would be ignored.
    h.StepSeconds(UiController::kRaycasterPause + 0.05f);
}

// A quick horizontal stroke through the input system.
void Swipe(GameHarness& h, float dx) {
    // The three events are fed on separate frames and stamped with the real clock. A dx of 300
    // goes from x = 540 through 690 to 840, and a positive dx means a stroke to the right.
    auto* input = h.scene().GetSystem<engine::InputSystem>();
    const engine::Vector2 from{540, 1000};
    input->Feed({engine::PointerPhase::Down, from, engine::Time::realtimeSinceStartup()});
    h.Step();
    input->Feed({engine::PointerPhase::Move, from + engine::Vector2{dx * 0.5f, 0},
                 engine::Time::realtimeSinceStartup()});
    h.Step();
    input->Feed({engine::PointerPhase::Up, from + engine::Vector2{dx, 0},
                 engine::Time::realtimeSinceStartup()});
    h.Step();
}

TEST(ShopFlow, TheHudOpensItOverTheFrozenLevelAndClosingLetsTheShotFlyOn) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.ClearBoard();  // nothing for the shot to meet
    // A handle and not a plain pointer: it turns false when the cube is destroyed, which the
    // checks below rely on.
    engine::Handle<Cube> shot = h.CubeInHand();
    h.AimAndFire(0);
    // Out of the firing zone, which the next cube in hand clears, and still flying.
    ASSERT_TRUE(h.StepUntil([&] { return shot->transform().position().z > 4; }, 60));
    ASSERT_TRUE(h.TapButton(UiController::instance->ingameUi->shopButton.Get()));
    ASSERT_TRUE(Window().Opened());
    ASSERT_TRUE(shot);
    EXPECT_FALSE(UiController::instance->_gameCanvas->enabled()) << "the HUD hides";
    EXPECT_TRUE(UiController::instance->anyWindowIsActive);
    // The shot was past 4 when the shop was opened and must still be short of 10 here. Otherwise a
    // shot that had already come to rest at the far end would look frozen.
    ASSERT_LT(shot->transform().position().z, 10.f) << "the shot is mid-board";
    const engine::Vector3 before = shot->transform().position();
    const float timer = h.level().LevelTime();
    h.StepSeconds(1);
    // A full second passes under the shop. A flying cube would cover far more than the hundredth
    // of a unit allowed here.
    EXPECT_LT((shot->transform().position() - before).Magnitude(), 0.01f) << "frozen in flight";
    EXPECT_FLOAT_EQ(h.level().LevelTime(), timer) << "the level timer stands";

    ASSERT_TRUE(h.TapButton(Window()._closeButton.Get()));
    EXPECT_FALSE(Window().Opened());
    EXPECT_TRUE(UiController::instance->_gameCanvas->enabled());
    const engine::Vector3 thawed = shot->transform().position();
    h.Step(6);
    // The cube must move on by more than half a unit in six steps, so it has its old speed again
    // and does not start from rest.
    EXPECT_GT(shot->transform().position().z, thawed.z + 0.5f) << "its speed came back";
}

// The next cube comes into hand half a second after a shot; the shop opened in that half
// second holds it back, so it can neither clear the shot still in the firing zone nor arrive
// under the shop.
TEST(ShopFlow, OpenedRightAfterAShotItHoldsBackTheNextCubeUntilItCloses) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.ClearBoard();
    engine::Handle<Cube> shot = h.CubeInHand();
    h.AimAndFire(0);
    // Two steps are enough for the shot to leave the hand, and far fewer than the half second
    // after which the next cube would come.
    h.Step(2);
    ASSERT_TRUE(h.TapButton(UiController::instance->ingameUi->shopButton.Get()));
    ASSERT_TRUE(Window().Opened());
    // This is three times the usual wait for the next cube, so its absence shows that it is held
    // back and not merely late.
    h.StepSeconds(1.5f);
    EXPECT_TRUE(shot) << "the shot survives the shop";
    EXPECT_FALSE(h.CubeInHand()) << "no cube comes into hand under the shop";

    ASSERT_TRUE(h.TapButton(Window()._closeButton.Get()));
    EXPECT_TRUE(h.WaitForCubeInHand());
    EXPECT_TRUE(shot);
}

// A milestone that comes due while the shop is up waits for it to close: opened over the shop,
// its close would start the level under the shop.
TEST(ShopFlow, AMilestoneDueUnderTheShopShowsOnceTheShopHasClosed) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    UiController& ui = *UiController::instance;
    // The window object exists all along; whether it is active tells whether the milestone is
    // shown.
    auto milestoneUp = [&] { return ui.cubeCollapsedWindow->gameObject().activeSelf(); };
    // Raising the event directly spares the test from building a 512 on the board. The shop is
    // opened next, before the milestone has had time to appear.
    h.game().events.cubeCollapsed.Invoke(512);  // as a merge to 512 raises it
    OpenFromHud(h);
    h.StepSeconds(3);
    EXPECT_FALSE(milestoneUp()) << "not over the shop";
    EXPECT_TRUE(Window().Opened());
    EXPECT_TRUE(TimeUtils::instance->isPaused);

    ASSERT_TRUE(h.TapButton(Window()._closeButton.Get()));
    // The milestone is kept and not dropped: it must come up within 60 steps of the shop's
    // closing, without a second event.
    ASSERT_TRUE(h.StepUntil(milestoneUp, 60)) << "shown after the shop";
    EXPECT_TRUE(TimeUtils::instance->isPaused) << "under its own window the level still waits";
}

// The back key closes the shop's topmost window as its own close control does: the pack
// overlay, then the preview (back to the shop with the applied look), then the shop.
TEST(ShopFlow, TheBackKeyClosesTheTopmostShopWindowAsItsCloseDoes) {
    GameHarness h;
    OpenFromHud(h);
    // The key is only queued by the feed; the step lets the scene act on it.
    auto back = [&] {
        h.scene().GetSystem<engine::InputSystem>()->FeedBack();
        h.Step();
    };
    ASSERT_TRUE(h.TapButton(Window()._boardButton->_button.Get()));
    const std::vector<AbstractItemData*> boards = Items(Page::Board);
    ASSERT_GE(boards.size(), 2u);
    // The floor picture is noted before the preview changes it, so that the way back can be
    // checked against it.
    const std::string applied = h.level().floorTexture();
    ASSERT_TRUE(h.TapButton(Tile(*boards[1])->_previewButton.Get()));
    ASSERT_TRUE(Preview().Opened());
    back();
    EXPECT_FALSE(Preview().Opened());
    EXPECT_TRUE(Window().Opened()) << "back to the shop";
    EXPECT_EQ(h.level().floorTexture(), applied) << "with the applied look";

    SetItemData pack;
    // An empty pack is enough here, since only the opening and closing of the overlay matter.
    pack._setType = ShopSetType::MultipleSet;
    engine::LogCapture quiet;
    Window().ShowPackPreviewWindow(pack);
    ShopPackPreviewWindow& overlay = *Window()._packPreviewWindow;
    ASSERT_TRUE(overlay.gameObject().activeSelf());
    back();
    EXPECT_FALSE(overlay.gameObject().activeSelf());
    EXPECT_TRUE(Window().Opened());

    back();
    EXPECT_FALSE(Window().Opened());
    EXPECT_FALSE(UiController::instance->IsShopOpen());
    h.StepSeconds(0.2f);
    EXPECT_FALSE(UiController::instance->anyWindowIsActive) << "play goes on";
    back();  // in play the back key asks whether to quit, as before
    EXPECT_TRUE(UiController::instance->exitWindow->gameObject().activeSelf());
}

TEST(ShopFlow, ThePagesKeepTheirPlaceTurnInARingAndMarkTheAppliedTile) {
    GameHarness h;
    OpenFromHud(h);
    EXPECT_EQ(Window()._selectedPage, Page::Background);
    ShopItem* applied = Window()._selectedItem.Get();
    ASSERT_TRUE(applied);
    // With a new record, the default background is the applied one. Its tile carries the outline
    // and has no apply control.
    EXPECT_EQ(applied->ItemId(), "background");
    EXPECT_TRUE(applied->_itemOutline->activeSelf());
    EXPECT_FALSE(applied->_applyButton->gameObject().activeSelf());

    // The pages lie in the order Set, Background, Board and close into a ring. From Background a
    // stroke to the right gives Set, and two to the left lead back to Background and on to Board.
    Swipe(h, 300);  // to the right: the page before, round the ring
    EXPECT_EQ(Window()._selectedPage, Page::Set);
    Swipe(h, -300);
    EXPECT_EQ(Window()._selectedPage, Page::Background);
    Swipe(h, -300);
    EXPECT_EQ(Window()._selectedPage, Page::Board);
    EXPECT_FALSE(Window()._boardButton->_button->interactable()) << "the open tab";
    EXPECT_TRUE(Window()._setButton->_button->interactable());

    ASSERT_TRUE(h.TapButton(Window()._closeButton.Get()));
    OpenFromHud(h);
    EXPECT_EQ(Window()._selectedPage, Page::Board) << "the last page opens again";
}

TEST(ShopFlow, TilesShowTheSingleLookOrTheCounterOfAdvertisements) {
    GameHarness h;
    h.ads().SetRewardedReady(true);
    OpenFromHud(h);
    AbstractItemData* single = nullptr;
    AbstractItemData* several = nullptr;
    for (AbstractItemData* item : Items(Page::Background)) {
        // Bought items no longer ask for advertisements, so they are passed over. The first
        // unbought item of each kind is kept, and the content must offer both kinds.
        if (Shop().IsBought(*item)) continue;
        if (item->AdsToReceive() == 1 && !single) single = item;
        if (item->AdsToReceive() > 1 && !several) several = item;
    }
    ASSERT_TRUE(single && several);
    ShopAdButton& one = *Tile(*single)->_adButton;
    EXPECT_TRUE(one._oneAd->activeSelf());
    EXPECT_FALSE(one._multipleAds->activeSelf());

    ShopItem* tile = Tile(*several);
    ASSERT_TRUE(h.TapButton(&*tile->_adButton->_button));
    // Passing true stands for an advertisement watched to its end, which is what moves the
    // counter.
    h.ads().FinishRewarded(true);
    ShopAdButton& counter = *tile->_adButton;
    EXPECT_TRUE(counter._multipleAds->activeSelf());
    // With an item that needs three advertisements the text reads 1/3 after the first.
    EXPECT_EQ(counter._adCounter->text, "1/" + std::to_string(several->AdsToReceive()));
    EXPECT_TRUE(Window().Opened()) << "an advertisement that does not unlock leaves the shop up";
}

TEST(ShopFlow, ThePreviewStepsRoundThePageAndBackRestoresTheAppliedLook) {
    GameHarness h;
    OpenFromHud(h);
    ASSERT_TRUE(h.TapButton(Window()._boardButton->_button.Get()));
    const std::vector<AbstractItemData*> boards = Items(Page::Board);
    ASSERT_GE(boards.size(), 3u);
    const std::string applied = h.level().floorTexture();
    const std::string appliedBackground = h.background().picture();

    ASSERT_TRUE(h.TapButton(Tile(*boards[1])->_previewButton.Get()));
    EXPECT_FALSE(Window().Opened());
    EXPECT_TRUE(Preview().Opened());
    // The preview starts on board 1 and the last press comes after the ring is complete. With
    // three boards the checks see 1, 2 and 0, and the preview ends on 1 again, so the swipe back
    // below arrives at 0.
    for (std::size_t i = 1; i <= boards.size(); ++i) {
        const auto* board = dynamic_cast<BoardItemData*>(Shop().PreviewingItem());
        ASSERT_EQ(board, boards[i % boards.size()]) << "step " << i;
        EXPECT_EQ(h.level().floorTexture(), board->FloorTexture());
        ASSERT_TRUE(h.TapButton(Preview()._nextButton.Get()));
    }
    Swipe(h, 300);  // to the right: the one before
    EXPECT_EQ(Shop().PreviewingItem(), boards[0]);

    ASSERT_TRUE(h.TapButton(Preview()._backButton.Get()));
    EXPECT_TRUE(Window().Opened());
    EXPECT_FALSE(Preview().Opened());
    // Going back drops the previewed floor. The background, which a board preview has no reason to
    // touch, must be unchanged as well.
    EXPECT_EQ(h.level().floorTexture(), applied);
    EXPECT_EQ(h.background().picture(), appliedBackground);
}

TEST(ShopFlow, SetPreviewsSkipPacksAndTheAppliedSetCannotBeAppliedAgain) {
    GameHarness h;
    OpenFromHud(h);
    ASSERT_TRUE(h.TapButton(Window()._setButton->_button.Get()));
    AbstractItemData* applied = Shop().SelectedItem(Page::Set);
    ASSERT_TRUE(applied);
    Shop().PreviewItem(*applied);
    // The control stays visible for the applied set but takes no taps.
    EXPECT_TRUE(Preview()._applyButton->gameObject().activeSelf());
    EXPECT_FALSE(Preview()._applyButton->interactable());
    // Counts the sets that are not packs, a true adding 1. With three such sets, three steps
    // forward must come back to the start whatever number of packs lies between them.
    int simple = 0;
    for (AbstractItemData* item : Items(Page::Set))
        simple += dynamic_cast<SetItemData*>(item)->IsSimple();
    for (int i = 0; i < simple; ++i) {
        // The handler is called directly, where the board test above taps the control itself.
        Preview().OnSelectButton(true);
        EXPECT_TRUE(dynamic_cast<SetItemData*>(Shop().PreviewingItem())->IsSimple());
    }
    EXPECT_EQ(Shop().PreviewingItem(), applied) << "once round the sets, past every pack";
}

TEST(ShopFlow, AnAdvertisementInThePreviewCountsThereAndTheLastOneUnlocksAndCloses) {
    GameHarness h;
    FakeAds& ads = h.ads();
    OpenFromHud(h);
    AbstractItemData* target = nullptr;
    // The item must need exactly two advertisements, so that the first only counts and the second
    // unlocks. If several qualify, the last one is used.
    for (AbstractItemData* item : Items(Page::Background))
        if (!Shop().IsBought(*item) && item->AdsToReceive() == 2) target = item;
    ASSERT_TRUE(target);
    Shop().PreviewItem(*target);
    ads.SetRewardedReady(true);
    ASSERT_TRUE(h.TapButton(Preview()._adButton->_button.Get()));
    ads.FinishRewarded(true);
    EXPECT_TRUE(Preview().Opened());
    EXPECT_EQ(Preview()._adButton->_adCounter->text, "1/2");
    // The fake is made ready again for the second advertisement.
    ads.SetRewardedReady(true);
    ASSERT_TRUE(h.TapButton(Preview()._adButton->_button.Get()));
    ads.FinishRewarded(true);
    EXPECT_FALSE(Preview().Opened()) << "unlocked, applied and closed";
    // Unlocking from the preview leads straight back to the level and not to the shop window from
    // which a preview is normally opened.
    EXPECT_FALSE(Window().Opened());
    EXPECT_EQ(h.background().picture(),
              dynamic_cast<BackgroundItemData*>(target)->BackgroundSprite());
    h.StepSeconds(0.1f);
    EXPECT_FALSE(UiController::instance->anyWindowIsActive) << "the level plays on";
}

TEST(ShopFlow, APackPreviewShowsItsSetsThenBackgroundsThenBoardsInARing) {
    GameHarness h;
    OpenFromHud(h);
    // Gives an item its picture name and returns its address, keeping its own type so that the
    // same helper serves sets, backgrounds and boards. The pack holds these addresses, so the
    // items must live as long as it is shown.
    auto part = [](auto& item, const std::string& picture) {
        item._previewInPack = picture;
        return &item;
    };
    SetItemData s1, s2, pack;
    BackgroundItemData bg;
    BoardItemData bd;
    pack._setType = ShopSetType::MultipleSet;
    pack._setItemsData = {part(s1, "s1"), part(s2, "s2")};
    pack._backgroundItemsData = {part(bg, "bg")};
    pack._boardItemsData = {part(bd, "bd")};
    engine::LogCapture quiet;  // the pictures are names only
    Window().ShowPackPreviewWindow(pack);
    ShopPackPreviewWindow& overlay = *Window()._packPreviewWindow;
    EXPECT_TRUE(overlay.gameObject().activeSelf());
    EXPECT_EQ(overlay._previewSprites, (std::list<std::string>{"s1", "s2", "bg", "bd"}));
    std::vector<std::string> seen;
    // Five pictures are read from a ring of four, so the first is seen twice. The last scroll of
    // the loop leaves the overlay on s2, which is why one step back gives s1 and the next goes
    // round to bd.
    for (int i = 0; i < 5; ++i) {
        seen.push_back(*overlay._currentSprite);
        overlay.ScrollItems(true);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"s1", "s2", "bg", "bd", "s1"}));
    overlay.ScrollItems(false);
    EXPECT_EQ(*overlay._currentSprite, "s1") << "back before the first is the last";
    overlay.ScrollItems(false);
    EXPECT_EQ(*overlay._currentSprite, "bd");
    // The stroke to the left moves on from bd, round the end to s1. The page behind must stay
    // where it was, or one stroke would have turned both.
    Swipe(h, -300);  // swipes turn the pictures, not the pages
    EXPECT_EQ(*overlay._currentSprite, "s1");
    EXPECT_EQ(Window()._selectedPage, Page::Background);
    ASSERT_TRUE(h.TapButton(overlay._closeButton.Get()));
    EXPECT_FALSE(overlay.gameObject().activeSelf());
}

TEST(ShopFlow, TheAppliedLookSurvivesARelaunch) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    // The last item of each page is taken because a new record starts with other ones, so finding
    // it after the relaunch shows that the choice was stored.
    auto* bg = dynamic_cast<BackgroundItemData*>(Items(Page::Background).back());
    auto* board = dynamic_cast<BoardItemData*>(Items(Page::Board).back());
    ASSERT_TRUE(bg && board);
    // The items are entered as bought by hand, which skips the advertisements; applying them is
    // what saves the record.
    Shop().data().BoughtItems().Add(bg->ItemId());
    Shop().data().BoughtItems().Add(board->ItemId());
    Shop().ApplyAndSaveItem(*bg);
    Shop().ApplyAndSaveItem(*board);

    h.Relaunch();
    ASSERT_TRUE(h.WaitForCubeInHand());
    // The selection is compared with the page's list as it stands after the relaunch.
    EXPECT_EQ(Shop().SelectedItem(Page::Background), Items(Page::Background).back());
    EXPECT_EQ(h.background().picture(), bg->BackgroundSprite());
    EXPECT_EQ(h.level().floorTexture(), board->FloorTexture());
    engine::Image* picture = h.background()._backgroundImage.Get();
    // The picture's name alone would not show that anything is drawn, so the image must also hold
    // a sprite and be active.
    ASSERT_TRUE(picture && picture->sprite);
    EXPECT_TRUE(picture->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::shoptest
