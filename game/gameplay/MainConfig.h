#pragma once

#include <memory>

#include "engine/core/Core.h"
#include "game/gameplay/CubeTemplate.h"
#include "game/gameplay/ItemConfig.h"
#include "game/gameplay/LevelConfig.h"

namespace game {

// The game's authored configuration: the level queue and the templates of the special cubes,
// coins, effects and the aiming marker. Read-only once the scene is assembled, which hands it
// to the game controller and the boosters.
class MainConfig : public engine::Component {
public:
    LevelsQueue levels;
    const CubeTemplate* dynamite = nullptr;
    const engine::Template* dynamiteExplosion = nullptr;
    const CubeTemplate* joker = nullptr;
    const engine::Template* jokerEffect = nullptr;
    const engine::Template* adCubeEffect = nullptr;
    const engine::Template* coin = nullptr;
    const engine::Template* coinEffect = nullptr;
    const engine::Template* victoryEffect = nullptr;
    const engine::Template* aimingMarker = nullptr;
    ItemConfig bombConfig{ItemType::Bomb, "bomb"};
    ItemConfig heartConfig{ItemType::Heart, "heart"};

    // Whoever owns the templates above; kept alive as long as this configuration.
    std::shared_ptr<const void> content;

    // levels[levelIndex % count]: the queue repeats. Index 0 takes a random entry while the
    // random-first-level switch is on. Null, with an error logged, for an empty queue.
    const LevelConfig* GetLevelConfig(int levelIndex) const;
};

}  // namespace game
