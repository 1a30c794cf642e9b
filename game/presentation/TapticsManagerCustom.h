#pragma once

namespace game {

// Haptic pulses of the game, through the engine's haptics, silent while the game record's
// vibration setting is off. The names are the moments' weights; the pulses are gentler:
// Heavy (merges, explosions) is a medium impact, Medium (collisions, shots) and Light (the
// board landing) are light ones.
namespace TapticsManagerCustom {
void Heavy();
void Medium();
void Light();
}  // namespace TapticsManagerCustom

}  // namespace game
