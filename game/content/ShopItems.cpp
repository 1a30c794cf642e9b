#include "game/content/ShopItems.h"

namespace game {

std::string AbstractItemData::ItemId() const {
    if (!_itemId.empty()) return _itemId;
    // The object's address: unique while it lives, which is the whole run.
    return std::to_string(reinterpret_cast<std::uintptr_t>(this));
}

const char* PageName(Page page) {
    switch (page) {
        case Page::Background:
            return "Background";
        case Page::Board:
            return "Board";
        case Page::Set:
            return "Set";
    }
    return "Background";
}

}  // namespace game
