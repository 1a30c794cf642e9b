// The shop's decisions on a small catalogue: unlocking by advertisements with their reports,
// packs, sets owned once their parts are, the Set page's selection, the record at start-up.
#include "ShopTestSupport.h"

namespace game::shoptest {
namespace {

using Lines = std::vector<std::string>;

TEST_F(ShopScene, ANewRecordSelectsTheDefaultsOrEachPagesFirstItemAndIsWritten) {
    // "background" and "board" name nothing here: each page's first item is applied instead;
    // the Set page's first item is a pack, which records nothing.
    Launch();
    EXPECT_EQ(Selected(Page::Background), "bgA");
    EXPECT_EQ(Selected(Page::Board), "bdA");
    EXPECT_EQ(Selected(Page::Set), "setA") << "the applied pair is a set's first pair";
    EXPECT_EQ(Saved(), shop->data());
}

TEST_F(ShopScene, AStoredIdentifierThatNoLongerExistsGivesWayToThePagesFirstItem) {
    ShopData old;
    old.SelectedItems().Set(Page::Background, "retired");
    old.SelectedItems().Set(Page::Board, "bdB");
    old.BoughtItems().Add("bdB");
    ASSERT_TRUE(SaveController(data.path()).SaveShopData(old));
    Launch();
    EXPECT_EQ(Selected(Page::Background), "bgA");
    EXPECT_EQ(Selected(Page::Board), "bdB") << "a known identifier stays";
    EXPECT_EQ(Selected(Page::Set), "") << "bgA with bdB is no set's pair";
    EXPECT_EQ(*Saved().SelectedItems().Find(Page::Background), "bgA");
}

TEST_F(ShopScene, ThreeAdvertisementsReport33Then67Then100AndBuyThenApply) {
    Launch();
    reports.lines.clear();
    Watch("bgB");
    EXPECT_EQ(shop->GetItemAdsCounter(Item("bgB")), 1);
    EXPECT_EQ(*Saved().ItemAdsWatched().Find("bgB"), 1) << "each advertisement is saved";
    Watch("bgB", "view");
    EXPECT_FALSE(Owned("bgB"));
    // One that is not watched to the end counts for nothing.
    ads.SetRewardedReady(true);
    shop->PurchaseItem(Item("bgB"), "main");
    ads.FinishRewarded(false);
    Watch("bgB");
    EXPECT_EQ(reports.lines,
              (Lines{"watch_ads Background bgB 33 main", "watch_ads Background bgB 67 view",
                     "watch_ads Background bgB 100 main", "buy Background bgB 100 ads"}));
    EXPECT_EQ(ads.placements.back(), ShopController::PL_SHOP_ENTRY);
    EXPECT_TRUE(Owned("bgB"));
    EXPECT_EQ(Selected(Page::Background), "bgB") << "an unlocked item is applied";
    ShopData saved = Saved();
    EXPECT_TRUE(saved.BoughtItems().Contains("bgB"));
    EXPECT_EQ(*saved.SelectedItems().Find(Page::Background), "bgB");
    EXPECT_FALSE(shop->data().ItemAdsWatched().ContainsKey("bgB")) << "the counter goes";
}

TEST_F(ShopScene, UnlockingAPackUnlocksItsSetsAndTheirPartsAndAppliesOneOfThem) {
    Launch();
    for (int i = 0; i < 5; ++i)
        Watch("pack");
    for (const char* id : {"pack", "setB", "setC", "bgB", "bdB", "bgC", "bdC"})
        EXPECT_TRUE(Owned(id)) << id;
    const std::string set = Selected(Page::Set);
    EXPECT_TRUE(set == "setB" || set == "setC") << set;
    const char look = set.back();
    EXPECT_EQ(Selected(Page::Background), std::string("bg") + look);
    EXPECT_EQ(Selected(Page::Board), std::string("bd") + look);
    EXPECT_EQ(Saved(), shop->data());
}

TEST_F(ShopScene, ASetIsOwnedOnceItsPartsAreAndAPackOnceItsSetsAre) {
    Launch();
    shop->data().BoughtItems().Add("bgB");
    shop->data().BoughtItems().Add("bgC");
    shop->data().BoughtItems().Add("bdC");
    ASSERT_FALSE(Owned("setC")) << "nothing is bought until something is received";
    Watch("bdB");  // the last part missing: setB, then setC and with both the pack
    for (const char* id : {"bdB", "setB", "setC", "pack"})
        EXPECT_TRUE(Owned(id)) << id;
}

TEST_F(ShopScene, TheSetSelectionFollowsThePairThatIsApplied) {
    Launch();
    shop->data().BoughtItems().Add("bdB");
    shop->ApplyAndSaveItem(Item("bdB"));
    EXPECT_EQ(Selected(Page::Set), "") << "bgA with bdB";
    shop->ApplyAndSaveItem(Item("bdA"));
    EXPECT_EQ(Selected(Page::Set), "setA");

    // Applying a set applies its pair; a pack records nothing.
    shop->data().BoughtItems().Add("setC");
    shop->ApplyAndSaveItem(Item("setC"));
    EXPECT_EQ(Selected(Page::Background), "bgC");
    EXPECT_EQ(Selected(Page::Board), "bdC");
    EXPECT_EQ(Selected(Page::Set), "setC");
    shop->ApplyAndSaveItem(Item("pack"));
    EXPECT_EQ(Selected(Page::Set), "setC");
}

TEST_F(ShopScene, AnEmptySetSelectionAtStartUpTakesTheFirstSetOnlyWhenItIsSimple) {
    ShopData mixed;
    mixed.SelectedItems().Set(Page::Background, "bgB");
    mixed.SelectedItems().Set(Page::Board, "bdA");
    mixed.SelectedItems().Set(Page::Set, "");
    mixed.BoughtItems().Add("bgB");
    ASSERT_TRUE(SaveController(data.path()).SaveShopData(mixed));
    Launch();
    EXPECT_EQ(Selected(Page::Background), "bgB") << "the first set is a pack: the mix stays";
    EXPECT_EQ(Selected(Page::Set), "");

    // With a simple set first, its pair replaces the mix.
    std::string text = kCatalogue;
    const std::string pack =
        R"({"id": "pack", "setType": "MultipleSet", "ads": 5, "sets": ["setB", "setC"]},)";
    text.erase(text.find(pack), pack.size());
    content.WriteText(ShopCatalogue::kFileName, text);
    Launch();
    EXPECT_EQ(Selected(Page::Background), "bgA");
    EXPECT_EQ(Selected(Page::Set), "setA");
}

}  // namespace
}  // namespace game::shoptest
