// The booster stocks: using, firing, getting more through a rewarded advertisement, and the
// stock's bounds, through the real game scene.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/gameplay/Cube.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/progress/ItemController.h"
#include "game/save/SaveController.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

// The kind numbers that GiveItems and ShowAdAndGiveItems take.
constexpr int kBomb = 0;
constexpr int kHeart = 1;

ItemController& Items() {
    return *ItemController::instance;
}

// Any kind other than kBomb gives the hearts, so pass only the two constants.
ItemData& Stock(int kind) {
    return kind == kBomb ? Items().bombs : Items().hearts;
}

// The counts as the next launch would read them.
GameData Saved() {
    // Reads the save instead of the running game, so a check on it also proves that the change was
    // written.
    return SaveController::instance->Load("/gameData.dat");
}

TEST(Boosters, AUseCostsNothingUntilTheSpecialCubeIsFired) {
    for (int kind : {kBomb, kHeart}) {
        SCOPED_TRACE(kind == kBomb ? "bomb" : "heart");
        // A new harness for each kind, so the other stock is still empty when the saved counts are
        // compared.
        GameHarness h;
        ASSERT_TRUE(h.WaitForCubeInHand());
        Items().GiveItems(kind, 2);
        Stock(kind).use.Invoke();
        Cube* special = h.CubeInHand();
        ASSERT_NE(special, nullptr);
        EXPECT_TRUE(kind == kBomb ? dynamic_cast<Dynamite*>(special) != nullptr
                                  : dynamic_cast<Joker*>(special) != nullptr);
        Stock(kind).use.Invoke();  // tapped again: a fresh special cube, still free
        EXPECT_EQ(Stock(kind).count(), 2);

        // Firing is what takes one from the stock: 2 becomes 1, and the save has it without a
        // SaveGame call here.
        h.AimAndFire(0);
        EXPECT_EQ(Stock(kind).count(), 1);
        const GameData saved = Saved();
        EXPECT_EQ(kind == kBomb ? saved.itemBombs : saved.itemHearts, 1);
        EXPECT_EQ(kind == kBomb ? saved.itemHearts : saved.itemBombs, 0);
    }
}

TEST(Boosters, AnEmptyStockOffersOneForAWatchedAdvertisement) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    FakeAds& ads = h.ads();
    std::vector<ItemData*> offers;
    h.game().events.showGetItemWindow.AddListener(
        [&](ItemData& offer) { offers.push_back(&offer); });

    const int before = h.CubeInHand()->number;
    // With no bomb in stock the use raises the offer and leaves the cube in hand as it was.
    Items().bombs.use.Invoke();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0]->type(), ItemType::Bomb);
    EXPECT_EQ(offers[0]->count(), 1);
    EXPECT_EQ(h.CubeInHand()->number, before) << "no dynamite without a bomb";

    int closed = 0;
    ads.SetRewardedReady(true);
    Items().ShowAdAndGiveItems(kBomb, 1, GameController::PL_REWARDED_GET_ITEM_IN_GAME_BOMB,
                               [&] { ++closed; });
    ads.FinishRewarded(false);
    EXPECT_EQ(Items().bombs.count(), 0) << "a cancelled advertisement gives nothing";
    // The callback belongs to a given reward, so a cancelled showing must not run it.
    EXPECT_EQ(closed, 0);

    ads.SetRewardedReady(true);
    Items().ShowAdAndGiveItems(kBomb, 1, GameController::PL_REWARDED_GET_ITEM_IN_GAME_BOMB,
                               [&] { ++closed; });
    ads.FinishRewarded(true);
    EXPECT_EQ(Items().bombs.count(), 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Saved().itemBombs, 1);
    // Back at -1, the value for no item waiting, once the reward has been handed over.
    EXPECT_EQ(Items().itemTypeToGive, -1);
    EXPECT_EQ(ads.placements,
              std::vector<std::string>(2, GameController::PL_REWARDED_GET_ITEM_IN_GAME_BOMB));

    // Without a loaded advertisement nothing is shown and nothing given.
    Items().ShowAdAndGiveItems(kBomb, 1, GameController::PL_REWARDED_GET_ITEM_IN_GAME_BOMB,
                               [&] { ++closed; });
    // Readiness was not set again after the last showing, so this finish has nothing to complete:
    // the count and the callbacks stay at 1.
    ads.FinishRewarded(true);
    EXPECT_EQ(Items().bombs.count(), 1);
    EXPECT_EQ(closed, 1);
}

TEST(Boosters, StocksStayBetweenZeroAndTheLargestInt) {
    // One below the largest int plus 2 would overflow in plain int arithmetic and has to stop at
    // the maximum; 3 less 5 has to stop at 0.
    constexpr int kMax = std::numeric_limits<int>::max();
    const struct {
        int start, give, expected;
    } cases[] = {{0, -1, 0}, {3, -5, 0}, {kMax - 1, 2, kMax}, {kMax, kMax, kMax}, {4, 3, 7}};
    GameHarness h;
    h.Step();
    for (const auto& c : cases) {
        // No count can exceed kMax, so taking that many empties the stock whatever the last case
        // left, and the next call sets the starting count.
        Items().GiveItems(kHeart, -kMax);
        Items().GiveItems(kHeart, c.start);
        Items().GiveItems(kHeart, c.give);
        EXPECT_EQ(Items().hearts.count(), c.expected) << c.start << " + " << c.give;
        EXPECT_EQ(Saved().itemHearts, c.expected);
    }
    // An unknown kind changes nothing but still saves.
    Items().GiveItems(7, 5);
    EXPECT_EQ(Items().bombs.count(), 0);
    // The 4 + 3 of the last case, untouched by the unknown kind.
    EXPECT_EQ(Items().hearts.count(), 4 + 3);
}

TEST(Boosters, ASavedNegativeCountReadsAsAnEmptyStock) {
    GameHarness h;
    h.Step();
    GameData data = Saved();
    data.itemBombs = -3;
    data.itemHearts = 2;
    // Written straight into the save, past the bounds GiveItems keeps, so the negative count is
    // met when the relaunched game loads it.
    SaveController::instance->Save(data, "/gameData.dat");
    h.Relaunch();
    h.Step();
    EXPECT_EQ(Items().bombs.count(), 0);
    EXPECT_EQ(Items().hearts.count(), 2);
}

TEST(Boosters, MilestoneRewardsAlternateHeartsAndBombsWhateverTheNumber) {
    GameHarness h;
    h.Step();
    const ItemType expected[] = {ItemType::Heart, ItemType::Bomb, ItemType::Heart};
    const int numbers[] = {1024, 128, 128};
    for (int i = 0; i < 3; ++i) {
        // The kind turns over with each call, beginning with a heart. 128 is asked for twice and
        // gives a bomb, then a heart, so the number does not decide it.
        ItemData reward = Items().GetRewardForCubeNumber(numbers[i]);
        EXPECT_EQ(reward.type(), expected[i]) << i;
        EXPECT_EQ(reward.count(), 2);
    }
}

}  // namespace
}  // namespace game
