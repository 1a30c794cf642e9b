#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/content/ShopItems.h"

namespace game {

// The shop's catalogue read from content/shop.json: every item, and the three pages in the
// order Background, Board, Set listing them.
struct ShopCatalogue {
    static constexpr const char* kFileName = "shop.json";

    std::deque<std::unique_ptr<AbstractItemData>> items;
    std::vector<ShopPage> pages;

    const AbstractItemData* Find(const std::string& id) const;
};

// Reads and checks the catalogue. A fault in an entry is logged with the file and the entry's
// identifier, and the entry (or the one value) is dropped: an item without an identifier or
// with one used before, a picture path that leaves the content folder or names no file, an
// unknown reference, a simple set without a background or a board. Packs may hold only simple
// sets, and simple sets no sets, so unlocking one never runs in a circle. Null (logged) when
// the file cannot be read or a page ends up without items: the game then has no shop.
std::shared_ptr<ShopCatalogue> LoadShopCatalogue(const std::string& directory);

}  // namespace game
