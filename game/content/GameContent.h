#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "game/content/ShopCatalogue.h"
#include "game/gameplay/CubeSetConfig.h"
#include "game/gameplay/CubeTemplate.h"
#include "game/gameplay/LevelConfig.h"
#include "game/presentation/AudioTable.h"
#include "game/presentation/EffectLooks.h"

namespace game {

// The authored data of the game, read from content/, with the templates built from it.
// Heap-allocated once and never moved: templates and records point into it.

struct CubeLook {
    engine::Color color{1, 1, 1};
    engine::Color textColor{1, 1, 1};
    bool blast = false;     // a cube made by a merge gets the pooled blast effect
    bool confetti = false;  // ... and the pooled confetti
    bool trail = false;     // a fired cube draws a ribbon behind it
};

// An axis-aligned box in board coordinates, optionally turned.
struct BoxShape {
    engine::Vector3 center;
    engine::Vector3 size{1, 1, 1};
    engine::Vector3 euler;
};

// Physical material and mass of a body kind.
struct BodyMaterial {
    float mass = 1;
    float friction = 0.5f;
    float bounciness = 0;
    float drag = 0;
    float angularDrag = 0.05f;
};

// The board: a floor along +z from the firing line, walls round it, the zones of the level
// field. Coordinates are relative to the board's root.
struct BoardLayout {
    float width = 6;
    float nearZ = -1.5f;  // the floor's near edge, behind the firing line
    float farZ = 16;      // the floor's far edge, where the far wall stands
    float borderHeight = 1;
    float fenceHeight = 6;  // the walls' colliders reach this high, so hopping cubes stay on
    float borderThickness = 0.5f;
    engine::Vector3 point1{2.5f, 0.5f, 0};
    engine::Vector3 point2{-2.5f, 0.5f, 0};
    engine::Vector3 floorPivot{0, 0, 7};
    BoxShape deathArea;
    BoxShape loseTrigger;
    BoxShape coinDropArea;
    BoxShape shakeBlocker;
    BodyMaterial floorBody;
    BodyMaterial borderBody;
    engine::Color floorColor{1, 1, 1};
    engine::Color borderColor{1, 1, 1};
};

struct GameContent {
    std::string directory;

    // Looks by index of doubling: looks[0] is 2, looks[17] is 262144.
    std::vector<CubeLook> looks;
    CubeLook dynamiteLook, jokerLook, adCubeLook, coinLook;
    BodyMaterial cubeBody;
    BodyMaterial coinBody;
    BoardLayout board;
    EffectLooks effects;  // by EffectKind
    const EffectLook& Effect(EffectKind kind) const {
        return effects[static_cast<std::size_t>(kind)];
    }

    // Templates: numbered cubes (2 .. 262144 in order), then the special cubes.
    std::deque<CubeTemplate> numberedCubes;
    CubeTemplate dynamite, joker, adCube;
    engine::Template coin, boardTemplate, aimingMarker;
    engine::Template scoreFly;  // the flying score number's object, drawn by the presentation
    engine::Template dynamiteExplosion, jokerEffect, adCubeEffect, coinEffect, victoryEffect;
    std::vector<engine::Template> blast, confetti;  // by effect index 0..17

    std::deque<CubeSetConfig> cubeSets;
    LevelsQueue levels;
    AudioTable audio;                     // the sound set of content/audio
    std::shared_ptr<ShopCatalogue> shop;  // null: the game has no shop

    const CubeSetConfig* FindCubeSet(const std::string& name) const;
};

// Reads every content file of `directory` (levels, cube sets, cubes, board, effects, sounds,
// the shop's catalogue); the templates are named but have no recipes yet (BuildTemplates). Faults
// are logged with the file and the entry and that entry is skipped; an empty level queue or a cube
// set with an empty spawn list is refused. Returns null only when no level can be played.
std::shared_ptr<GameContent> LoadGameContent(const std::string& directory);

}  // namespace game
