#include "game/presentation/Haptics.h"

#include "engine/platform/Platform.h"
#include "game/gameplay/GameController.h"

namespace game::Haptics {

namespace {
// Read at every pulse, so the settings toggle takes effect at once.
void Vibrate(engine::HapticPulse pulse) {
    const GameController* gc = GameController::instance;
    if (gc && !gc->gameData.settingsVibration) return;
    engine::Haptics::Pulse(pulse);
}
}  // namespace

void MediumImpact() {
    Vibrate(engine::HapticPulse::Medium);
}
void LightImpact() {
    Vibrate(engine::HapticPulse::Light);
}

}  // namespace game::Haptics
