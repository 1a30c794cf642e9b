#pragma once

#include <cstdint>

namespace game {

// The shop's pages. The values are stored in save files: never renumber them.
enum class Page : int32_t { Background = 0, Board = 1, Set = 2 };

}  // namespace game
