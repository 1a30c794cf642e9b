// The catalogue as content: the shipped one reads cleanly and meets what the game promises;
// a fault is named by file and entry and costs only that entry, or the shop when a page is
// left empty.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Core.h"
#include "game/content/ShopCatalogue.h"
#include "tests/support/TestDirectory.h"

namespace game {
namespace {

// Checks the shipped shop file against the sizes and mix of items the game counts on; the item
// counts are lower bounds, so more can be added without touching the test.
TEST(ShopCatalogue, TheShippedCatalogueIsWholeAndEveryPictureReads) {
    engine::LogCapture log;
    const auto c = LoadShopCatalogue(TWOFOLD_CONTENT_DIR);
    ASSERT_TRUE(c);
    // The streamed text is evaluated only when the check fails, and then at least one line was
    // logged, so Lines()[0] exists.
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0) << log.Lines()[0].text;
    ASSERT_EQ(c->pages.size(), 3u);
    EXPECT_GE(c->pages[0].itemsData._itemsData.size(), 8u);
    EXPECT_GE(c->pages[1].itemsData._itemsData.size(), 8u);
    int simple = 0, packs = 0, offers = 0;
    std::set<int> ads;
    for (const auto& page : c->pages)
        for (const AbstractItemData* item : page.itemsData) {
            ads.insert(item->AdsToReceive());
            EXPECT_FALSE(item->ItemShopImage().empty()) << item->ItemId() << " has no tile";
            // Backgrounds and boards share the base type with sets, so the cast gives null for
            // them and they are left out of the three counts.
            if (const auto* set = dynamic_cast<const SetItemData*>(item)) {
                simple += set->SetType() == ShopSetType::SimpleSet;
                packs += set->SetType() == ShopSetType::MultipleSet;
                offers += set->SetType() == ShopSetType::SpecialOffer;
            }
        }
    EXPECT_GE(simple, 6);
    EXPECT_GE(packs, 1);
    EXPECT_GE(offers, 1);
    // An exact match: each price from 1 to 5 ads is used by some item and no item lies outside
    // that range.
    EXPECT_EQ(ads, (std::set<int>{1, 2, 3, 4, 5}));
    // What a new record selects exists, and is owned from the start.
    for (const char* id : {"background", "board", "set"}) {
        const AbstractItemData* item = c->Find(id);
        ASSERT_TRUE(item) << id;
        EXPECT_TRUE(item->PreBought()) << id;
    }
}

TEST(ShopCatalogue, FaultsAreNamedAndCostOnlyTheirEntry) {
    // Most faults here cost less than the entry. An unknown background, a nested pack, a bad "ads"
    // value or a bad picture leaves the set on the page; a repeated or absent identifier, an
    // unknown set type or a simple set lacking a board removes it. Each removal case also has a
    // good set, as an empty page would close the whole shop.
    const struct {
        const char* name;
        const char* sets;  // the "sets" list; backgrounds and boards are fixed
        const char* says;
        std::vector<std::string> setPage;  // what is left on the Set page
    } cases[] = {
        {"an identifier used twice",
         R"([{"id": "s", "backgrounds": ["b"], "boards": ["d"]}, {"id": "s"}])",
         "s: the identifier is used before",
         {"s"}},
        {"no identifier",
         R"([{"name": "x"}, {"id": "s", "backgrounds": ["b"], "boards": ["d"]}])",
         "entry 0: no \"id\"",
         {"s"}},
        {"an unknown background",
         R"([{"id": "s", "backgrounds": ["nope", "b"], "boards": ["d"]}])",
         "names \"nope\"",
         {"s"}},
        {"a simple set without a board",
         R"([{"id": "s", "backgrounds": ["b"]},
             {"id": "t", "backgrounds": ["b"], "boards": ["d"]}])",
         "s: a simple set needs",
         {"t"}},
        {"a pack holding a pack",
         R"([{"id": "p", "setType": "MultipleSet", "sets": ["q", "s"]},
             {"id": "q", "setType": "MultipleSet"}, {"id": "s", "backgrounds": ["b"], "boards": ["d"]}])",
         "p: holds the set \"q\"",
         {"p", "q", "s"}},
        {"an unknown set type",
         R"([{"id": "x", "setType": "Bundle"},
             {"id": "s", "backgrounds": ["b"], "boards": ["d"]}])",
         "x: \"setType\" \"Bundle\"",
         {"s"}},
        {"ads out of range",
         R"([{"id": "s", "ads": 0, "backgrounds": ["b"], "boards": ["d"]}])",
         "s: \"ads\" is not a whole number",
         {"s"}},
        {"a picture outside the content folder",
         R"([{"id": "s", "tile": "../../etc/passwd", "backgrounds": ["b"], "boards": ["d"]}])",
         "is not a path inside the content folder",
         {"s"}},
        {"a picture that is not there",
         R"([{"id": "s", "tile": "shop/none.png", "backgrounds": ["b"], "boards": ["d"]}])",
         "names no file",
         {"s"}},
    };
    for (const auto& c : cases) {
        engine::test::TestDirectory dir("catalogue");
        // The background "b" and board "d" are the only ones that exist, so any other name in a
        // case is an unknown reference. The case supplies the list and the closing brace is added
        // here.
        dir.WriteText(
            ShopCatalogue::kFileName,
            std::string(R"({"backgrounds": [{"id": "b"}], "boards": [{"id": "d"}], "sets": )") +
                c.sets + "}");
        engine::LogCapture log;
        // Fatal for a null result, because the pages are read below.
        const auto catalogue = LoadShopCatalogue(dir.path());
        ASSERT_TRUE(catalogue) << c.name;
        EXPECT_TRUE(log.Contains(std::string("shop: shop.json: "))) << c.name;
        EXPECT_TRUE(log.Contains(c.says))
            << c.name << ": " << (log.Lines().empty() ? "" : log.Lines()[0].text);
        std::vector<std::string> ids;
        // Page 2 holds the sets. The identifiers are gathered in page order, so the comparison
        // checks the order as well as which entries are left.
        for (const AbstractItemData* item : catalogue->pages[2].itemsData)
            ids.push_back(item->ItemId());
        EXPECT_EQ(ids, c.setPage) << c.name;
    }
}

TEST(ShopCatalogue, WithoutAPageOrAReadableFileThereIsNoShop) {
    // In the last case the page is not empty in the file: its one set lacks a board, is refused,
    // and leaves nothing behind. A fault in a single entry can thus still cost the shop.
    const struct {
        const char* name;
        const char* text;
        const char* says;
    } cases[] = {
        {"not JSON", "{", "not a JSON object"},
        {"no boards", R"({"backgrounds": [{"id": "b"}], "sets": []})", "no \"boards\" list"},
        {"an empty Set page", R"({"backgrounds": [{"id": "b"}], "boards": [{"id": "d"}],
             "sets": [{"id": "s", "backgrounds": ["b"]}]})",
         "the Set page has no items"},
    };
    for (const auto& c : cases) {
        engine::test::TestDirectory dir("catalogue");
        dir.WriteText(ShopCatalogue::kFileName, c.text);
        engine::LogCapture log;
        EXPECT_FALSE(LoadShopCatalogue(dir.path())) << c.name;
        EXPECT_TRUE(log.Contains(c.says)) << c.name;
    }
    // Nothing is written into this directory, so the loader meets an absent file and must answer
    // with a null result and a log line.
    engine::test::TestDirectory empty("catalogue");
    engine::LogCapture log;
    EXPECT_FALSE(LoadShopCatalogue(empty.path()));
    EXPECT_TRUE(log.Contains("the game has no shop"));
}

}  // namespace
}  // namespace game
