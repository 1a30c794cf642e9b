#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/save/Page.h"
#include "game/save/SaveDictionary.h"
#include "game/save/StringHashSet.h"

namespace game {

template <class Record>
struct SaveTable;

// Ownership and selection in the shop ("/shop.dat"). Each collection is created on first
// access when the record has none.
class ShopData {
public:
    // The item applied on each page; created as Background "background", Board "board",
    // Set "set".
    SaveDictionary<Page, std::string>& SelectedItems();
    // Items owned beyond the pre-owned ones.
    StringHashSet& BoughtItems();
    // Rewarded advertisements watched toward unlocking each item.
    SaveDictionary<std::string, int32_t>& ItemAdsWatched();

    bool operator==(const ShopData&) const = default;

private:
    friend struct SaveTable<ShopData>;  // the collections' members
    std::optional<SaveDictionary<Page, std::string>> _selectedItems;
    std::optional<StringHashSet> _boughtItems;
    std::optional<SaveDictionary<std::string, int32_t>> _itemAdsWatched;
};

}  // namespace game
