#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "game/save/Page.h"

namespace game {

class AbstractItemData;
class EventsController;
class ShopItem;

// Makes the tiles of one page: special offers, sets and packs, or single items, each kind in
// its own group from its own template.
class ShopWindowContent : public engine::Component {
public:
    const engine::Template* _specialOfferItem = nullptr;
    const engine::Template* _multipleSetItem = nullptr;
    const engine::Template* _setShopItem = nullptr;
    const engine::Template* _singleShopItem = nullptr;
    engine::Handle<engine::GameObject> _specialOfferParent;
    engine::Handle<engine::GameObject> _setParent;
    engine::Handle<engine::GameObject> _singleItemParent;
    std::vector<engine::Handle<ShopItem>> _shopItems;
    // Handed to each tile, whose buttons sound themselves.
    EventsController* _bus = nullptr;

    // Builds the page's tiles; the tile of the page's applied item, or null.
    ShopItem* FillPageWithContent(Page page);
    void ClearItems();
    ShopItem* GetItemWithId(const std::string& id);
    void UpdateItemsAdCounter();

private:
    ShopItem* MakeTile(AbstractItemData& item);
};

}  // namespace game
