#pragma once

#include <string_view>
#include <type_traits>
#include <variant>

#include "game/save/AnalyticsData.h"
#include "game/save/GameData.h"
#include "game/save/LevelData.h"
#include "game/save/SaveClassTable.h"
#include "game/save/ShopData.h"

namespace game {

// The root of one save file.
using SaveRecord = std::variant<GameData, LevelData, AnalyticsData, ShopData>;

// The class name a record's file carries: "GameData", "LevelData", "AnalyticsData",
// "Shop.ShopData".
std::string_view SaveRecordClassName(const SaveRecord& record);
template <class T>
constexpr std::string_view SaveRecordClassName() {
    if constexpr (std::is_same_v<T, GameData>) return SaveClassTable::GAME_DATA;
    if constexpr (std::is_same_v<T, LevelData>) return SaveClassTable::LEVEL_DATA;
    if constexpr (std::is_same_v<T, AnalyticsData>) return SaveClassTable::ANALYTICS_DATA;
    if constexpr (std::is_same_v<T, ShopData>) return SaveClassTable::SHOP_DATA;
    return "";
}

}  // namespace game
