/*
 * Picks cube templates either at random by stage or by number. The fire number selects one of
 * three spawn lists for a random draw, while lookups by number scan cubesAll. Results point at
 * stored templates; a failed lookup or an empty list gives null.
 */
#include "game/gameplay/CubeSetConfig.h"

#include <string>

#include "engine/core/Core.h"

namespace game {

const std::vector<const CubeTemplate*>& CubeSetConfig::SpawnListFor(int fireNumber) const {
    if (fireNumber < kMediumFrom) return cubesForSpawn;
    if (fireNumber < kHardFrom) return cubesForSpawnMedium;
    return cubesForSpawnHard;
}

const CubeTemplate* CubeSetConfig::GetCubeTemplate(int fireNumber, int cubeLastNumber) const {
    const auto& list = SpawnListFor(fireNumber);
    if (list.empty()) {
        engine::Log::Error("CubeSetConfig: cube set \"" + name +
                           "\" has an empty spawn list for fire number " +
                           std::to_string(fireNumber));
        return nullptr;
    }
    const CubeTemplate* drawn = nullptr;
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        drawn =
            list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
        // A null entry also ends the loop and is returned. If ten draws repeat cubeLastNumber, the
        // tenth is kept, so a list holding a single number still yields a cube.
        if (!drawn || drawn->number != cubeLastNumber) break;
    }
    return drawn;
}

const CubeTemplate* CubeSetConfig::GetCubeFromNumberList(int fireNumber,
                                                         const std::vector<int>& numbers) const {
    // The order of numbers decides which match wins. The template comes from cubesAll, not from
    // the list that matched.
    for (int number : numbers)
        for (const CubeTemplate* t : cubesForSpawn)
            if (t && t->number == number) return GetCubeByNumber(number);
    return GetCubeTemplate(fireNumber, 0);
}

const CubeTemplate* CubeSetConfig::FindCube(int number) const {
    for (const CubeTemplate* t : cubesAll)
        if (t && t->number == number) return t;
    return nullptr;
}

const CubeTemplate* CubeSetConfig::GetCubeByNumber(int number) const {
    if (const CubeTemplate* t = FindCube(number)) return t;
    engine::Log::Error("Cant find cube with number " + std::to_string(number));
    return nullptr;
}

}  // namespace game
