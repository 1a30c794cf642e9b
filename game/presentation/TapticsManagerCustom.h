#pragma once

namespace game {

// Haptic pulses. Stand-in until the haptics land: counts the pulses asked for.
namespace TapticsManagerCustom {
void Heavy();
void Medium();
void Light();
int PulseCount();
}  // namespace TapticsManagerCustom

}  // namespace game
