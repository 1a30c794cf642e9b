/*
 * Plays the entrance of the revive offer and turns its two buttons into calls on the lose window.
 * Show starts the panel's growth, and the end of that growth starts the delayed entrance of the
 * skip button. The two pressed flags hold the first choice: each handler returns when the other's
 * flag is set, until Show clears both. A reward comes back later through a callback and revives
 * the run if the lose window is still active.
 */
#include "game/ui/LoseWindowAdPanel.h"

#include "game/gameplay/GameController.h"
#include "game/integration/IntegrationSubsystem.h"
#include "game/ui/LoseWindow.h"

namespace game {

void LoseWindowAdPanel::Awake() {
    if (engine::Button* b = reviveButton.Get())
        b->onClick.AddListener(this, [this] { OnReviveButton(); });
    if (engine::Button* b = skipButton.Get())
        b->onClick.AddListener(this, [this] { OnSkipButton(); });
}

void LoseWindowAdPanel::Show() {
    engine::Transform& t = transform();
    engine::Tweens::KillByTarget(t);
    t.SetLocalScale({0.1f, 0.1f, 0.1f});
    // The callback may run after the panel is gone, so it keeps a handle it can test rather than a
    // bare pointer.
    engine::Handle<LoseWindowAdPanel> self(this);
    engine::Tweens::Scale(t, 1, 0.4f).SetEase(engine::Ease::OutBounce).OnComplete([self] {
        if (self) self->OnPanelScale();
    });
    if (engine::Button* skip = skipButton.Get()) {
        engine::Tweens::KillByTarget(skip->transform());
        skip->gameObject().SetActive(false);
    }
    _skipButtonPressed = _reviveButtonPressed = false;
}

void LoseWindowAdPanel::OnPanelScale() {
    engine::Button* skip = skipButton.Get();
    if (!skip) return;
    // Shrunk while still inactive, so the button does not flash at full size when the sequence
    // activates it. It appears 1 second after the panel has grown and is full size 0.4 seconds
    // later.
    skip->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    engine::Handle<engine::Button> button(skip);
    // The sequence takes the skip button's transform as its target, so that ClearTweens and Show
    // can also stop it during the wait, before the button appears.
    engine::Tweens::CreateSequence()
        .AppendInterval(1)
        .AppendCallback([button] {
            if (engine::Button* b = button.Get()) b->gameObject().SetActive(true);
        })
        .Append(engine::Tweens::Scale(skip->transform(), 1, 0.4f).SetEase(engine::Ease::OutBounce))
        .SetTarget(skip->transform());
}

void LoseWindowAdPanel::ClearTweens() {
    if (engine::Button* skip = skipButton.Get()) engine::Tweens::KillByTarget(skip->transform());
    engine::Tweens::KillByTarget(transform());
    // A tween killed halfway leaves its scale where it was, so the panel is put back to full size
    // by hand.
    transform().SetLocalScale({1, 1, 1});
}

void LoseWindowAdPanel::OnReviveButton() {
    if (_skipButtonPressed) return;
    _reviveButtonPressed = true;
    ClearTweens();
    IntegrationSubsystem* integration = IntegrationSubsystem::Instance;
    if (integration && integration->AdsService) {
        engine::Handle<LoseWindowAdPanel> self(this);
        integration->AdsService->ShowVideo(
            true, GameController::PL_REWARDED_REVIVE,
            [self] {
                if (self) self->OnRewardedSuccess();
            },
            false);
    }
    if (loseWindow) loseWindow->OnReviveClicked();
}

void LoseWindowAdPanel::OnRewardedSuccess() {
    engine::Log::Info("OnRewardSuccess");
    // A reward that comes in after the player moved on to the next level revives nothing.
    if (!loseWindow || !loseWindow->gameObject().activeSelf()) return;
    ClearTweens();
    loseWindow->OnRevive();
}

void LoseWindowAdPanel::OnSkipButton() {
    if (_reviveButtonPressed) return;
    _skipButtonPressed = true;
    ClearTweens();
    if (loseWindow) loseWindow->OnRestartButton();
}

}  // namespace game
