/*
 * Maps a level counter to an entry and returns a pointer into `levels` itself, valid only while
 * that list is unchanged.
 */
#include "game/gameplay/MainConfig.h"

#include "engine/core/Core.h"
#include "game/gameplay/GameController.h"

namespace game {

const LevelConfig* MainConfig::GetLevelConfig(int levelIndex) const {
    const int count = static_cast<int>(levels.levels.size());
    if (count == 0) {
        engine::Log::Error("MainConfig: the level queue is empty; no level can start");
        return nullptr;
    }
    if (levelIndex == 0 && GameController::randomFirstLevel)
        return &levels.levels[static_cast<std::size_t>(engine::Random::Range(0, count))];
    // A negative counter (a damaged save) still picks a real entry.
    int index = levelIndex % count;
    // The remainder keeps the dividend's sign: with 5 levels, -7 % 5 is -2, and adding 5 gives
    // entry 3.
    if (index < 0) index += count;
    return &levels.levels[static_cast<std::size_t>(index)];
}

}  // namespace game
