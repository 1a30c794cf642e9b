#pragma once

#include <cstdint>

#include "game/save/CubeData.h"
#include "game/save/Page.h"
#include "game/save/SaveDictionary.h"
#include "game/save/SaveList.h"

namespace game {

class AbstractItemData;

// Snapshot of an unfinished level ("/levelData.dat"). Fields in file order.
struct LevelData {
    int32_t levelScore = 0;
    SaveList<CubeData> cubes;     // in the order of the level field's cube list
    int32_t savedCubeNumber = 0;  // the cube waiting at the firing position, 0 for none
    // Never filled; still written. Items are catalogue assets, so entries are stored as
    // pages without an item.
    SaveDictionary<Page, const AbstractItemData*> shopSelectedItems;

    bool operator==(const LevelData&) const = default;
};

}  // namespace game
