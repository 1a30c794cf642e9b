/*
 * Connects the OK button to closing and the policy button to the address PrivacyWindowController
 * holds, then binds the shared switches to this window.
 */
#include "game/ui/SettingsMainMenuWindow.h"

#include "engine/platform/Platform.h"
#include "game/ui/PrivacyWindowController.h"

namespace game {

void SettingsMainMenuWindow::Awake() {
    if (engine::Button* b = okButton.Get()) b->onClick.AddListener(this, [this] { CloseWindow(); });
    if (engine::Button* b = privacyPolicyButton.Get())
        b->onClick.AddListener(this, [] { engine::Url::Open(PrivacyWindowController::TOS_URL); });
    switches.Bind(this, false);
}

}  // namespace game
