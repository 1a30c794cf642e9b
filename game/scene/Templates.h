#pragma once

namespace game {

struct GameContent;

// Builds every template of the content (numbered and special cubes, coin, board, effects,
// aiming marker) from its looks and specs.
void BuildTemplates(GameContent& content);

}  // namespace game
