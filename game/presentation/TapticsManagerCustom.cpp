#include "game/presentation/TapticsManagerCustom.h"

#include "engine/platform/Platform.h"
#include "game/gameplay/GameController.h"

namespace game::TapticsManagerCustom {

namespace {
// Read at every pulse, so the settings toggle takes effect at once.
void Vibrate(engine::HapticPulse pulse) {
    const GameController* gc = GameController::instance;
    if (gc && !gc->gameData.settingsVibration) return;
    engine::Haptics::Pulse(pulse);
}
}  // namespace

void Heavy() {
    Vibrate(engine::HapticPulse::Medium);
}
void Medium() {
    Vibrate(engine::HapticPulse::Light);
}
void Light() {
    Vibrate(engine::HapticPulse::Light);
}

}  // namespace game::TapticsManagerCustom
