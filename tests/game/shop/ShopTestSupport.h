#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/content/ShopCatalogue.h"
#include "game/gameplay/GameController.h"
#include "game/integration/IAnalyticsService.h"
#include "game/integration/IntegrationSubsystem.h"
#include "game/save/SaveController.h"
#include "game/shop/ShopController.h"
#include "tests/support/FakeAds.h"
#include "tests/support/QuietServices.h"
#include "tests/support/TestDirectory.h"

namespace game::shoptest {

// What the shop reports, one line per event: "action category item progress reason".
class ShopReports : public IAnalyticsService {
public:
    std::vector<std::string> lines;

    void ShopEvent(const std::string& action, const std::string& category,
                   const std::string& itemId, const std::string& value, int32_t progress,
                   const std::string& reason, int32_t, int32_t, int32_t) override {
        EXPECT_EQ(value, "0");
        lines.push_back(action + " " + category + " " + itemId + " " + std::to_string(progress) +
                        " " + reason);
    }

    void Run(const IntegrationSettings&) override {}
    void VideoAdsAvailable(const std::string&, const std::string&, const std::string&) override {}
    void VideoAdsStarted(const std::string&, const std::string&, const std::string&) override {}
    void VideoAdsWatch(const std::string&, const std::string&, const std::string&,
                       int32_t) override {}
    void RateUs(const std::string&, int32_t) override {}
    void LevelStart(const LevelInfo*, const std::string&) override {}
    void LevelFinish(const LevelInfo*, const std::string&, const std::string&, int32_t,
                     int32_t) override {}
    void StageStart(const LevelInfo*, const StageInfo*) override {}
    void StageFinish(const LevelInfo*, const StageInfo*, const std::string&, int32_t,
                     int32_t) override {}
    void Tutorial(const std::string&) override {}
    void Technical(const std::string&, bool) override {}
    void LevelUp(int32_t) override {}
    void Errors(const std::string&, const std::string&, const std::string&) override {}
    void SkinUnlock(const std::string&, const std::string&, const std::string&,
                    const std::string&) override {}
    void CustomEvent(const std::string&, const EventParams&, bool) override {}
    void OpenWindowEvent(const std::string&, int32_t, int32_t, int32_t) override {}
};

// A small catalogue: three looks, the first owned, as sets, and a pack of the other two.
//   backgrounds bgA (owned), bgB (3 ads), bgC;  boards bdA (owned), bdB, bdC
//   sets: pack (setB, setC), setA (bgA + bdA, owned), setB (bgB + bdB), setC (bgC + bdC)
inline const char* kCatalogue = R"({
  "backgrounds": [
    {"id": "bgA", "preBought": true}, {"id": "bgB", "ads": 3}, {"id": "bgC"}],
  "boards": [
    {"id": "bdA", "preBought": true, "bordersColor": "#112233"}, {"id": "bdB"}, {"id": "bdC"}],
  "sets": [
    {"id": "pack", "setType": "MultipleSet", "ads": 5, "sets": ["setB", "setC"]},
    {"id": "setA", "preBought": true, "backgrounds": ["bgA"], "boards": ["bdA"]},
    {"id": "setB", "backgrounds": ["bgB"], "boards": ["bdB"]},
    {"id": "setC", "backgrounds": ["bgC"], "boards": ["bdC"]}]
})";

// A bare scene with the save controller, a lone game controller (for the reports' level and
// throws), the integration's ad and analytics services replaced by fakes, and a shop on a
// catalogue written to a content folder of its own.
struct ShopScene : ::testing::Test {
    engine::test::TestDirectory content{"shop-content"};
    engine::test::TestDirectory data{"shop-data"};
    std::unique_ptr<engine::Scene> scene;
    std::shared_ptr<ShopCatalogue> catalogue;
    ShopController* shop = nullptr;
    FakeAds ads;
    ShopReports reports;

    void SetUp() override { content.WriteText(ShopCatalogue::kFileName, kCatalogue); }
    void TearDown() override { scene.reset(); }

    // Builds the scene and runs its first frame (the shop's start-up). A record written
    // beforehand is what the shop starts from.
    void Launch() {
        scene.reset();
        scene = std::make_unique<engine::Scene>();
        catalogue = LoadShopCatalogue(content.path());
        ASSERT_TRUE(catalogue);
        scene->BeginBuild();
        auto& integration =
            scene->CreateObject("Integration").AddComponent<IntegrationSubsystem>(data.path());
        integration.AdsService = &ads;
        integration.AnalyticsService = &reports;
        scene->CreateObject("SaveController").AddComponent<SaveController>(data.path());
        auto& game = scene->CreateObject("GameController")
                         .AddComponent<GameController>(QuietServices::Wiring());
        shop = &scene->CreateObject("Shop").AddComponent<ShopController>();
        shop->_game = &game;
        shop->_catalogue = catalogue;
        shop->_pages = catalogue->pages;
        scene->EndBuild();
        scene->RunFrame(0);
        ads.SetRewardedReady(true);
    }

    AbstractItemData& Item(const std::string& id) {
        auto* item = const_cast<AbstractItemData*>(catalogue->Find(id));
        if (!item) throw std::runtime_error("no item " + id);
        return *item;
    }
    // One advertisement toward the item, watched to the end.
    void Watch(const std::string& id, const std::string& context = "main") {
        ads.SetRewardedReady(true);
        shop->PurchaseItem(Item(id), context);
        ads.FinishRewarded(true);
    }
    std::string Selected(Page page) {
        const std::string* id = shop->data().SelectedItems().Find(page);
        return id ? *id : "(none)";
    }
    bool Owned(const std::string& id) { return shop->IsBought(Item(id)); }
    // The record as the file holds it now.
    ShopData Saved() {
        std::optional<ShopData> d = SaveController::instance->LoadShopData();
        return d ? *d : ShopData{};
    }
};

}  // namespace game::shoptest
