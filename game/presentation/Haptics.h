#pragma once

namespace game {

// Haptic pulses of the game, through the engine's haptics, silent while the game record's
// vibration setting is off.
namespace Haptics {
// Merges and explosions.
void MediumImpact();
// Collisions, shots and the board landing.
void LightImpact();
}  // namespace Haptics

}  // namespace game
