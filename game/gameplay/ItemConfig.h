#pragma once

#include <string>

namespace game {

enum class ItemType { Bomb = 0, Heart = 1 };

// A booster's description: its kind and the icon the booster panel and windows show.
struct ItemConfig {
    ItemType type = ItemType::Bomb;
    std::string icon;
};

}  // namespace game
