#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/ui/Window.h"

namespace game {

class GameController;
class RateUsButton;
class Star;
class Toast;
class UiController;

// The rate-us prompt: five stars, a rate button and a close button. Each showing is recorded
// (the schedule's 24-hour pause starts whatever the player does); pressing rate with stars
// chosen is recorded for good, and five stars open the store page while fewer thank the
// player. Closing the prompt that followed a run starts the next level.
class RateUsWindow : public Window {
public:
    engine::Handle<engine::Button> rateUsButton;
    engine::Handle<RateUsButton> r;  // on the rate button's object
    engine::Handle<engine::Button> closeButton;
    std::vector<engine::Handle<Star>> stars;  // in display order
    engine::Handle<engine::Label> hint1;
    engine::Handle<engine::RichLabel> hint2;  // "choose the stars first", hidden on showing
    engine::Handle<Toast> thanks;             // shown after a rating below five stars
    std::string currentPlacement;
    GameController* game = nullptr;
    UiController* windows = nullptr;

    void OnShow(const WindowShowArgs& args) override;
    void CloseWindow() override;

    void OnStarSelectionChanged(int starId, bool isOn);
    void OnRateUsButton();
    void OnCloseButton();
    int StarsOn() const;

protected:
    void Awake() override;

private:
    void ReportRating(int rating);
};

}  // namespace game
