#pragma once

#include <cstdint>

namespace game {

// The objects a record's stream holds after its root, which the writer and the reader of the
// game's own layout queue and take in turn.
enum class SaveStreamObject : uint8_t {
    CubeList,
    CubeSlots,
    Cubes,
    Dictionary,
    Comparer,
    Pairs,
    HashSet,
    Elements,
    Booleans
};

}  // namespace game
