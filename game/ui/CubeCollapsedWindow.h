#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/gameplay/ItemData.h"
#include "game/ui/RewardWindowParts.h"
#include "game/ui/Window.h"

namespace game {

class EventsController;
class ItemController;

// The milestone window for 128 to 1024: the new cube in its colour with its number, and a
// booster offer: two for a rewarded advertisement at once, or one for free with the skip
// button, which grows in kSkipDelay after the panel. Skipping asks for an interstitial;
// watching does not. The level is paused under it.
class CubeCollapsedWindow : public Window {
public:
    static constexpr float kBackdropFade = 0.8f;
    static constexpr float kPanelGrow = 0.4f;
    static constexpr float kSkipDelay = 2;  // after the panel has grown
    static constexpr float kSkipGrow = 0.4f;
    static constexpr int kRewardCount = 2;
    static constexpr int kSkipCount = 1;
    static constexpr int kFirstStep = 64;  // the number of step 0 of the colours

    engine::Handle<engine::Image> background;
    engine::Handle<engine::RichLabel> cubeHintText;
    engine::Handle<engine::Button> rewardButton;
    engine::Handle<engine::Button> skipButton;
    engine::Handle<engine::GameObject> cubeCollapsedPanel;
    engine::Handle<engine::Image> rewardIcon;
    engine::Handle<engine::RichLabel> rewardCountText;  // "x2" on the icon
    engine::Handle<engine::RichLabel> numberText;
    // Colours of the number by milestone step (64 is step 0), and of the cube behind it and its
    // glow.
    std::vector<engine::Color> numberColors;
    engine::Handle<engine::Image> cubeImage;
    engine::Handle<engine::Image> cubeGlow;
    std::vector<engine::Color> cubeColors;
    BoosterIcons icons;

    EventsController* bus = nullptr;
    ItemController* items = nullptr;  // makes the offer and gives the boosters

    ItemData reward;  // the offer made when the window opened
    int currentCubeNumber = 0;

    void OnShow(const WindowShowArgs& args) override { OnShow(args.number); }
    void OnShow(int cubeNumber);
    void CloseWindow() override;
    void OnRewardClick();
    void OnSkipClick();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void OnButtonScale();
    void AfterPause();
    void OnRewardGranted();

    float _backdropAlpha = 0.75f;  // the backdrop's alpha as the scene made it
};

}  // namespace game
