#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/ui/SettingsSwitches.h"
#include "game/ui/Window.h"

namespace game {

class GameController;

// The settings over a level: the vibration, sounds and music switches, a restart of the run,
// the privacy policy, the way back to the main menu and the installation id for support.
class SettingsWindow : public Window {
public:
    engine::Handle<engine::Button> okButton;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> restartButton;
    engine::Handle<engine::Button> privacyPolicyButton;
    engine::Handle<engine::Button> toMenuButton;
    engine::Handle<engine::Button> copyIdButton;
    SettingsSwitches switches;
    GameController* game = nullptr;

    void OnShow(const WindowShowArgs&) override { switches.ShowStoredFlags(); }
    void CloseWindow() override;

    void OnOkButton() { CloseWindow(); }
    void OnRestartClick();
    void OnPrivacyClick();
    void OnToMenuClick();
    void OnCopyInstallationId();

protected:
    void Awake() override;
};

}  // namespace game
