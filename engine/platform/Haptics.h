#pragma once

namespace engine {

enum class HapticPulse { Light, Medium };

// Short vibrations: rumble on every connected game controller, nothing without one.
namespace Haptics {
void Pulse(HapticPulse pulse);
// Pulses asked for since start-up, of one kind, whether or not a controller was there to feel
// them.
int RequestedPulses(HapticPulse pulse);
int ConnectedControllers();
// The app shell reports controllers as SDL announces them (device index on arrival,
// instance id on removal).
void OnControllerAdded(int deviceIndex);
void OnControllerRemoved(int instanceId);
void CloseAll();
}  // namespace Haptics

}  // namespace engine
