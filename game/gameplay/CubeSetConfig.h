#pragma once

#include <string>
#include <vector>

#include "game/gameplay/CubeTemplate.h"

namespace game {

// Which cubes may be spawned at each stage of a level and which template every number uses.
// Entries may repeat: each entry is one equally likely draw.
class CubeSetConfig {
public:
    std::string name;
    std::vector<const CubeTemplate*> cubesForSpawn;        // fire numbers 0..19
    std::vector<const CubeTemplate*> cubesForSpawnMedium;  // 20..49
    std::vector<const CubeTemplate*> cubesForSpawnHard;    // 50 and above
    std::vector<const CubeTemplate*> cubesAll;             // first entry per number wins

    static constexpr int kMediumFrom = 20;
    static constexpr int kHardFrom = 50;
    static constexpr int kMaxDraws = 10;

    // A random entry of the list for this fire number, redrawn (10 draws in all) while it
    // repeats cubeLastNumber. Null, with an error logged, when the list is empty.
    const CubeTemplate* GetCubeTemplate(int fireNumber, int cubeLastNumber) const;
    // The first board number the easy list offers, else a draw without anti-repeat.
    const CubeTemplate* GetCubeFromNumberList(int fireNumber,
                                              const std::vector<int>& numbers) const;
    // Null with "Cant find cube with number N" when cubesAll has none.
    const CubeTemplate* GetCubeByNumber(int number) const;
    // The same without the log line.
    const CubeTemplate* FindCube(int number) const;

    const std::vector<const CubeTemplate*>& SpawnListFor(int fireNumber) const;
};

}  // namespace game
