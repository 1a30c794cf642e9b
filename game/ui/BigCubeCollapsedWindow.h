#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/ui/Window.h"

namespace game {

class GameController;
class UiConfetti;

// The milestone window from 2048: the new cube with its number and a congratulation by step,
// over confetti; above 262144 (no cube is made) the final win panel instead. Its OK button
// closes it and asks for an interstitial, or hands over to the rate-us prompt after the first
// 2048 when that is due.
class BigCubeCollapsedWindow : public Window {
public:
    static constexpr float kBackdropFade = 0.8f;
    static constexpr float kBackdropAlpha = 0.5f;
    static constexpr float kPanelGrow = 0.8f;
    static constexpr int kFirstStep = 2048;  // the number of step 0 of the colours and texts
    static constexpr int kLastCube = 262144;
    static inline const std::string GRATS_KEY = "BIG_CUBE_WINDOW_GRATS_";

    engine::Handle<engine::Image> background;
    engine::Handle<engine::RichLabel> numberText;
    engine::Handle<engine::RichLabel> congratsText;
    engine::Handle<engine::Button> bigCubeOkButton;
    engine::Handle<engine::GameObject> bigCubePanel;
    engine::Handle<engine::Button> winOkButton;
    engine::Handle<engine::GameObject> winPanel;
    // Colours of the number by step (2048 is step 0), and of the cube behind it and its glow.
    std::vector<engine::Color> numberColors;
    engine::Handle<engine::Image> cubeImage;
    engine::Handle<engine::Image> cubeGlow;
    std::vector<engine::Color> cubeColors;
    engine::Handle<UiConfetti> confetti;
    engine::Color confettiColor{1, 1, 1, 1};  // the confetti effect's colour, for the win

    GameController* game = nullptr;  // its bus, and the level that shuffles after a milestone

    int currentCubeNumber = 0;

    void OnShow(const WindowShowArgs& args) override { OnShow(args.number); }
    void OnShow(int cubeNumber);
    void CloseWindow() override;
    void OnOkClick() { CloseWindow(); }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void ShowPanel(engine::GameObject& panel);
};

}  // namespace game
