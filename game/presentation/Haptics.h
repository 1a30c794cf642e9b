#pragma once

namespace game {

class GameData;

// Haptic pulses of the game, through the engine's haptics, silent while the game record's
// vibration setting is off.
namespace Haptics {
// Merges and explosions.
void MediumImpact(const GameData& record);
// Collisions, shots and the board landing.
void LightImpact(const GameData& record);
}  // namespace Haptics

}  // namespace game
