/*
 * Builds the shop tiles for one page and keeps track of them. Filling hides the three groups
 * first, and MakeTile shows a group again when it is about to put a tile in it, so a group with no
 * items stays hidden. The tiles are held as handles in _shopItems, which the lookup by id, the ad
 * counter refresh and ClearItems all walk. Filling only appends to that list, so ClearItems has to
 * run before another page is built.
 */
#include "game/shop/ShopWindowContent.h"

#include "game/content/ShopItems.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopTileGrid.h"

namespace game {

ShopItem* ShopWindowContent::FillPageWithContent(Page page) {
    ShopController* shop = ShopController::Instance();
    if (!shop) return nullptr;
    const AbstractItemData* applied = shop->SelectedItem(page);
    const std::string appliedId = applied ? applied->ItemId() : std::string();
    for (auto* group : {_specialOfferParent.Get(), _setParent.Get(), _singleItemParent.Get()})
        if (group) group->SetActive(false);
    ShopItem* selected = nullptr;
    for (AbstractItemData* item : shop->GetPageItems(page)) {
        ShopItem* tile = MakeTile(*item);
        if (tile && tile->ItemId() == appliedId) selected = tile;
    }
    // Arranged once, after the loop, so that the layout sees all the single-item tiles.
    if (engine::GameObject* grid = _singleItemParent.Get())
        if (auto* g = grid->GetComponent<ShopTileGrid>()) g->Arrange();
    return selected;
}

ShopItem* ShopWindowContent::MakeTile(AbstractItemData& item) {
    const engine::Template* tmpl = _singleShopItem;
    engine::GameObject* parent = _singleItemParent.Get();
    // Items that are not sets keep the single-item template and group. A MultipleSet changes only
    // the template and stays in the set group, while a SpecialOffer changes both.
    if (const auto* set = dynamic_cast<const SetItemData*>(&item)) {
        parent = _setParent.Get();
        tmpl = _setShopItem;
        if (set->SetType() == ShopSetType::MultipleSet) tmpl = _multipleSetItem;
        if (set->SetType() == ShopSetType::SpecialOffer) {
            tmpl = _specialOfferItem;
            parent = _specialOfferParent.Get();
        }
    }
    // Checked before the group is activated, so a missing template does not leave an empty group
    // on screen.
    if (!tmpl || !*tmpl || !parent) return nullptr;
    parent->SetActive(true);
    engine::GameObject& go = scene().Instantiate(*tmpl, &parent->transform());
    auto* tile = go.GetComponent<ShopItem>();
    if (!tile) return nullptr;
    tile->_bus = _bus;
    tile->SetItem(item);
    _shopItems.emplace_back(tile);
    return tile;
}

void ShopWindowContent::ClearItems() {
    for (auto& h : _shopItems)
        if (ShopItem* tile = h.Get()) {
            tile->gameObject().SetActive(false);
            engine::Destroy(&tile->gameObject());
        }
    _shopItems.clear();
}

ShopItem* ShopWindowContent::GetItemWithId(const std::string& id) {
    for (auto& h : _shopItems)
        if (ShopItem* tile = h.Get(); tile && tile->ItemId() == id) return tile;
    return nullptr;
}

void ShopWindowContent::UpdateItemsAdCounter() {
    for (auto& h : _shopItems)
        if (ShopItem* tile = h.Get()) tile->UpdateAdsCounter();
}

}  // namespace game
