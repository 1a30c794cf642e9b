#include "game/presentation/Haptics.h"

#include "engine/platform/Platform.h"
#include "game/save/GameData.h"

namespace game::Haptics {

namespace {
// Read at every pulse, so the settings toggle takes effect at once.
void Vibrate(const GameData& record, engine::HapticPulse pulse) {
    if (!record.settingsVibration) return;
    engine::Haptics::Pulse(pulse);
}
}  // namespace

void MediumImpact(const GameData& record) {
    Vibrate(record, engine::HapticPulse::Medium);
}
void LightImpact(const GameData& record) {
    Vibrate(record, engine::HapticPulse::Light);
}

}  // namespace game::Haptics
