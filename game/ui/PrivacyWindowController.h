#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace game {

class GameController;

// The terms and privacy prompt of a player's first launch: both links open the privacy
// policy, and accepting is stored so that it is never asked again.
class PrivacyWindowController : public engine::Component {
public:
    // The privacy policy's address, a setting the scene fills in.
    static inline std::string TOS_URL;

    engine::Handle<engine::Button> tosButton;
    engine::Handle<engine::Button> privacyButton;
    engine::Handle<engine::Button> okButton;
    GameController* game = nullptr;

    void OnOkClick();

protected:
    void Awake() override;
};

}  // namespace game
