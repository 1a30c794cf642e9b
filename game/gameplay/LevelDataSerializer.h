#pragma once

#include <cstddef>  // SaveDictionary.h uses size_t without including it

#include "game/save/LevelData.h"

namespace game {

class LevelController;
class SaveController;

// Captures the snapshot of the running level: score, the cube waiting in hand and every cube
// in play with its pose and motion. Cubes that are cleared, in hand, flying or just fired are
// left out.
class LevelDataSerializer {
public:
    static LevelData Serialize(const LevelController& levelController);
    // The same into `out`, which keeps the storage of its cube list: after the first save of
    // a board this size, saving allocates nothing. `out` ends as a fresh record filled anew.
    static void Serialize(const LevelController& levelController, LevelData& out);
};

// The level-snapshot side of the save controller.
// Writes the snapshot of the level; nothing without a controller or a board.
void SaveLevel(const SaveController& saves, const LevelController* levelController);
// Reads the snapshot (empty when unreadable) and hands it to the level controller.
void LoadLevel(const SaveController& saves, LevelController& levelController);

}  // namespace game
