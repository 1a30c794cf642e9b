#include "game/ui/SettingsSwitches.h"

#include "game/gameplay/GameController.h"
#include "game/presentation/SoundController.h"

namespace game {

namespace {
void BindOne(engine::Toggle* toggle, const engine::Object* owner, bool log, const char* name,
             void (*handler)(bool)) {
    if (!toggle) return;
    toggle->onValueChanged.AddListener(owner, [log, name, handler](bool value) {
        if (log) engine::Log::Info(name);
        handler(value);
    });
}

void Show(engine::Toggle* toggle, bool stored) {
    if (toggle) toggle->SetIsOn(stored);
}
}  // namespace

void SettingsSwitches::Bind(const engine::Object* owner, bool log) {
    BindOne(vibration.Get(), owner, log, "OnVibrationChanged", &OnVibrationChanged);
    BindOne(sounds.Get(), owner, log, "OnSoundsChanged", &OnSoundsChanged);
    BindOne(music.Get(), owner, log, "OnMusicChanged", &OnMusicChanged);
}

void SettingsSwitches::ShowStoredFlags() {
    const GameController* gc = GameController::instance;
    if (!gc) return;
    Show(vibration.Get(), gc->gameData.settingsVibration);
    Show(sounds.Get(), gc->gameData.settingsSounds);
    Show(music.Get(), gc->gameData.settingsMusic);
}

void SettingsSwitches::OnVibrationChanged(bool value) {
    GameController* gc = GameController::instance;
    if (!gc) return;
    gc->SetVibration(value);
}

void SettingsSwitches::OnSoundsChanged(bool value) {
    GameController* gc = GameController::instance;
    if (!gc) return;
    gc->SetSounds(value);
    // Off also cuts the sounds that are playing.
    if (SoundController::instance) SoundController::instance->SetSoundEnabled(value);
}

void SettingsSwitches::OnMusicChanged(bool value) {
    GameController* gc = GameController::instance;
    if (!gc) return;
    gc->SetMusic(value);
    if (SoundController::instance) SoundController::instance->SetMusicEnabled(value);
}

}  // namespace game
