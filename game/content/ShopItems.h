#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/save/Page.h"

namespace game {

// The shop's catalogue items: configuration, read-only once loaded. Pictures are paths in the
// content folder (Pictures::Get), empty when an item has none.

enum class ShopSetType : int32_t { SimpleSet = 0, MultipleSet = 1, SpecialOffer = 2 };

class AbstractItemData {
public:
    virtual ~AbstractItemData() = default;

    // The configured identifier, else a number that tells the item apart within this run.
    std::string ItemId() const;
    const std::string& ItemName() const { return _itemName; }
    const std::string& LocalizationKey() const { return _localizationKey; }
    Page ItemType() const { return _itemType; }
    const std::string& ItemShopImage() const { return _itemShopImage; }
    int32_t AdsToReceive() const { return _adsToReceive; }
    bool PreBought() const { return _preBought; }
    const std::string& PreviewInPack() const { return _previewInPack; }

    std::string _itemId;
    std::string _itemName;
    std::string _localizationKey;
    Page _itemType = Page::Background;
    std::string _itemShopImage;
    int32_t _adsToReceive = 1;
    bool _preBought = false;
    std::string _previewInPack;
};

class BackgroundItemData : public AbstractItemData {
public:
    BackgroundItemData() { _itemType = Page::Background; }
    const std::string& BackgroundSprite() const { return _backgroundSprite; }
    std::string _backgroundSprite;
};

class BoardItemData : public AbstractItemData {
public:
    BoardItemData() { _itemType = Page::Board; }
    const std::string& FloorTexture() const { return _floorTexture; }
    engine::Color FloorColor() const { return _floorColor; }
    engine::Color BordersColor() const { return _bordersColor; }
    std::string _floorTexture;
    engine::Color _floorColor{1, 1, 1, 1};
    engine::Color _bordersColor{1, 1, 1, 1};
};

class SetItemData : public AbstractItemData {
public:
    SetItemData() { _itemType = Page::Set; }
    ShopSetType SetType() const { return _setType; }
    const std::vector<BackgroundItemData*>& BackgroundItems() const { return _backgroundItemsData; }
    const std::vector<BoardItemData*>& BoardItems() const { return _boardItemsData; }
    const std::vector<SetItemData*>& SetItems() const { return _setItemsData; }
    bool IsSimple() const { return _setType == ShopSetType::SimpleSet; }

    ShopSetType _setType = ShopSetType::SimpleSet;
    std::vector<BackgroundItemData*> _backgroundItemsData;
    std::vector<BoardItemData*> _boardItemsData;
    std::vector<SetItemData*> _setItemsData;
};

// The items of one page, in order.
struct ItemsData {
    std::vector<AbstractItemData*> _itemsData;
    auto begin() const { return _itemsData.begin(); }
    auto end() const { return _itemsData.end(); }
};

// One page of the shop with its items (the shop controller's configuration).
struct ShopPage {
    Page page = Page::Background;
    ItemsData itemsData;
};

// The name of a page as analytics reports it: "Background", "Board" or "Set".
const char* PageName(Page page);

}  // namespace game
