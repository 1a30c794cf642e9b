/*
 * Hands out the shop's collections by reference; merely asking for an absent one creates it, which
 * changes the record, since the defaulted operator== holds an absent collection and an empty one
 * to be different.
 */
#include "game/save/ShopData.h"

namespace game {

SaveDictionary<Page, std::string>& ShopData::SelectedItems() {
    if (!_selectedItems) {
        _selectedItems.emplace();
        _selectedItems->Add(Page::Background, "background");
        _selectedItems->Add(Page::Board, "board");
        _selectedItems->Add(Page::Set, "set");
    }
    return *_selectedItems;
}

StringHashSet& ShopData::BoughtItems() {
    if (!_boughtItems) _boughtItems.emplace();
    return *_boughtItems;
}

SaveDictionary<std::string, int32_t>& ShopData::ItemAdsWatched() {
    if (!_itemAdsWatched) _itemAdsWatched.emplace();
    return *_itemAdsWatched;
}

}  // namespace game
