#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/ui/SettingsSwitches.h"

namespace game {

// The settings of the main menu: the same three switches as in play, and the privacy policy.
// Closing only hides it; nothing waits for it on the bus.
class SettingsMainMenuWindow : public engine::Component {
public:
    engine::Handle<engine::Button> okButton;
    engine::Handle<engine::Button> privacyPolicyButton;
    SettingsSwitches switches;

    void OnShow() { switches.ShowStoredFlags(); }
    void CloseWindow() { gameObject().SetActive(false); }

protected:
    void Awake() override;
};

}  // namespace game
