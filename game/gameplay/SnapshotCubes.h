#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "game/save/LevelData.h"

namespace game {

class CubeSetConfig;

// Where the centre of a cube may lie on a board, relative to its level field (inside the
// walls, on or above the floor, below the top of the fence), and the edge of its cubes.
struct CubeArea {
    engine::Vector3 min{-2.5f, 0.5f, -1};
    engine::Vector3 max{2.5f, 5.5f, 15.5f};
    float cubeSize = 1;
};

// One cube of a snapshot, checked and ready to go back on the board.
struct RestoredCube {
    int number = 0;
    engine::Vector3 position;  // relative to the level field
    engine::Quaternion rotation;
    engine::Vector3 velocity, angularVelocity;
};

// The most cubes a snapshot brings back. One layer of cubes covers the floor with about 90,
// and a run ends long before that; the cap only keeps a damaged file from filling the
// physics world with thousands of bodies.
inline constexpr int MAX_RESTORED_CUBES = 256;

// Centres nearer than this many cube edges put one cube mostly inside the other. Cubes at rest
// side by side are one edge apart, and one pushing another sinks a tenth of an edge or more
// into it; the physics parts those, but not a heap of cubes at one point.
inline constexpr float CUBE_OVERLAP = 0.5f;

// The cubes of a snapshot that may go back on the board, so that any file restores in bounded
// memory and time. A cube is dropped, with a log line naming its entry and field, when a
// number of it is not finite or far beyond anything the game makes (position, rotation,
// velocity), when the cube set has no cube of its number, when it lies inside a cube kept
// before it, or when MAX_RESTORED_CUBES are kept already. A cube a little off the board is
// moved onto its edge.
std::vector<RestoredCube> CheckSnapshotCubes(const LevelData& data, const CubeArea& area,
                                             const CubeSetConfig& cubeSet);

}  // namespace game
