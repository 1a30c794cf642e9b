#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace game {

class LoseWindow;

// The revive offer inside the lose window: watch a rewarded advertisement to go on, or skip
// (the skip button shows a second after the panel has grown). Whichever is pressed first wins.
class LoseWindowAdPanel : public engine::Component {
public:
    engine::Handle<engine::Button> reviveButton;
    engine::Handle<engine::Button> skipButton;
    LoseWindow* loseWindow = nullptr;

    void Show();
    void OnReviveButton();
    void OnSkipButton();

protected:
    void Awake() override;

private:
    void OnPanelScale();
    void OnRewardedSuccess();
    void ClearTweens();

    bool _skipButtonPressed = false;
    bool _reviveButtonPressed = false;
};

}  // namespace game
