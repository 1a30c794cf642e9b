#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace game {

class GameController;

// The vibration, sounds and music switches that both settings windows show. A change takes
// effect at once and is saved: the game controller stores the flag, raises its bus event and
// saves; for sounds and music the sound controller follows.
struct SettingsSwitches {
    engine::Handle<engine::Toggle> vibration;
    engine::Handle<engine::Toggle> sounds;
    engine::Handle<engine::Toggle> music;
    GameController* game = nullptr;

    // Binds the three handlers; `log` writes each handler's name to the log first. The
    // switches live in their window, so the handlers may hold on to them.
    void Bind(const engine::Object* owner, bool log);
    // Shows the game record's flags. A toggle whose state differs is switched and so runs its
    // handler, which stores the same value again; the others change and save nothing.
    void ShowStoredFlags();

    void OnVibrationChanged(bool value);
    void OnSoundsChanged(bool value);
    void OnMusicChanged(bool value);
};

}  // namespace game
