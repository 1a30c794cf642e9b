/*
 * Connects three toggles to the game's stored settings in both directions. Bind routes a toggle's
 * change through its handler to the game controller and, for sounds and music, on to the sound
 * controller; ShowStoredFlags pushes the stored flags back into the toggles. Toggles that are not
 * set are skipped.
 */
#include "game/ui/SettingsSwitches.h"

#include "game/gameplay/GameController.h"
#include "game/presentation/SoundController.h"

namespace game {

namespace {
void BindOne(engine::Toggle* toggle, const engine::Object* owner, bool log, const char* name,
             SettingsSwitches* switches, void (SettingsSwitches::*handler)(bool)) {
    if (!toggle) return;
    // The lambda keeps the raw switches pointer, so the struct must stay at its address while the
    // toggle can still call it.
    toggle->onValueChanged.AddListener(owner, [log, name, switches, handler](bool value) {
        if (log) engine::Log::Info(name);
        (switches->*handler)(value);
    });
}

void Show(engine::Toggle* toggle, bool stored) {
    if (toggle) toggle->SetIsOn(stored);
}
}  // namespace

void SettingsSwitches::Bind(const engine::Object* owner, bool log) {
    BindOne(vibration.Get(), owner, log, "OnVibrationChanged", this,
            &SettingsSwitches::OnVibrationChanged);
    BindOne(sounds.Get(), owner, log, "OnSoundsChanged", this, &SettingsSwitches::OnSoundsChanged);
    BindOne(music.Get(), owner, log, "OnMusicChanged", this, &SettingsSwitches::OnMusicChanged);
}

void SettingsSwitches::ShowStoredFlags() {
    if (!game) return;
    Show(vibration.Get(), game->gameData.settingsVibration);
    Show(sounds.Get(), game->gameData.settingsSounds);
    Show(music.Get(), game->gameData.settingsMusic);
}

void SettingsSwitches::OnVibrationChanged(bool value) {
    if (game) game->SetVibration(value);
}

void SettingsSwitches::OnSoundsChanged(bool value) {
    // Without a game controller the sound controller is left alone too, so playback does not
    // change without the flag being passed on.
    if (!game) return;
    game->SetSounds(value);
    // Off also cuts the sounds that are playing.
    if (SoundController::instance) SoundController::instance->SetSoundEnabled(value);
}

void SettingsSwitches::OnMusicChanged(bool value) {
    if (!game) return;
    game->SetMusic(value);
    if (SoundController::instance) SoundController::instance->SetMusicEnabled(value);
}

}  // namespace game
