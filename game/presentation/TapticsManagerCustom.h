#pragma once

namespace game {

struct GameData;

// Haptic pulses of the game, through the engine's haptics, silent while the game record's
// vibration setting is off (read at every pulse). The names are the moments' weights; the
// pulses are gentler: Heavy (merges, explosions) is a medium impact, Medium (collisions, shots)
// and Light (the board landing) are light ones.
namespace TapticsManagerCustom {
void Heavy(const GameData& record);
void Medium(const GameData& record);
void Light(const GameData& record);
}  // namespace TapticsManagerCustom

}  // namespace game
