#include "game/presentation/TapticsManagerCustom.h"

#include "engine/platform/Platform.h"
#include "game/save/GameData.h"

namespace game::TapticsManagerCustom {

namespace {
// Read at every pulse, so the settings toggle takes effect at once.
void Vibrate(const GameData& record, engine::HapticPulse pulse) {
    if (!record.settingsVibration) return;
    engine::Haptics::Pulse(pulse);
}
}  // namespace

void Heavy(const GameData& record) {
    Vibrate(record, engine::HapticPulse::Medium);
}
void Medium(const GameData& record) {
    Vibrate(record, engine::HapticPulse::Light);
}
void Light(const GameData& record) {
    Vibrate(record, engine::HapticPulse::Light);
}

}  // namespace game::TapticsManagerCustom
