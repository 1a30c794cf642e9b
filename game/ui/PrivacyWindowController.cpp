/*
 * Hooks up the prompt's three buttons when it wakes, skipping a missing one; the OK tap hides the
 * window, raises the closed event and then accepts the terms, in that order.
 */
#include "game/ui/PrivacyWindowController.h"

#include "engine/platform/Platform.h"
#include "game/gameplay/GameController.h"

namespace game {

void PrivacyWindowController::Awake() {
    for (engine::Button* link : {tosButton.Get(), privacyButton.Get()})
        if (link) link->onClick.AddListener(this, [] { engine::Url::Open(TOS_URL); });
    if (engine::Button* b = okButton.Get()) b->onClick.AddListener(this, [this] { OnOkClick(); });
}

void PrivacyWindowController::OnOkClick() {
    gameObject().SetActive(false);
    if (!game) return;
    game->events.privacyWindowClosed.Invoke();
    game->AcceptTerms();
}

}  // namespace game
